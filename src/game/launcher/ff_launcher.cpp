// The aiming switch, the fire button and the launch.
#include "game/core/catalogue_ids.h"
#include "game/core/ff.h"
#include "game/core/game_field.h"
#include "game/core/view_helpers.h"
#include "game/hero/gg.h"
#include "game/sound/sound_names.h"

namespace {

std::string_view launch_sound(std::int32_t starter_id) {
    if (starter_id == starter::slingshot) return sfx::slingshot_snap;
    if (starter_id == starter::fuse_barrel) return sfx::barrel_blast;
    return sfx::cannon_boom;
}

void play_firing(const engine::ObjRef& launcher) {
    if (engine::Object* l = launcher.get())
        if (auto* anim = l->find_in_children<engine::Animator>()) anim->set_bool("act", true);
}

}  // namespace

// Once the hero has left the launcher (and until the next flight reset) the aiming switch and the
// fire button do nothing: a second fire would throw the hero again with a full launch impulse.
bool ff::launched() const { return spam || rebut_bool; }

void ff::prc_canv() {
    if (launched()) return;
    prc = !prc;
}

// Fire ends aiming and never starts it: fire without the crosshair would throw the hero at a bar
// the player never saw swing, and leave the next flight aiming before the player asks.
void ff::boom() {
    if (launched() || !prc) return;
    prc = false;
    const int id = eq_cannon->id;
    play_field* g = field();
    if (g && (id == starter::cannon || id == starter::big_cannon || id == starter::sighted_cannon))
        play_firing(g->pushka);
    // The other cannons launch from their firing animation's event.
    if (id == starter::sighted_cannon || id == starter::big_sighted_cannon) boom_after();
}

void ff::boom_after() {
    play_field* g = field();
    if (!g) return;
    const float fill = paw_ind ? paw_ind->fill() : 1.0f;
    addforce(eq_cannon->power * fill, eq_cannon->vec);
    sound.play(launch_sound(eq_cannon->id));
    sound.set_music(tune::flight);
    game = true;
    to_cam = true;
    engine::RigidBody* body = g->ggrg.get();
    if (body) {
        body->set_constraints(engine::Constraints::none);
        body->set_constraints(engine::Constraints::rotation_frozen);
    }
    engine::Object* hero = g->gg.get();
    if (hero) hero->set_parent(game_go.get(), true);
    show(u, true);
    if (hero)
        if (auto* c = hero->get<engine::BoxCollider>()) c->set_enabled(true);
    spam = true;
    show(pause, true);
    show(stuff_canv, true);
    // The aim and fire buttons and the power indicator come back at the next flight reset.
    show(panel_pricel, false);
    show(paw, false);
    for (std::size_t i = 0; i < account->all_stuf.size() && i < stuf_in_game_text.size(); ++i) {
        const all_so& item = account->all_stuf[i];
        const std::int32_t count = i <= 1 ? item.to_pul : item.max_pul;
        if (count == 0)
            if (engine::Text* label = stuf_in_game_text[i].get())
                if (engine::Object* slot = label->object().parent()) slot->set_active(false);
    }
    timer_spawn = 0;
    max_ts = 10;
    spawn_refusal_logged = false;
    if (eq_cannon->id == starter::cannon || eq_cannon->id == starter::big_cannon) play_firing(g->pushka);
    // Set once more after the re-parenting and the firing animation, which may touch the body.
    if (body) {
        body->set_constraints(engine::Constraints::none);
        body->set_constraints(engine::Constraints::rotation_frozen);
    }
}
