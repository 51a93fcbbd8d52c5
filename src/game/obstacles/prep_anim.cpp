/*
 * Carries out named calls on an obstacle part: freezing or flashing the game, an explosion at the
 * hero, removing the part, or hanging it on the hero. The operation table passes each call to the
 * method of the same name. Methods that act on the game ask controller() first, which runs start()
 * if needed and so fills `gg` too; reading `gg` before that could find it empty. Parts with the
 * same controller share its `alien` flag.
 */
#include "game/sound/sound_names.h"
#include "game/obstacles/prep_anim.h"

#include "game/core/catalogue_ids.h"
#include "game/core/find_controller.h"
#include "game/core/game_field.h"
#include "game/hero/gg.h"

const engine::OperationTable<prep_anim>& prep_anim::operations() {
    // Built once, on the first call, and shared by all instances; the lambdas get the instance as
    // an argument. The script's whole number matters just to the two freezes.
    static const engine::OperationTable<prep_anim> ops{
        {"slow_mo_wit_gg_exp", [](prep_anim& p, int t) { p.slow_mo_wit_gg_exp(static_cast<float>(t)); }},
        {"slow_mo", [](prep_anim& p, int t) { p.slow_mo(static_cast<float>(t)); }},
        {"zasvet", [](prep_anim& p, int) { p.zasvet(); }},
        {"self_destr", [](prep_anim& p, int) { p.self_destr(); }},
        {"alien", [](prep_anim& p, int) { p.alien(); }},
    };
    return ops;
}

void prep_anim::start() {
    ff_ = find_controller(scene());
    if (const play_field* g = ff_ ? ff_->field() : nullptr) gg = g->gg;
}

// An event may come in the frame the obstacle was made, before its start().
ff* prep_anim::controller() {
    if (!ff_) start();
    return ff_;
}

void prep_anim::slow_mo_wit_gg_exp(float time) {
    ff* c = controller();
    if (!c) return;
    c->slow_motion(time);
    c->sound.play(sfx::hit_explode);
    engine::Object* hero = gg.get();
    // The freeze and the sound have already happened, so a missing hero or an empty catalogue slot
    // costs just the explosion.
    if (!hero || c->effects.size() <= effect::explosion || !c->effects[effect::explosion]) return;
    engine::Object& fx = scene().instantiate(c->effects[effect::explosion]);
    fx.set_local_scale({4, 4, 2});
    const engine::Vec3 h = hero->position();
    fx.set_position({h.x + 1.27f, h.y + 0.5f, h.z - 10});
    if (auto* anim = fx.find_in_children<engine::Animator>()) anim->set_bool("act", true);
}

void prep_anim::slow_mo(float time) {
    if (ff* c = controller()) c->slow_motion(time);
}

void prep_anim::zasvet() {
    if (ff* c = controller()) c->zasvet(100);
}

// The obstacle's effect parts light up its picture; without the picture they would be left
// floating as lights of nothing.
void prep_anim::drop_effect_parts() {
    engine::Object* obstacle = object().parent();
    if (!obstacle) return;
    for (const char* name : {"e1", "e2"})
        if (engine::Object* part = obstacle->find_child(name)) scene().destroy_later(*part);
}

void prep_anim::self_destr() {
    drop_effect_parts();
    scene().destroy_later(object());
}

void prep_anim::alien() {
    ff* c = controller();
    engine::Object* hero = gg.get();
    // One part holds the hero at a time.
    if (!c || c->alien || !hero) return;
    c->alien = true;
    c->sound.play(sfx::alien_grab);
    // Must come before set_parent: the parts are looked up under the current parent, which
    // afterwards is the hero.
    drop_effect_parts();
    object().set_parent(hero, false);
    object().set_local_position({0.53f, -1.05f, -2});
    if (c->effects.size() > effect::alien && c->effects[effect::alien]) {
        engine::Object& fx = scene().instantiate(c->effects[effect::alien], &object());
        fx.set_local_position({-1.154f, -0.098f, -2});
    }
    if (::gg* h = hero->get<::gg>()) {
        h->r = 0;
        if (engine::Object* visual = h->gs.get()) {
            visual->set_rotation(0);
            if (auto* face = visual->get<engine::SpriteRenderer>(); face && c->eq_pers)
                face->sprite = c->mnogo_huev.at(static_cast<std::size_t>(c->eq_pers->id)).pod_hui.at(face::start);
        }
    }
}
