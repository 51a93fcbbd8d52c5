// The launch, the impulse with a random spin, the freeze of game time and the white flash.
#include "game/core/ff.h"
#include "game/core/game_field.h"
#include "game/core/view_helpers.h"
#include "game/hero/gg.h"

namespace {

// A launcher that is gone, or that has no animator, is passed over quietly, so callers need no
// check of their own.
void play_firing(const engine::ObjRef& launcher) {
    if (engine::Object* l = launcher.get())
        if (auto* anim = l->find_in_children<engine::Animator>()) anim->set_bool("act", true);
}

}  // namespace

void ff::prc_canv() { prc = !prc; }

// The cannon id decides how far a throw goes here. Ids 0 and 5 only start the animation, and the
// launch waits for a separate call of boom_after; id 2 does both at once; id 3 launches with no
// animation. Other ids just flip prc.
void ff::boom() {
    prc = !prc;
    const int id = eq_cannon->id;
    ::game* g = game_cmp.get();
    if (g && (id == 0 || id == 5 || id == 2)) play_firing(g->pushka);
    if (id == 2 || id == 3) boom_after();
}

void ff::boom_after() {
    ::game* g = game_cmp.get();
    if (!g) return;
    // Without an indicator the throw has full strength. With power 40, a fill of 0.5 gives a
    // factor of 20 on the cannon's vec.
    const float fill = paw_ind ? paw_ind->fill() : 1.0f;
    addforce(eq_cannon->power * fill, eq_cannon->vec);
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
    for (std::size_t i = 0; i < account->all_stuf.size() && i < stuf_in_game_text.size(); ++i) {
        const all_so& item = account->all_stuf[i];
        // The first two slots go by what is left, the later ones by their maximum; a slot at zero
        // is hidden through its label's parent.
        const std::int32_t count = i <= 1 ? item.to_pul : item.max_pul;
        if (count == 0)
            if (engine::Text* label = stuf_in_game_text[i].get())
                if (engine::Object* slot = label->object().parent()) slot->set_active(false);
    }
    timer_spawn = 0;
    max_ts = 10;
    if (eq_cannon->id == 0 || eq_cannon->id == 5) play_firing(g->pushka);
    if (body) {
        body->set_constraints(engine::Constraints::none);
        body->set_constraints(engine::Constraints::rotation_frozen);
    }
}

void ff::addforce(float f, engine::Vec3 p) {
    ::game* g = game_cmp.get();
    if (!g) return;
    if (engine::RigidBody* body = g->ggrg.get()) body->add_impulse({p.x * f, p.y * f});
    if (engine::Object* hero = g->gg.get())
        if (auto* h = hero->get<::gg>()) h->r = scene().random().range(-h->r_random, h->r_random);
}

void ff::slow_motion(float time) {
    slow_time = time;
    scene().set_time_scale(0);
}

void ff::zasvet(float time) {
    zasvet_time = time;
    zasvet_full = time;
    if (auto* w = wt.get()) w->color = engine::Color::white(255);
}

void ff::flash_fade() {
    if (!(zasvet_time > 0)) return;
    zasvet_time -= 1;
    // After zasvet(10) the first call leaves 9 of 10, so alpha is 229 (229.5 cut down), and the
    // tenth call reaches 0. The guard above also keeps a zero zasvet_full out of the division.
    const auto alpha = static_cast<std::uint8_t>(static_cast<int>(255 * zasvet_time / zasvet_full));
    if (auto* w = wt.get()) w->color = engine::Color::white(alpha);
}

// In flight, a slow_time of 3 takes three calls: 3 to 2, 2 to 1, then time runs again. A pause
// holds the count, so the freeze cannot end under the pause menu.
void ff::freeze_countdown() {
    if (game) {
        if (paus_bool) return;
        if (slow_time > 1) {
            slow_time -= 1;
            return;
        }
        if (slow_time != 1) return;
    }
    slow_time = 0;
    scene().set_time_scale(1);
}
