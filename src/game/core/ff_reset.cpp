// Flight reset: a fresh play field with the equipped launcher and the hero seated in it.
#include <cstdlib>
#include <utility>

#include "game/core/catalogue_ids.h"
#include "game/world/world_layout.h"
#include "game/core/ff.h"
#include "game/core/game_field.h"
#include "game/core/view_helpers.h"
#include "game/launcher/w2.h"
#include "game/sound/sound_names.h"

void ff::rebut_canv() {
    engine::Scene& s = scene();
    // Each flight draws from a source of its own, seeded from the run's: a flight's code carries
    // its seed, and flies again the same.
    const std::uint64_t seed = flight_seed();
    s.random().reseed(seed);
    if (engine::Object* old = game_go.get()) s.destroy(*old);
    // The old field's fuse goes with it; the launcher waits to the menus' music.
    sound.stop_loop(sfx::fuse_hiss);
    sound.set_music(tune::menu);

    engine::Object& new_field = s.instantiate(game_pref);
    spam = false;
    rebut_bool = false;
    // A hold that began after the flight (a catching obstacle over the resting hero) ends here.
    ship = false;
    // A carry must not survive into the next flight: its hero would start held with a frozen face.
    alien = false;
    game_go = &new_field;
    game_cmp = new_field.get<play_field>();
    play_field* g = field();

    engine::Object& launcher = s.instantiate(cannons_pref.at(static_cast<std::size_t>(eq_cannon->id)), &new_field);
    launcher.set_name("gun");
    g->pushka = &launcher;
    ::w2* seat_owner = launcher.get<::w2>();
    seat_owner->ip = eq_cannon->id;
    g->w2 = seat_owner;

    engine::Object& hero = s.instantiate(pers_pref, seat_owner->p.get());
    hero.set_local_position({0, 0, 0});
    hero.set_name("gg");
    g->gg = &hero;
    g->ggrg = hero.get<engine::RigidBody>();

    if (auto* face = hero.find_in_children<engine::SpriteRenderer>())
        face->sprite = mnogo_huev.at(static_cast<std::size_t>(eq_pers->id)).pod_hui.at(face::start);

    to_cam = false;
    aim_best = false;
    if (engine::Camera* cam = s.main_camera()) cam->object().set_position({0, 0, -200});

    ex = world_layout::kFirstGroundStep;
    ef = 0;
    eff = world_layout::kFirstBackdropStep;

    if (eq_weap_next) eq_weap = std::exchange(eq_weap_next, nullptr);
    eq_weap->to_pul = eq_weap->max_pul;
    stat_coin = 0;
    stat_diamond = 0;

    show(pause, false);
    show(stuff_canv, false);
    std::fill(stuf_rez.begin(), stuf_rez.end(), false);

    set_text(visota, "0м");
    set_text(dlina, "0м");
    set_text(rybl, "+0");
    set_text(doll, "+0");

    for (std::size_t i = 0; i < puls_ref.size(); ++i) {
        engine::Image* icon = puls_ref[i].get();
        if (!icon) continue;
        if (static_cast<std::int32_t>(i) < eq_weap->max_pul) {
            icon->object().set_active(true);
            icon->sprite = bulet.at(static_cast<std::size_t>(eq_weap->id));
            icon->color = engine::Color::white();
        } else {
            icon->object().set_active(false);
        }
    }
    if (auto* pic = weap_ref.get()) pic->sprite = weap_pic.at(static_cast<std::size_t>(eq_weap->id));

    for (std::size_t c = 0; c < stuf_ref.size() && c < account->all_stuf.size(); ++c) {
        all_so& item = account->all_stuf[c];
        item.to_pul = item.max_pul;
        if (item.max_pul >= 1) show(stuf_ref[c], true);
    }

    // Every flight starts alike: aiming off, and a cannon's bar empty and still, swinging up
    // once the player aims.
    prc = false;
    if (eq_cannon->id == starter::slingshot || eq_cannon->id == starter::fuse_barrel) {
        if (auto* fill = paw_ind.get()) fill->set_fill(1);
        show(paw, false);
        show(panel_pricel, false);
    } else {
        if (auto* fill = paw_ind.get()) fill->set_fill(0);
        to = std::abs(to);
        show(paw, true);
        show(panel_pricel, true);
    }

    if (engine::Object* visual = hero.child(0)) {
        if (eq_cannon->id == starter::sighted_cannon) visual->set_local_rotation(-101.6f);
        else if (eq_cannon->id == starter::cannon) visual->set_local_rotation(-60);
    }

    show(u, false);
    record_flight_start(seed);
}
