#include "game/launcher/aiming.h"

#include <cmath>

#include "game/core/ff.h"
#include "game/core/game_field.h"
#include "game/launcher/w2.h"

namespace {

void aim_barrel(ff& c, engine::Object& barrel, engine::Vec2 pointer) {
    const engine::Vec3 g = barrel.position();
    const engine::Vec2 target{g.x - pointer.x, g.y - pointer.y};
    engine::Vec2 facing = barrel.facing();
    // The turn rates are negative: stepping away from the pointer-to-barrel vector turns the
    // barrel toward the pointer.
    facing = engine::move_towards(facing, target, c.eq_cannon->rot * c.scene().time().delta);
    barrel.set_facing({facing.x, facing.y, 0});

    ::w2* launcher = c.game_cmp ? c.game_cmp->w2.get() : nullptr;
    if (launcher) {
        const engine::Vec2 f = barrel.facing();
        if (f.y < launcher->min_rot) barrel.set_facing({f.x, launcher->min_rot, 0});
        else if (f.y > launcher->max_rot) barrel.set_facing({f.x, launcher->max_rot, 0});
    }
    const engine::Vec2 f = barrel.facing();
    if (f.x < 0.1f) barrel.set_facing({0.1f, f.y, 0});
    const engine::Vec2 aim = barrel.facing();
    c.eq_cannon->vec = {aim.x, aim.y, 0};
}

void swing_power(ff& c) {
    engine::Image* ind = c.paw_ind.get();
    if (!ind) return;
    // Three steps a frame between the ends, one at a bounce: the swing's speed players know.
    const float s = static_cast<float>(c.to) * 0.001f;
    float f = ind->fill() + s;
    ind->set_fill(f);
    if (f <= 0) {
        ind->set_fill(0);
        c.to = -c.to;
    } else {
        f = ind->fill() + s;
        ind->set_fill(f);
        if (f >= 1) {
            ind->set_fill(1);
            c.to = -c.to;
        }
    }
    ind->set_fill(ind->fill() + static_cast<float>(c.to) * 0.001f);
}

engine::Vec2 best_direction(const ::w2& launcher) {
    const float radians = launcher.best_angle * 3.14159265f / 180.0f;
    return {std::cos(radians), std::sin(radians)};
}

// Where a pointer would be for the barrel to turn to the launcher's best angle.
engine::Vec2 best_aim_point(const engine::Object& barrel, const ::w2& launcher) {
    return barrel.position().xy() + best_direction(launcher) * 10;
}

}  // namespace

void aim_best_at_once(ff& c) {
    ::w2* launcher = c.game_cmp ? c.game_cmp->w2.get() : nullptr;
    engine::Object* barrel = launcher ? launcher->gun_rot.get() : nullptr;
    if (!barrel || !c.eq_cannon || !c.eq_cannon->pricel) return;
    const engine::Vec2 d = best_direction(*launcher);
    barrel->set_facing({d.x, d.y, 0});
    // The barrel's bounds and the aim's direction as the aiming block leaves them.
    aim_barrel(c, *barrel, best_aim_point(*barrel, *launcher));
}

void aim_and_swing(ff& c) {
    engine::Camera* cam = c.scene().main_camera();
    if (!cam || !c.eq_cannon) return;
    ::w2* launcher = c.game_cmp ? c.game_cmp->w2.get() : nullptr;
    engine::Object* barrel = launcher ? launcher->gun_rot.get() : nullptr;
    if (c.eq_cannon->pricel) {
        if (barrel)
            aim_barrel(
                c, *barrel,
                c.aim_best ? best_aim_point(*barrel, *launcher) : cam->screen_to_world(c.scene().pointer().position));
    } else {
        c.eq_cannon->vec = {1, 1, 1};
    }
    swing_power(c);
}
