// The obstacle's dressing: `show` from its catalogue row, the parts it builds and harvests, and
// its preparation before the first frame.
#include "game/obstacles/pref.h"

#include "engine/base/log.h"
#include "game/core/ff.h"
#include "game/core/find_controller.h"
#include "game/core/game_field.h"
#include "game/obstacles/obstacle_parts.h"

using obstacle_parts::at_origin;

// The length of `scale` stands for the row count, so the catalogue's other lists must be as long.
// With 5 rows, indices 0 to 4 pass; the sign is tested before the cast, which would turn -1 into a
// huge number.
bool pref::row_exists(const ::ff& c) const {
    if (index >= 0 && static_cast<std::size_t>(index) < c.scale.size()) return true;
    log_bad_index();
    return false;
}

void pref::log_bad_index() const { engine::log_error("хуй" + std::to_string(index)); }

// The values follow the member order of `part_source`; neighbours of the same type would swap
// without a compile error.
pref::part_source pref::own_parts() const {
    return {wheel,        wheel_pos_1,  wheel_pos_2, wheel_pos_3,  scale_whil,  effect,
            effect_pos_1, effect_pos_2, scale_ef,    effect_rot_1, effect_rot_2};
}

// The scale goes to the drawer's own object, not to the root, whose scale `update` sets to mirror
// the obstacle.
void pref::show_sprite() {
    if (engine::SpriteRenderer* drawer = pr.get()) {
        drawer->sprite = sprite;
        drawer->object().set_local_scale(scale);
    }
}

// Reads the placement of wheel and effect parts back into the fields, then removes those parts. A
// field whose part is absent keeps its value, and children with other names stay.
void pref::harvest() {
    engine::Object& root = object();
    // Removing a child moves the next one into its place, so the walk stays put after a removal.
    for (std::size_t i = 0; i < root.children().size();) {
        engine::Object* part = root.child(i);
        const std::string& n = part->name();
        if (n == "w1") wheel_pos_1 = part->local_position();
        else if (n == "w2") wheel_pos_2 = part->local_position();
        else if (n == "w3") wheel_pos_3 = part->local_position();
        else if (n == "e1")
            effect_pos_1 = part->local_position(), effect_rot_1 = engine::Quat::about_z(part->local_rotation());
        else if (n == "e2")
            effect_pos_2 = part->local_position(), effect_rot_2 = engine::Quat::about_z(part->local_rotation());
        else {
            ++i;
            continue;
        }
        scene().destroy(*part);
    }
}

void pref::rebuild_parts() {
    engine::Object& root = object();
    for (std::size_t i = 0; i < root.children().size();) {
        engine::Object* part = root.child(i);
        const std::string& n = part->name();
        if (n == "w1" || n == "w2" || n == "w3" || n == "e1" || n == "e2") scene().destroy(*part);
        else ++i;
    }
    // Wheels come before effects because `update` turns the children at index 1 and 2: with one
    // other child left on the root, those are "w1" and "w2".
    build_wheels(own_parts());
    build_effects(own_parts());
}

namespace {

// A new part after the root's existing children: a drawer and an animation playing `clips`.
engine::Object& add_part(engine::Object& root, const char* name, const engine::AnimationController& clips,
                         engine::Vec3 position, engine::Vec3 scale) {
    engine::Object& part = root.scene().create(name, &root);
    part.set_local_position(position);
    part.set_local_scale(scale);
    part.add<engine::SpriteRenderer>();
    part.add<engine::Animator>().set_controller(clips);
    return part;
}

}  // namespace

// Only adds parts, so `show` and `rewrite` call `harvest` first to clear the old ones. No wheel
// animation means no wheels, and a third position at the origin means two wheels.
void pref::build_wheels(const part_source& s) {
    if (!s.wheel) return;
    engine::Object& root = object();
    add_part(root, "w1", s.wheel, s.wheel_pos_1, s.scale_whil);
    add_part(root, "w2", s.wheel, s.wheel_pos_2, s.scale_whil);
    engine::Object& third = add_part(root, "w3", s.wheel, s.wheel_pos_3, s.scale_whil);
    if (at_origin(third.local_position())) scene().destroy(third);
}

