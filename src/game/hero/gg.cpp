#include "game/core/catalogue_ids.h"
#include "game/hero/gg.h"

#include <algorithm>
#include <cmath>
#include <string_view>

#include "engine/base/log.h"
#include "game/core/find_controller.h"
#include "game/sound/sound_names.h"

namespace {

bool named_any(const engine::Object& o, std::initializer_list<std::string_view> names) {
    for (auto n : names)
        if (o.name() == n) return true;
    return false;
}

engine::Routine remove_after(engine::ObjRef copy, float seconds) {
    co_await engine::wait_seconds(seconds);
    if (engine::Object* o = copy.get()) o->scene().destroy(*o);
}

const engine::Vec2 kUp{0, 1}, kDown{0, -1}, kRight{1, 0}, kLeft{-1, 0};

// A landing at this downward speed (world units per second) or faster bounces at full volume;
// one under a twentieth of it only rolls on.
constexpr float kHardestLanding = 40;

float landing_volume(float vertical_speed) { return std::min(1.0f, std::fabs(vertical_speed) / kHardestLanding); }

}  // namespace

void gg::start() {
    ff_ = find_controller(scene());
    rg = object().get<engine::RigidBody>();
    gs = object().child(0);
}

void gg::update() {
    engine::RigidBody* body = rg.get();
    if (!ff_ || !body) return;
    auto v = [&] { return body->velocity(); };

    // Flame behind the hero, more opaque the faster it flies.
    if (engine::Object* f = flame.get()) f->set_facing(engine::Vec3(v().normalized(), 0));
    const float speed = v().length();
    std::uint8_t alpha = 0;
    if (speed > 200 && speed < 500) alpha = static_cast<std::uint8_t>(static_cast<int>(speed * 255 / 500));
    else if (speed >= 500) alpha = 255;
    if (auto* fr = flame_render.get()) fr->color = engine::Color::white(alpha);

    paus_int = (!ff_->paus_bool && !(ff_->slow_time > 0)) ? 1 : 0;

    if (ff_->stuf_rez[slot::blue_fire]) body->add_force({40, 0});

    if (v().y < 2) dy = v().y;
    if (v().x > 5) dx = v().x;

    const engine::Vec2 dir = v().normalized();
    if (engine::nearly_equal(dir, kUp) || engine::nearly_equal(dir, kDown)) body->add_impulse({dx, 0});

    // The top of any arc can read as exactly level too. A hop's own top lands on a physics step
    // when 5 is a whole number of steps of gravity (300 / gravity whole), and then the hero hops
    // again at every top and never comes down: tuning.json keeps 300 / gravity at a half.
    const engine::Vec2 dir2 = v().normalized();
    if ((engine::nearly_equal(dir2, kRight) || engine::nearly_equal(dir2, kLeft)) && v().length() > 1) {
        if (ff_->alien) ff_->alien_drop();
        ff_->change_gg();
        kakish();
        body->add_impulse({0, 5});
    }

    if (ff_->game) {
        if (touched_ground_ && v().length() > 0) ground_seconds_ += scene().time().delta;
        engine::Object* visual = gs.get();
        if (ff_->stuf_rez[slot::blue_fire]) {
            if (visual) visual->set_local_rotation(0);
        } else {
            const float s = v().length();
            if (s < std::fabs(r)) r = r < 0 ? -s : s;
            if (visual) visual->set_local_rotation(visual->local_rotation() + r * static_cast<float>(paus_int));
        }
    }

    const engine::Vec3 p = object().position();
    if (p.y < -4) {
        engine::log_info("under");
        if (ff_->alien) ff_->alien_drop();
        object().set_position({p.x, -3.5f, p.z});
    }

    if (ff_->alien) body->add_force({0, -40});
}

void gg::contact_begin(engine::Object& other) {
    if (!ff_) return;
    if (named_any(other, {"u", "pers", "st", "zagl", "gun"}) || !ff_->game) return;
    if (other.name() == "gr") {
        // `dy` still holds the speed of the fall, from the frame before the contact.
        if (const float volume = landing_volume(dy); volume >= 0.05f) ff_->sound.play(sfx::bounce, volume);
        if (ff_->alien) ff_->alien_drop();
        r = scene().random().range(-r_random, 0.0f);
        kakish();
    }
    ff_->change_gg();
}

void gg::contact_stay(engine::Object& other) {
    if (!ff_) return;
    if (named_any(other, {"u", "gun"})) return;
    t += 1;
    if (other.name() != "gr") return;
    if (ff_->alien) ff_->alien_drop();
    touched_ground_ = true;
    if (t != 3) return;
    engine::RigidBody* body = rg.get();
    if (body && body->velocity().length() > 0.03f && dy < -1) {
        body->add_impulse({0, -0.4f * dy});
        ++bounces_;
        r = scene().random().range(-r_random, 0.0f);
    } else if (body) {
        body->set_constraints(engine::Constraints::all_frozen);
    }
    t = 0;
}

void gg::kakish() {
    if (!ff_ || ff_->effects.size() <= effect::kaki) return;
    engine::Object& copy = scene().instantiate(ff_->effects[effect::kaki], &object());
    copy.set_local_position({-0.47f, -1.33f, -4});
    scene().start_routine(object(), remove_after(&copy, 3));
}
