// The end of a flight: save, the 3-second wait, the record and the reward, saved as well.
#include "game/core/catalogue_ids.h"
#include "game/core/ff.h"
#include "game/core/game_field.h"
#include "game/core/view_helpers.h"
#include "game/core/hud_text.h"
#include "game/core/money.h"
#include "engine/base/log.h"
#include "game/sound/sound_names.h"

// Saves first, so the account as it stands is handed over before the routine's three-second wait.
void ff::game_over_show() {
    save();
    if (alien) alien_drop();
    rebut_bool = true;
    ship = false;
    spam = false;
    show(pause, false);
    show(stuff_canv, false);
    // Leaves the freeze at its last step, so freeze_countdown(), which follows detect_rest() in
    // the frame, sets the time scale back to 1.
    slow_time = 1;
    scene().start_routine(object(), game_over_show_karut());
}

engine::Routine ff::game_over_show_karut() {
    game_over_values v;
    if (engine::Camera* cam = scene().main_camera()) {
        const float x = cam->object().position().x;
        if (const auto metres = whole_metres(x)) {
            v.dst = *metres;
        } else {
            // A broken flight (a non-finite launch, a runaway body) must not turn into coins.
            engine::log_error("game over: the camera's x (" + std::to_string(x) +
                              ") is no distance in metres, the flight pays 0");
        }
    }
    v.rec = false;
    flight_at_rest(v.dst);
    // A friend's flight is no record of the player's: no star, no fanfare, the flag stays.
    if (v.dst > account->record && !watching()) {
        account->record = v.dst;
        if (engine::Object* hero = this->hero(); hero && effects.size() > effect::new_record) {
            engine::Object& fx = scene().instantiate(effects[effect::new_record], hero);
            fx.set_local_position({-2.05f, 4.3f, 10});
            if (engine::Object* first = fx.child(0)) first->set_local_scale({2, 2, 2});
        }
        v.rec = true;
        sound.play(sfx::new_record);
    }
    co_await engine::wait_seconds(3);

    // A friend's flight is no game over of the player's: it counts toward no advert.
    if (!watching()) account->rekl += 1;
    if (account->rekl == 3) {
        GameOver();
        account->rekl = 0;
    }
    show(game_over_canv, true);
    sound.play(sfx::game_over);
    sound.set_music(tune::menu);
    const std::string distance = std::to_string(v.dst);
    const std::string bonus = record_(v);
    set_text(record_text, "Record:" + std::to_string(account->record) + "m, +" + distance + "rub for Distance. " +
                              bonus + " Watch AD, +1 dol");
    // The friend's flight paid the friend's account, which goes with the watch: no reward to tell.
    if (watching()) set_text(record_text, "A friend's flight: " + distance + " m");
    // The reward, the record and the advert counter are on the disk before the player can leave.
    save();
    if (auto* ad = AD_but.get()) {
        ad->interactable = !watching();
        ad->object().set_active(!watching());
    }
    set_text(n_dist, std::to_string(v.dst) + "m");
    set_text(n_rub_pls, std::to_string(stat_coin) + "rub");
    set_text(n_dol_pls, std::to_string(stat_diamond) + "dol");
    // The friend's flight is told: the panel's shop, settings and menus are the player's own.
    if (watching()) own_account_back();
}

std::string ff::record_(game_over_values& v) {
    if (!v.rec) {
        credit(*account, v.dst);
        return "";
    }
    v.rec = false;
    const float bonus_f = static_cast<float>(account->record) * 0.68f;
    const auto bonus = static_cast<std::int64_t>(bonus_f);
    credit(*account, v.dst);
    credit(*account, bonus);
    return "<color=green> ,for record +" + std::to_string(bonus) + " rub </color>.";
}