// Parts hold their rotation in degrees about z while the fields hold quaternions, so this converts
// one way and `harvest` the other.
void pref::build_effects(const part_source& s) {
    if (!s.effect) return;
    engine::Object& root = object();
    add_part(root, "e1", s.effect, s.effect_pos_1, s.scale_ef).set_local_rotation(s.effect_rot_1.z_degrees());
    engine::Object& second = add_part(root, "e2", s.effect, s.effect_pos_2, s.scale_ef);
    second.set_local_rotation(s.effect_rot_2.z_degrees());
    // The obstacle's own field decides, for `show` too (it has just copied the row's).
    if (at_origin(effect_pos_2)) scene().destroy(second);
}

void pref::show() {
    const ::ff* c = find_controller(scene());
    engine::BoxCollider* box = trigger();
    // Leaves the obstacle untouched when the controller or the row is missing; only the bad row is
    // logged.
    if (!c || !row_exists(*c)) return;
    const auto i = static_cast<std::size_t>(index);
    // The label too: nothing between reads it.
    plain_fields([&](auto field, auto list) { this->*field = (c->*list)[i]; });
    if (box) {
        box->offset = c->bx_offset[i].xy();
        box->set_size(c->bx_size[i].xy());
    }
    bx_offset = c->bx_offset[i];
    bx_size = c->bx_size[i];
    // Needs the `sprite` and `scale` that `plain_fields` has just copied.
    show_sprite();
    wheel = c->wheel[i];
    wheel_pos_1 = c->wheel_pos_1[i];
    wheel_pos_2 = c->wheel_pos_2[i];
    wheel_pos_3 = c->wheel_pos_3[i];
    harvest();
    // Wheels are built from the row because `harvest` may have just replaced the obstacle's own
    // wheel positions with those of the old parts.
    part_source row{c->wheel[i],      c->wheel_pos_1[i],  c->wheel_pos_2[i],  c->wheel_pos_3[i],
                    c->scale_whil[i], c->effect[i],       c->effect_pos_1[i], c->effect_pos_2[i],
                    c->scale_ef[i],   c->effect_rot_1[i], c->effect_rot_2[i]};
    build_wheels(row);
    // Copied after `harvest`, which would otherwise overwrite these with the old effect parts'
    // placement, and before `build_effects`, which tests `effect_pos_2`.
    effect = c->effect[i];
    effect_pos_1 = c->effect_pos_1[i];
    effect_rot_1 = c->effect_rot_1[i];
    effect_pos_2 = c->effect_pos_2[i];
    effect_rot_2 = c->effect_rot_2[i];
    build_effects(row);
    anim_pr = c->anim_pr[i];
}

// Relies on `tip_place`, `napr` and `anim_pr`, so `show` has to come first for a row's values to
// count here. Without a controller or a hero the limits are still set, but `update` does nothing.
void pref::start() {
    ff = find_controller(scene());
    const play_field* field = ff ? ff->field() : nullptr;
    gg = field ? field->gg : engine::ObjRef{};
    // `update` flips `up` once the height leaves y0..y1.
    switch (tip_place) {
        case tip_places::zeml: y0 = y1 = -3; break;
        case tip_places::nebo:
        case tip_places::nebo_cosmos: y0 = -3, y1 = 100000; break;
        case tip_places::cosm: y0 = 300, y1 = 100000; break;
    }
    // A hanging obstacle swings about the height it has now, so it must already be in place: at
    // height 12 the limits become 11 and 13, replacing the band's. Those on `zeml` keep -3 for
    // both.
    if (tip_place != tip_places::zeml && napr == napravlenie::весит) {
        const float h = object().position().y;
        y0 = h - 1;
        y1 = h + 1;
    }
    if (engine::Animator* a = anim.get()) a->set_controller(anim_pr);
}
