// The controller's effects: the impulse with a random spin, the freeze of game time and the
// white flash, with their countdowns in frames.
#include "game/core/ff.h"
#include "game/core/game_field.h"
#include "game/hero/gg.h"

void ff::addforce(float f, engine::Vec3 p) {
    play_field* g = field();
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
    const auto alpha = static_cast<std::uint8_t>(static_cast<int>(255 * zasvet_time / zasvet_full));
    if (auto* w = wt.get()) w->color = engine::Color::white(alpha);
}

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
