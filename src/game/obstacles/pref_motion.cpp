// The obstacle's frame: the magnet's pull, facing, its own motion, wheel turns and removal far
// from the hero.
#include "game/core/catalogue_ids.h"
#include "game/core/ff.h"
#include "game/core/game_field.h"
#include "game/obstacles/pref.h"

namespace {

constexpr float kMagnetSpeed = 100;    // world units per second toward the hero
constexpr float kMagnetDrop = 0.5f;    // the pull aims this far below the hero
constexpr float kRemovalRange = 1000;  // farther than this from the hero on either axis: removed
// Per frame, not per second: the wheels turn while the game stands still too.
constexpr float kSecondChildTurn = 30;
constexpr float kThirdChildTurn = 31;

void turn(engine::Object& root, std::size_t child, float degrees) {
    if (engine::Object* part = root.child(child)) part->set_local_rotation(part->local_rotation() + degrees);
}

}  // namespace

void pref::update() {
    engine::Object& root = object();
    const engine::Object* hero = gg.get();
    if (!ff || !hero) return;
    const engine::Vec3 h = hero->position();
    const float dt = scene().time().delta;
    const engine::Vec3 p = root.position();
    // Only a real change is written back: an unchanged transform costs the physics nothing.
    auto move_to = [&](engine::Vec3 next) {
        if (!(next == p)) root.set_position(next);
        return next;
    };

    if (ff->stuf_rez[slot::magnet]) {
        if (post_magnit) return;
        const play_field* field = ff->field();
        const engine::Object* now = field ? field->gg.get() : nullptr;
        if (!now) return;
        const engine::Vec3 target = now->position() - engine::Vec3{0, kMagnetDrop, 0};
        move_to(engine::move_towards(p, target, kMagnetSpeed * dt));
        return;
    }

    if (right == 1 && !(root.local_scale() == engine::Vec3{-1, 1, 1})) root.set_local_scale({-1, 1, 1});

    engine::Vec3 at = p;
    if (rezh == rezh_prep::norm) {
        const float step = speed_prep * dt;
        const auto r = static_cast<float>(right);
        switch (napr) {
            case napravlenie::лево_право:
                at = move_to(engine::move_towards(p, {p.x + speed_prep * r, p.y, p.z}, step));
                if (root.children().size() >= 2) turn(root, 1, kSecondChildTurn);
                if (root.children().size() >= 3) turn(root, 2, kThirdChildTurn);
                break;
            case napravlenie::вверх_вниз:
            case napravlenie::весит:
                if (p.y > y1 || p.y < y0) up = -up;
                at = move_to(engine::move_towards(p, {p.x, p.y + speed_prep * static_cast<float>(up), p.z}, step));
                break;
            case napravlenie::слева_снизу_вправо_вверх:
                at = move_to(engine::move_towards(
                    p, {p.x + speed_prep * r, p.y + speed_prep * static_cast<float>(up), p.z}, step));
                break;
        }
    }

    if (at.y < h.y - kRemovalRange || at.y > h.y + kRemovalRange || at.x > h.x + kRemovalRange ||
        at.x < h.x - kRemovalRange)
        scene().destroy_later(root);
}
