// The designers' operations on an obstacle placed in the scene: append it to the catalogue as a
// new row, overwrite its row with it, or clear it for a new row.
#include "engine/log.h"
#include "game/core/ff.h"
#include "game/core/find_controller.h"
#include "game/obstacles/pref.h"

namespace {

engine::Vec3 flat(engine::Vec2 v) { return {v.x, v.y, 0}; }

}  // namespace

void pref::creat() {
    ::ff* c = find_controller(scene());
    if (!c) return;
    show_sprite();
    c->scale.push_back(scale);
    c->force.push_back(force);
    c->giv_coin.push_back(giv_coin);
    c->giv_diam.push_back(giv_diam);
    c->stop.push_back(stop);
    c->speed_prep.push_back(speed_prep);
    c->napr.push_back(napr);
    c->sprt_prp.push_back(sprite);
    c->tip_place.push_back(tip_place);
    c->aft_activate.push_back(aft_activate);
    c->name_prp.push_back(name_prp);
    c->tip_prep.push_back(tip_prep);
    c->loc.push_back(loc);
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
    c->scale[i] = scale;
    c->force[i] = force;
    c->giv_coin[i] = giv_coin;
    c->giv_diam[i] = giv_diam;
    c->stop[i] = stop;
    c->speed_prep[i] = speed_prep;
    c->napr[i] = napr;
    c->sprt_prp[i] = sprite;
    c->tip_place[i] = tip_place;
    c->aft_activate[i] = aft_activate;
    c->name_prp[i] = name_prp;
    c->tip_prep[i] = tip_prep;
    c->loc[i] = loc;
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
