// The end of a flight: save, the 3-second wait, the record and the reward; pause and quitting.
#include "game/core/ff.h"
#include "game/core/game_field.h"
#include "game/core/view_helpers.h"
#include "game/core/hud_text.h"

void ff::game_over_show() {
    save();
    if (alien) alien_drop();
    rebut_bool = true;
    ship = false;
    spam = false;
    show(pause, false);
    show(stuff_canv, false);
    slow_time = 1;
    scene().start_routine(object(), game_over_show_karut());
}

engine::Routine ff::game_over_show_karut() {
    game_over_values v;
    if (engine::Camera* cam = scene().main_camera()) v.dst = whole_metres(cam->object().position().x);
    v.rec = false;
    if (v.dst > account->record) {
        account->record = v.dst;
        ::game* g = game_cmp.get();
        if (engine::Object* hero = g ? g->gg.get() : nullptr; hero && !effects.empty()) {
            engine::Object& fx = scene().instantiate(effects[0], hero);
            fx.set_local_position({-2.05f, 4.3f, 10});
            if (engine::Object* first = fx.child(0)) first->set_local_scale({2, 2, 2});
        }
        v.rec = true;
    }
    co_await engine::wait_seconds(3);

    account->rekl += 1;
    if (account->rekl == 3) account->rekl = 0;  // the interstitial advert comes with the adverts
    show(game_over_canv, true);
    const std::string distance = std::to_string(v.dst);
    const std::string bonus = record_(v);
    set_text(record_text, "Record:" + std::to_string(account->record) + "m, +" + distance + "rub for Distance. " + bonus +
                              " Watch AD, +1 dol");
    if (auto* ad = AD_but.get()) ad->interactable = true;
    set_text(n_dist, std::to_string(v.dst) + "m");
    set_text(n_rub_pls, std::to_string(stat_coin) + "rub");
    set_text(n_dol_pls, std::to_string(stat_diamond) + "dol");
}

std::string ff::record_(game_over_values& v) {
    if (!v.rec) {
        account->coin += v.dst;
        return "";
    }
    v.rec = false;
    const float bonus_f = static_cast<float>(account->record) * 0.68f;
    const auto bonus = static_cast<std::int64_t>(bonus_f);
    account->coin += v.dst + bonus;
    return "<color=green> ,for record +" + std::to_string(bonus) + " rub </color>.";
}

void ff::paused_canv() {
    if (!paus_bool) {
        paus_bool = true;
        scene().set_time_scale(0);
    } else {
        paus_bool = false;
        scene().set_time_scale(1);
        game = true;
    }
    show(pause_menu, paus_bool);
}

void ff::game_off() { game = false; }

void ff::quite() {
    // Whatever was earned since the last save (coins picked up, a paid reward) is kept.
    save();
    scene().request_quit();
}

void ff::app_back() {
    // The back button opens or closes the pause menu during a flight; elsewhere it does nothing.
    if (spam || paus_bool) paused_canv();
}

void ff::app_close() { save(); }

void ff::app_background() { save(); }

void ff::change_gg() {
    if (alien) return;
    ::game* g = game_cmp.get();
    engine::Object* hero = g ? g->gg.get() : nullptr;
    if (!hero || !eq_pers) return;
    const auto& faces = mnogo_huev.at(static_cast<std::size_t>(eq_pers->id)).pod_hui;
    if (faces.empty()) return;
    const int i = scene().random().range(0, static_cast<int>(faces.size()));
    if (auto* face = hero->find_in_children<engine::SpriteRenderer>()) face->sprite = faces[static_cast<std::size_t>(i)];
}

void ff::alien_drop() { alien = false; }

const engine::OperationTable<ff>& ff::operations() {
    static const engine::OperationTable<ff> ops{
        {"rebut_canv", [](ff& c, int) { c.rebut_canv(); }},
        {"prc_canv", [](ff& c, int) { c.prc_canv(); }},
        {"boom", [](ff& c, int) { c.boom(); }},
        {"boom_after", [](ff& c, int) { c.boom_after(); }},
        {"paused_canv", [](ff& c, int) { c.paused_canv(); }},
        {"game_off", [](ff& c, int) { c.game_off(); }},
        {"quite", [](ff& c, int) { c.quite(); }},
        {"zasvet", [](ff& c, int t) { c.zasvet(static_cast<float>(t)); }},
        {"slow_motion", [](ff& c, int t) { c.slow_motion(static_cast<float>(t)); }},
        {"save", [](ff& c, int) { c.save(); }},
        {"change_gg", [](ff& c, int) { c.change_gg(); }},
        {"app_back", [](ff& c, int) { c.app_back(); }},
        {"app_close", [](ff& c, int) { c.app_close(); }},
        {"app_background", [](ff& c, int) { c.app_background(); }},
    };
    return ops;
}
