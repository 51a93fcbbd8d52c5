/*
 * Turns a pointer position into a handle, and a held handle plus a new position into a changed
 * obstacle. `pick` returns a `grab`, and `drag` takes that grab for each later position. Nothing
 * is kept between calls: `drag` finds the part or the box afresh and goes on from its present
 * state. World points must pass through `local_point` first.
 */
#include "game/editor/stage_handles.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/physics/physics.h"

namespace stage_handles {
namespace {

// An edge stops this far short of the opposite one, so the box can't turn inside out: with the
// left side at 0, a right edge dragged to -2 ends at 0.1.
constexpr float kSmallestBox = 0.1f;

// Hundredths of a unit and tenths of a degree: a drag leaves values a designer can read.
float hundredths(float v) { return std::round(v * 100.0f) / 100.0f; }
float tenths(float v) { return std::round(v * 10.0f) / 10.0f; }

// Each part and the fields it gives to the harvest.
struct part_fields {
    const char* name;
    engine::Vec3 pref::*position;
    engine::Quat pref::*rotation;  // null for wheel parts
};
constexpr std::array<part_fields, 5> kParts{{
    {"w1", &pref::wheel_pos_1, nullptr},
    {"w2", &pref::wheel_pos_2, nullptr},
    {"w3", &pref::wheel_pos_3, nullptr},
    {"e1", &pref::effect_pos_1, &pref::effect_rot_1},
    {"e2", &pref::effect_pos_2, &pref::effect_rot_2},
}};

// The pointer leads into the constant table, so it stays valid; null means the name is not a part
// with fields.
const part_fields* fields_of(const std::string& name) {
    for (const part_fields& f : kParts)
        if (name == f.name) return &f;
    return nullptr;
}

engine::Vec2 flat(engine::Vec3 v) { return v.xy(); }

struct box_sides {
    float left, right, bottom, top;
};
box_sides sides(const engine::BoxCollider& b) {
    return {b.offset.x - b.size.x / 2, b.offset.x + b.size.x / 2, b.offset.y - b.size.y / 2, b.offset.y + b.size.y / 2};
}

// Centre and size are rounded, not the sides, so an edge can land slightly off the pointer: sides
// 0 and 1.25 give centre 0.63 and size 1.25, which puts the left side at 0.005. The fields are
// filled from the collider afterwards, so they hold the rounded values.
void set_box(pref& p, engine::BoxCollider& box, box_sides s) {
    box.offset = {hundredths((s.left + s.right) / 2), hundredths((s.bottom + s.top) / 2)};
    box.set_size({hundredths(s.right - s.left), hundredths(s.top - s.bottom)});
    p.bx_offset = {box.offset.x, box.offset.y, 0};
    p.bx_size = {box.size.x, box.size.y, 0};
}

}  // namespace

engine::Vec2 turn_knob(const engine::Object& part, float knob) {
    // The part's rotation is in degrees, cos and sin need radians. A part at (2, 1) turned by 90
    // degrees with a knob of 1.2 has its knob at (2, 2.2).
    const float r = part.local_rotation() / engine::kRadToDeg;
    return flat(part.local_position()) + engine::Vec2{std::cos(r), std::sin(r)} * knob;
}

engine::Vec2 local_point(const pref& p, engine::Vec2 world) {
    return p.object().world_transform().inverse().apply(world);
}

grab pick(const pref& p, engine::Vec2 at, const reach& r) {
    const engine::Object& root = p.object();
    const float near = r.tolerance * r.tolerance;
    // The first knob within reach wins, in table order, even if another is nearer; the parts below
    // are compared by distance.
    for (const part_fields& f : kParts) {
        const engine::Object* part = root.find_child(f.name);
        if (part && f.rotation && (turn_knob(*part, r.knob) - at).sqr_length() <= near) return {kind::turn, f.name};
    }
    grab best;
    float best_distance = near;
    for (const part_fields& f : kParts) {
        const engine::Object* part = root.find_child(f.name);
        if (!part) continue;
        const float d = (flat(part->local_position()) - at).sqr_length();
        // Starting from the squared tolerance lets in only parts within reach, and on a tie the
        // later part of the table wins.
        if (d <= best_distance) best = {kind::part, f.name}, best_distance = d;
    }
    if (best.what != kind::none) return best;
    const auto* box = root.get<engine::BoxCollider>();
    if (!box) return {};
    if ((box->offset - at).sqr_length() <= near) return {kind::box_centre, {}};
    const box_sides s = sides(*box);
    // Each edge can be taken a tolerance beyond its ends. Near a corner the side edges win, as
    // they are tested first: on a box from (0, 0) to (4, 2), the point (0.1, 0.1) takes the left
    // edge.
    const bool across = at.y >= s.bottom - r.tolerance && at.y <= s.top + r.tolerance;
    const bool along = at.x >= s.left - r.tolerance && at.x <= s.right + r.tolerance;
    if (across && std::abs(at.x - s.left) <= r.tolerance) return {kind::edge_left, {}};
    if (across && std::abs(at.x - s.right) <= r.tolerance) return {kind::edge_right, {}};
    if (along && std::abs(at.y - s.bottom) <= r.tolerance) return {kind::edge_bottom, {}};
    if (along && std::abs(at.y - s.top) <= r.tolerance) return {kind::edge_top, {}};
    return {};
}

void drag(pref& p, const grab& g, engine::Vec2 at) {
    engine::Object& root = p.object();
    if (g.what == kind::part || g.what == kind::turn) {
        engine::Object* part = root.find_child(g.part);
        const part_fields* f = fields_of(g.part);
        if (!part || !f) return;
        if (g.what == kind::part) {
            // The pointer has no depth, so the part keeps its own z.
            const engine::Vec3 to{hundredths(at.x), hundredths(at.y), part->local_position().z};
            part->set_local_position(to);
            p.*(f->position) = to;
        } else if (f->rotation) {
            const engine::Vec2 d = at - flat(part->local_position());
            // A pointer exactly on the part gives no direction, so the angle stays as it was.
            if (d.sqr_length() == 0) return;
            const float degrees = tenths(std::atan2(d.y, d.x) * engine::kRadToDeg);
            part->set_local_rotation(degrees);
            p.*(f->rotation) = engine::Quat::about_z(degrees);
        }
        return;
    }
    auto* box = root.get<engine::BoxCollider>();
    if (!box) return;
    box_sides s = sides(*box);
    switch (g.what) {
        case kind::edge_left: s.left = std::min(at.x, s.right - kSmallestBox); break;
        case kind::edge_right: s.right = std::max(at.x, s.left + kSmallestBox); break;
        case kind::edge_bottom: s.bottom = std::min(at.y, s.top - kSmallestBox); break;
        case kind::edge_top: s.top = std::max(at.y, s.bottom + kSmallestBox); break;
        case kind::box_centre: {
            // All sides shift by the same amount, so the size stays the same but for rounding.
            const engine::Vec2 move = at - box->offset;
            s = {s.left + move.x, s.right + move.x, s.bottom + move.y, s.top + move.y};
            break;
        }
        default: return;
    }
    set_box(p, *box, s);
}

}  // namespace stage_handles
