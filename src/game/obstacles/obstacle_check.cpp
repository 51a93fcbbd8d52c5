// What the obstacles expect of the scene: the template's shape, catalogue lists of one length,
// and animation events that reach an operation; and the catalogue's rows with a role.
#include "game/obstacles/obstacle_check.h"

#include "game/core/catalogue_ids.h"
#include "game/core/ff.h"
#include "game/core/scene_check.h"
#include "game/obstacles/obstacle_parts.h"
#include "game/obstacles/pref.h"
#include "game/obstacles/prep_anim.h"

namespace {

// Each lookup falls back to null when the one before it fails, so an unset template gets both
// complaints in one run instead of a null access.
void template_shape(const ff& c, std::vector<std::string>& out) {
    const engine::Object* root = c.prep_pref ? c.prep_pref.root.get() : nullptr;
    const pref* p = root ? root->get<pref>() : nullptr;
    const auto* box = root ? root->get<engine::BoxCollider>() : nullptr;
    need(out, p && box && box->trigger, "the obstacle template needs `pref` and a box trigger on its root");
    // The sprite part has to come first: `pref::update` turns children 1 and 2 as wheels, and
    // `add_part` appends behind what is already there.
    const engine::Object* part = root ? root->child(0) : nullptr;
    // `pr` and `anim` must point at this part's own components, not at another object's. If the
    // part has no drawer and `pr` is unset, both sides of the comparison are null and equal; the
    // closing `p->pr && p->anim` turns that case down.
    need(out,
         part && part->name() == obstacle_parts::sprite_part && part->get<prep_anim>() && p &&
             p->pr.get() == part->get<engine::SpriteRenderer>() && p->anim.get() == part->get<engine::Animator>() &&
             p->pr && p->anim,
         "the obstacle template's first child must be \"pr\" with the drawer `pr`, the animation `anim` and "
         "`prep_anim`");
}

// `scale` is the yardstick because `pref::row_exists` tests an index against `scale` alone, and
// `show` then indexes the other lists without a test. With 12 rows in `scale` and 11 in `force`,
// index 11 would pass and read past the end of `force`.
template <class List>
void same_length(const ff& c, const List& list, const char* name, std::vector<std::string>& out) {
    need(out, list.size() == c.scale.size(),
         std::string("the obstacle list `") + name + "` has " + std::to_string(list.size()) + " rows, `scale` has " +
             std::to_string(c.scale.size()));
}

// Events of a controller played on an object that has the operations of `receiver` (none when null).
void events_bound(const engine::AnimationController& a, const engine::Object* receiver, const std::string& where,
                  std::vector<std::string>& out) {
    // No clips is a valid row, one without wheels or effects for instance, so it is no problem.
    const engine::ControllerClips* clips = a.get();
    if (!clips) return;
    // With a null receiver the condition fails for each event, so any event in either clip is
    // reported.
    for (const engine::AnimClip* clip : {&clips->idle, &clips->active})
        for (const auto& e : clip->events)
            need(out, receiver && receiver->has_operation(e.operation),
                 "the animation \"" + clips->name + "\" of " + where + " calls \"" + e.operation +
                     "\", which nothing there has");
}

}  // namespace

// Problems are collected, not thrown: a failed check doesn't stop the later ones, so one run lists
// them all. A new parallel list in `obstacle_records` needs its own `same_length` line here, or a
// short list goes unnoticed until a row is shown.
void obstacle_problems(const ff& c, std::vector<std::string>& out) {
    template_shape(c, out);
    same_length(c, c.force, "force", out);
    same_length(c, c.giv_coin, "giv_coin", out);
    same_length(c, c.giv_diam, "giv_diam", out);
    same_length(c, c.stop, "stop", out);
    same_length(c, c.speed_prep, "speed_prep", out);
    same_length(c, c.napr, "napr", out);
    same_length(c, c.sprt_prp, "sprt_prp", out);
    same_length(c, c.tip_place, "tip_place", out);
    same_length(c, c.tip_prep, "tip_prep", out);
    same_length(c, c.aft_activate, "aft_activate", out);
    same_length(c, c.name_prp, "name_prp", out);
    same_length(c, c.loc, "loc", out);
    same_length(c, c.bx_offset, "bx_offset", out);
    same_length(c, c.bx_size, "bx_size", out);
    same_length(c, c.wheel, "wheel", out);
    same_length(c, c.wheel_pos_1, "wheel_pos_1", out);
    same_length(c, c.wheel_pos_2, "wheel_pos_2", out);
    same_length(c, c.wheel_pos_3, "wheel_pos_3", out);
    same_length(c, c.effect, "effect", out);
    same_length(c, c.effect_pos_1, "effect_pos_1", out);
    same_length(c, c.effect_rot_1, "effect_rot_1", out);
    same_length(c, c.effect_pos_2, "effect_pos_2", out);
    same_length(c, c.effect_rot_2, "effect_rot_2", out);
    same_length(c, c.anim_pr, "anim_pr", out);
    same_length(c, c.scale_whil, "scale_whil", out);
    same_length(c, c.scale_ef, "scale_ef", out);
    const engine::Object* root = c.prep_pref ? c.prep_pref.root.get() : nullptr;
    const engine::Object* part = root ? root->child(0) : nullptr;
    // Unequal lengths have only been reported by now, so the loop stops at the shortest of the
    // three lists it indexes. With 12, 12 and 11 rows it checks rows 0 to 10.
    for (std::size_t i = 0; i < c.anim_pr.size() && i < c.wheel.size() && i < c.effect.size(); ++i) {
        const std::string row = "obstacle row " + std::to_string(i);
        events_bound(c.anim_pr[i], part, row + "'s sprite part", out);
        // Wheel and effect parts get just a drawer and an animation from `add_part`, no component
        // with operations, so an event in their clips could reach nothing. The null receiver says
        // so.
        events_bound(c.wheel[i], nullptr, row + "'s wheels", out);
        events_bound(c.effect[i], nullptr, row + "'s effect parts", out);
    }
}

std::string missing_role_rows(const std::string& catalogue_file, std::size_t rows) {
    // The order here is the order of the warning. Rows that share a role stay separate entries,
    // since each can be missing by itself.
    static constexpr std::pair<std::int32_t, const char*> roles[] = {
        {row::squash_a, "squashes a resting hero"}, {row::freeze_a, "freezes the game"},
        {row::freeze_b, "freezes the game"},        {row::squash_b, "squashes a resting hero"},
        {row::ammunition, "the ammunition pickup"}, {row::squash_c, "squashes a resting hero"},
    };
    std::string missing;
    // Rows count from 0, so an index equal to `rows` is already missing: with 5 rows the last is
    // 4, and a role at 5 is listed.
    for (const auto& [index, role] : roles)
        if (static_cast<std::size_t>(index) >= rows)
            missing += (missing.empty() ? "" : ", ") + std::to_string(index) + " (" + role + ")";
    if (missing.empty()) return {};
    return "catalogue: " + catalogue_file + " has " + std::to_string(rows) +
           " rows, so these rows with a role of their own are missing and never appear: " + missing;
}
