// The controller's frame: the eleven steps, in this order, every frame.
#include "game/core/catalogue_ids.h"
#include "game/core/ff.h"
#include "game/core/game_field.h"
#include "game/core/view_helpers.h"
#include "game/core/hud_text.h"
#include "game/hero/gg.h"
#include "game/launcher/aiming.h"

void ff::update() {
    record_flight_frame();
    engine::Object* hero_object = hero();
    // Behind a full-screen advert the game is silent: the sound follows the cover as it comes and goes.
    if (scene().covered() != advert_covering) sound.hold(sound_hold::advert, advert_covering = scene().covered());

    // 1. Follower.
    if (engine::Object* follower = go.get(); follower && hero_object) {
        const engine::Vec3 p = hero_object->position();
        follower->set_position({p.x, p.y, p.z - 20});
    }
    // 2. Account labels, and the notice of a save that failed.
    set_text(n_coin, std::to_string(account->coin));
    set_text(n_diam, std::to_string(account->diamond));
    show(save_notice, save_failing());
    // 3. Power-up labels.
    for (std::size_t i = 0; i < stuf_in_game_text.size() && i < account->all_stuf.size(); ++i) {
        const all_so& item = account->all_stuf[i];
        set_text(stuf_in_game_text[i], std::to_string(i <= 1 ? item.to_pul : item.max_pul));
    }
    // 4. Power-up timers: on every frame, paused or frozen too.
    power_up_timers();
    // 5. Flash fade.
    flash_fade();
    // 6. World triggers.
    world_triggers();
    // 7. Aiming and power swing.
    if (prc) aim_and_swing(*this);
    // 8. Camera follow.
    camera_follow();
    // 9. Game-over detection.
    detect_rest();
    // 10. Flight HUD.
    flight_hud();
    // 11. Freeze countdown.
    freeze_countdown();
}

void ff::camera_follow() {
    engine::Camera* cam = scene().main_camera();
    engine::Object* hero_object = hero();
    if (!cam || !to_cam || !hero_object) return;
    const engine::Vec3 p = hero_object->position();
    cam->object().set_position({p.x + 3, p.y, -200});
    const engine::Vec3 c = cam->object().position();
    if (c.y < 0) cam->object().set_position({c.x, 0, c.z});
}

void ff::detect_rest() {
    play_field* g = field();
    engine::RigidBody* body = g ? g->ggrg.get() : nullptr;
    // Only an exact zero ends the flight: the length of a tiny velocity could round to 0.
    if (!game || !body || !(body->velocity() == engine::Vec2{})) return;
    if (!ship) {
        engine::Object& hero_object = body->object();
        if (gg* h = hero_object.get<::gg>())
            if (engine::Object* visual = h->gs.get()) visual->set_local_rotation(0);
        if (auto* face = hero_object.find_in_children<engine::SpriteRenderer>())
            face->sprite = mnogo_huev.at(static_cast<std::size_t>(eq_pers->id)).pod_hui.at(face::resting);
        if (auto* c = hero_object.get<engine::BoxCollider>()) c->set_size({2, 0.7f});
        const engine::Vec3 lp = hero_object.local_position();
        hero_object.set_local_position({lp.x, -3.5f, lp.z});
        body->set_constraints(engine::Constraints::all_frozen);
    }
    game = false;
    game_over_show();
}

void ff::flight_hud() {
    if (!spam || paus_bool) return;
    // 10.1 Spawn timer step.
    spawn_cadence();
    if (engine::Camera* cam = scene().main_camera()) {
        const engine::Vec3 c = cam->object().position();
        set_text(visota, metres_text(c.y));
        set_text(dlina, metres_text(c.x));
    }
    set_text(rybl, gain_text(stat_coin));
    set_text(doll, gain_text(stat_diamond));
}
