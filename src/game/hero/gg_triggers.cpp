// The hero enters an obstacle's trigger zone: the obstacle switches into its after-touch
// behaviour, the hero may be pushed, caught or squashed, some rows flash, freeze or add a shot,
// and the obstacle pays out.
#include "game/sound/sound_names.h"
#include "game/core/catalogue_ids.h"
#include "game/core/ff.h"
#include "game/core/game_field.h"
#include "game/core/money.h"
#include "game/hero/gg.h"
#include "game/obstacles/pref.h"

namespace {

using rezh_prep = obstacle_records::rezh_prep;
using aft_activates = obstacle_records::aft_activates;
using tip_prp = obstacle_records::tip_prp;

bool squashes(std::int32_t index) { return index == row::squash_a || index == row::squash_b || index == row::squash_c; }
bool freezes(std::int32_t index) { return index == row::freeze_a || index == row::freeze_b; }

// An effect copy at a world position with a local scale, no parent.
void effect_at(ff& c, std::size_t index, engine::Vec3 world, engine::Vec3 scale) {
    if (index >= c.effects.size() || !c.effects[index]) return;
    engine::Object& fx = c.scene().instantiate(c.effects[index]);
    fx.set_position(world);
    fx.set_local_scale(scale);
}

// The `падает` action: an obstacle without a body gets one and is knocked up, sideways against
// its own motion (to the left when it has none).
void knock_down(pref& p) {
    engine::Object& o = p.object();
    if (o.get<engine::RigidBody>()) return;
    o.add<engine::RigidBody>().add_impulse({p.right < 0 ? 5.0f : -5.0f, 20});
}

}  // namespace

void gg::trigger_enter(engine::Object& other) {
    if (!ff_) return;
    if (other.name() == "u" || other.name() == "gun") return;
    pref* p = other.get<pref>();
    // Only obstacles carry trigger zones the hero meets; anything else is none of its business.
    if (!p) return;
    ff& c = *ff_;
    if (c.alien) c.alien_drop();
    p->rezh = rezh_prep::activate;

    const bool shielded = c.stuf_rez[slot::shield] && p->tip_prep == tip_prp::bad;
    if (shielded) {
        effect_at(c, effect::shield_hit, other.position(), {0.7f, 0.9f, 1});
        c.sound.play(sfx::hit_shield);
        // Gone at the frame's end; until then it must not trigger again.
        if (auto* zone = other.get<engine::BoxCollider>()) zone->set_enabled(false);
        scene().destroy_later(other);
    } else {
        after_touch(*p);
        row_effects(*p);
        if (auto* zone = other.get<engine::BoxCollider>()) zone->set_enabled(false);
        if (c.game && !(p->force == engine::Vec3{}) && !p->stop) {
            c.change_gg();
            c.addforce(1, p->force);
            c.sound.play(sfx::hit_push);
        }
        if (p->stop) caught_by(other);
    }
    // A friend's flight pays no one, its panel's time included: the coins on show stay the player's.
    if (!c.watching()) {
        credit(*c.account, p->giv_coin, p->giv_diam);
        c.stat_coin = add_count(c.stat_coin, p->giv_coin);
        c.stat_diamond = add_count(c.stat_diamond, p->giv_diam);
        // After the game over's save nothing saves before the next flight ends: a payout landing on
        // the resting hero goes to the disk at once, as the reward does.
        if (c.rebut_bool && (p->giv_coin != 0 || p->giv_diam != 0)) c.save();
    }
    if (p->giv_coin > 0) c.sound.play(sfx::coin);
    if (p->giv_diam > 0) c.sound.play(sfx::diamond);
}

void gg::after_touch(pref& p) {
    ff& c = *ff_;
    const aft_activates a = p.aft_activate;
    if (c.stuf_rez[slot::magnet]) {
        p.post_magnit = true;
        if (a == aft_activates::ничего) {
            // Under the magnet what would stay falls, but a catching obstacle still catches.
            if (p.stop) {
                p.rezh = rezh_prep::norm;
            } else {
                p.aft_activate = aft_activates::падает;
                knock_down(p);
            }
        }
    } else if (a == aft_activates::ничего) {
        p.rezh = rezh_prep::norm;
    }
    switch (a) {
        case aft_activates::пост_анимация:
            p.rezh = rezh_prep::norm;
            if (engine::Animator* anim = p.anim.get()) anim->set_bool("act", true);
            break;
        case aft_activates::падает:
            knock_down(p);
            c.sound.play(sfx::hit_fall);
            break;
        // At the frame's end: the rest of the touch still reads the obstacle.
        case aft_activates::уничтожается:
            scene().destroy_later(p.object());
            c.sound.play(sfx::hit_explode);
            break;
        case aft_activates::ничего: break;
    }
}

void gg::row_effects(pref& p) {
    ff& c = *ff_;
    const engine::Vec3 at = object().position();
    if (squashes(p.index)) {
        if (c.game) {
            effect_at(c, effect::shield_hit, {at.x, at.y, at.z + 1}, {2, 2, 2});
            c.sound.play(sfx::hit_explode);
            if (p.index == row::squash_c) scene().destroy_later(p.object());
        } else {
            // Something heavy runs over the hero lying at rest.
            if (auto* face = object().find_in_children<engine::SpriteRenderer>())
                if (c.eq_pers && static_cast<std::size_t>(c.eq_pers->id) < c.shmiak.size())
                    face->sprite = c.shmiak[static_cast<std::size_t>(c.eq_pers->id)];
            object().set_position({at.x, -4, -8});
            if (auto* box = object().get<engine::BoxCollider>()) box->set_enabled(false);
        }
    }
    if (freezes(p.index) && c.game) {
        effect_at(c, effect::freeze, {at.x, at.y, at.z - 1}, {2, 2, 2});
        c.zasvet(30);
        c.slow_time = 15;
        scene().set_time_scale(0);
        c.sound.play(sfx::freeze);
    }
    if (p.index == row::ammunition && c.eq_weap) {
        c.eq_weap->to_pul += 1;
        c.sound.play(sfx::ammo);
        // A shot beyond the icons the HUD has is counted but has no icon to light.
        const auto icon = static_cast<std::size_t>(c.eq_weap->to_pul - 1);
        if (c.eq_weap->to_pul >= 1 && icon < c.puls_ref.size())
            if (engine::Image* i = c.puls_ref[icon].get()) i->color = engine::Color::white();
    }
}

void gg::caught_by(engine::Object& obstacle) {
    ff& c = *ff_;
    if (auto* box = object().get<engine::BoxCollider>()) box->set_enabled(false);
    const engine::Vec3 o = obstacle.position();
    object().set_position({o.x, o.y + 1.6f, o.z - 10});
    if (engine::Object* visual = gs.get()) {
        visual->set_local_rotation(0);
        if (auto* face = visual->get<engine::SpriteRenderer>(); face && c.eq_pers)
            face->sprite = c.mnogo_huev.at(static_cast<std::size_t>(c.eq_pers->id)).pod_hui.at(face::caught);
    }
    if (c.effects.size() > effect::catch_ && c.effects[effect::catch_]) {
        engine::Object& fx = scene().instantiate(c.effects[effect::catch_], &object());
        fx.set_local_position({-0.14f, -0.33f, -4});
        fx.set_local_scale({1, 1, -1.5f});
    }
    c.ship = true;
    c.sound.play(sfx::hit_catch);
    if (engine::RigidBody* body = rg.get()) body->set_constraints(engine::Constraints::all_frozen);
}
