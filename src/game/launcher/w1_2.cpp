#include "game/launcher/w1_2.h"

#include <algorithm>
#include <cmath>

#include "game/core/find_controller.h"
#include "game/launcher/w2.h"

void w1_2::start() {
    ff_ = find_controller(scene());
    for (engine::Object* o = object().parent(); o && !w2; o = o->parent()) w2 = o->get<::w2>();
    if (auto* launcher = w2.get()) {
        a1 = launcher->a1_ob;
        a2 = launcher->a2_ob;
        b1 = launcher->b1_ob;
        b2 = launcher->b2_ob;
    }
}

engine::Vec2 w1_2::napr() {
    if (!a1 || !a2 || !b1 || !b2) return {};
    const engine::Vec2 ua = a2->position().xy() - a1->position().xy();
    const engine::Vec2 ub = b2->position().xy() - b1->position().xy();
    const float la = ua.length(), lb = ub.length();
    d = (la + lb) * 0.5f;
    vec = {(ua.x / la + ub.x / lb) * 0.5f, (ua.y / la + ub.y / lb) * 0.5f, 0};
    return vec.xy();
}

void w1_2::pointer_drag(const engine::PointerEvent& e) {
    // A released pouch has its collider off, so no drag reaches here after release.
    place_pouch({e.world.x, e.world.y - 1.5f});
}

void w1_2::place_pouch(engine::Vec2 at) {
    if (act) return;
    const float x = std::clamp(at.x, -7.0f, 0.2f);
    const float y = std::max(at.y, -3.55f);
    object().set_position({x, y, object().position().z});
    const engine::Vec2 first = napr();
    object().set_facing({first.x, first.y, 0});
    const engine::Vec2 second = napr();
    if (ff_ && ff_->eq_cannon) ff_->eq_cannon->vec = {second.x, second.y, 0};
    pulled = true;
}

void w1_2::pull_full(float degrees) {
    if (act || !a2 || !b2) return;
    // The bands' length reads a full launch from 10.9 on (see let_go).
    constexpr float kFull = 10.95f, kStep = 0.1f, kLongest = 30;
    const engine::Vec2 fork = (a2->position().xy() + b2->position().xy()) * 0.5f;
    const float radians = degrees * 3.14159265f / 180.0f;
    const engine::Vec2 back{-std::cos(radians), -std::sin(radians)};
    engine::Vec2 last = object().position().xy();
    for (float reach = kStep; reach < kLongest; reach += kStep) {
        place_pouch(fork + back * reach);
        const engine::Vec2 now = object().position().xy();
        // Held at the edge of its reach: further along the line it would only slide.
        if (d >= kFull || (now - last).length() < kStep * 0.01f) break;
        last = now;
    }
}

void w1_2::pointer_up(const engine::PointerEvent&) { let_go(); }

void w1_2::let_go() {
    if (act || !ff_) return;
    pulled = false;
    if (auto* s = object().get<engine::SpriteRenderer>()) s->sprite = alt;
    if (engine::Object* first = object().child(0)) scene().destroy(*first);
    if (a1) a1->set_local_position({-0.27f, 1.88f, 10});
    if (b1) b1->set_local_position({0.37f, 1.73f, -10});
    act = true;
    // The divisor is the float just below 7.5, so a pull of exactly 10.9 reads as a full fill.
    if (auto* fill = ff_->paw_ind.get()) fill->set_fill((d - 3.4f) / 7.4999995f);
    if (auto* c = object().get<engine::BoxCollider>()) c->set_enabled(false);
    ff_->boom_after();
}

void w1_2::update() {
    if (!act) return;
    object().set_local_position(
        engine::move_towards(object().local_position(), engine::Vec3{2.5f, 4.77f, -11}, 100 * scene().time().delta));
}
