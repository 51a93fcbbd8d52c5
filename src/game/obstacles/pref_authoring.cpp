// The designers' operations on an obstacle placed in the scene: append it to the catalogue as a
// new row, overwrite its row with it, or clear it for a new row.
#include <limits>

#include "engine/base/log.h"
#include "game/core/ff.h"
#include "game/core/find_controller.h"
#include "game/obstacles/pref.h"

namespace {

engine::Vec3 flat(engine::Vec2 v) { return {v.x, v.y, 0}; }

}  // namespace

void pref::creat() {
    ::ff* c = find_controller(scene());
    if (!c) return;
    // The obstacle names the row after the one it appends, and no index comes after this one.
    if (index == std::numeric_limits<std::int32_t>::max()) return log_bad_index();
    show_sprite();
    plain_fields([&](auto field, auto list) { (c->*list).push_back(this->*field); });
    if (engine::BoxCollider* box = trigger()) {
        box->offset = bx_offset.xy();
        box->set_size(bx_size.xy());
    }
    c->bx_offset.push_back(bx_offset);
    c->bx_size.push_back(bx_size);
    c->wheel.push_back(wheel);
    c->wheel_pos_1.push_back(wheel_pos_1);
    c->wheel_pos_2.push_back(wheel_pos_2);
    c->wheel_pos_3.push_back(wheel_pos_3);
    c->scale_whil.push_back(scale_whil);
    c->scale_ef.push_back(scale_ef);
    build_wheels(own_parts());
    c->effect.push_back(effect);
    c->effect_pos_1.push_back(effect_pos_1);
    c->effect_rot_1.push_back(effect_rot_1);
    c->effect_pos_2.push_back(effect_pos_2);
    c->effect_rot_2.push_back(effect_rot_2);
    build_effects(own_parts());
    c->anim_pr.push_back(anim_pr);
    ++index;
}

void pref::rewrite() {
    ::ff* c = find_controller(scene());
    if (!c || !row_exists(*c)) return;
    const auto i = static_cast<std::size_t>(index);
    engine::log_info("СОХРАНЕНО");
    show_sprite();
    plain_fields([&](auto field, auto list) { (c->*list)[i] = this->*field; });
    // The trigger as the designer has shaped it wins over the fields.
    if (const engine::BoxCollider* box = trigger()) {
        c->bx_offset[i] = flat(box->offset);
        c->bx_size[i] = flat(box->size);
    }
    bx_offset = c->bx_offset[i];
    bx_size = c->bx_size[i];
    c->wheel[i] = wheel;
    c->scale_whil[i] = scale_whil;
    c->scale_ef[i] = scale_ef;
    harvest();
    c->wheel_pos_1[i] = wheel_pos_1;
    c->wheel_pos_2[i] = wheel_pos_2;
    c->wheel_pos_3[i] = wheel_pos_3;
    build_wheels(own_parts());
    c->effect[i] = effect;
    c->effect_pos_1[i] = effect_pos_1;
    c->effect_pos_2[i] = effect_pos_2;
    c->effect_rot_1[i] = effect_rot_1;
    c->effect_rot_2[i] = effect_rot_2;
    build_effects(own_parts());
    c->anim_pr[i] = anim_pr;
}

void pref::zero() {
    scale = {};
    force = {};
    giv_coin = 0;
    giv_diam = 0;
    stop = false;
    speed_prep = 0;
    napr = napravlenie::лево_право;
    tip_prep = tip_prp::bonus;
    aft_activate = aft_activates::ничего;
    name_prp.clear();
    if (const engine::BoxCollider* box = trigger()) {
        bx_offset = flat(box->offset);
        bx_size = flat(box->size);
    }
    wheel = {};
    wheel_pos_1 = wheel_pos_2 = wheel_pos_3 = {};
    effect = {};
    anim_pr = {};
}
