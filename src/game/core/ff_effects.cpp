// The controller's effects: the impulse with a random spin, the freeze of game time and the
// white flash, with their countdowns in frames.
#include <algorithm>

#include "game/core/ff.h"
#include "game/core/game_field.h"
#include "game/hero/gg.h"
#include "game/sound/sound_names.h"

namespace {

// With reduced flashes the white never covers more than 30 % of the view, so no flash, however
// often it comes, flickers the whole screen; its countdown runs as ever.
constexpr int kReducedFlashAlpha = 76;  // 30 % of 255

engine::Color flash_colour(int alpha, bool reduced) {
    return engine::Color::white(static_cast<std::uint8_t>(reduced ? std::min(alpha, kReducedFlashAlpha) : alpha));
}

}  // namespace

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
    sound.play(sfx::freeze);
}

void ff::zasvet(float time) {
    zasvet_time = time;
    zasvet_full = time;
    if (auto* w = wt.get()) w->color = flash_colour(255, prefs.reduced_flashes);
    sound.play(sfx::flash);
}

void ff::flash_fade() {
    if (!(zasvet_time > 0)) return;
    zasvet_time -= 1;
    const int alpha = static_cast<int>(255 * zasvet_time / zasvet_full);
    if (auto* w = wt.get()) w->color = flash_colour(alpha, prefs.reduced_flashes);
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
