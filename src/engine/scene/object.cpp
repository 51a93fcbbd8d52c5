/*
 * Keeps each object's place in the tree, its transform and its components, with state that is
 * costly to derive held in caches. Setters store local values and end in touch(), which marks
 * cached world transforms stale downwards; world_transform() works them out again, ancestors
 * first, on the next read. Active flags, by contrast, are pushed down at once, and physics counts
 * are pushed up to the ancestors. set_parent() has to keep all of these in step when a subtree
 * moves.
 */
#include "engine/scene/object.h"

#include <cmath>

#include "engine/scene/scene.h"

namespace engine {

// The right-hand transform applies first, so parent * local gives world. Depth only scales and
// adds: parent tz 10, sz 2 and local tz 3 give 16.
Affine Affine::operator*(const Affine& o) const {
    Affine r;
    r.a = a * o.a + c * o.b;
    r.b = b * o.a + d * o.b;
    r.c = a * o.c + c * o.d;
    r.d = b * o.c + d * o.d;
    r.tx = a * o.tx + c * o.ty + tx;
    r.ty = b * o.tx + d * o.ty + ty;
    r.tz = tz + sz * o.tz;
    r.sz = sz * o.sz;
    return r;
}

Affine Affine::inverse() const {
    Affine r;
    const float det = a * d - b * c;
    // A zero determinant gives an all-zero matrix instead of a division by zero, so every point
    // then maps to the origin.
    const float inv = det != 0 ? 1.0f / det : 0.0f;
    r.a = d * inv;
    r.b = -b * inv;
    r.c = -c * inv;
    r.d = a * inv;
    r.tx = -(r.a * tx + r.c * ty);
    r.ty = -(r.b * tx + r.d * ty);
    r.sz = sz != 0 ? 1.0f / sz : 0.0f;
    r.tz = -tz * r.sz;
    return r;
}

namespace {

Affine local_affine(Vec3 p, float degrees, Vec3 s) {
    // Most objects are not turned: no trigonometry for them.
    const float rad = degrees * kDegToRad;
    const float cs = degrees == 0 ? 1.0f : std::cos(rad), sn = degrees == 0 ? 0.0f : std::sin(rad);
    Affine m;
    m.a = cs * s.x;
    m.b = sn * s.x;
    m.c = -sn * s.y;
    m.d = cs * s.y;
    m.tx = p.x;
    m.ty = p.y;
    m.tz = p.z;
    m.sz = s.z;
    return m;
}

}  // namespace

void Object::touch() {
    static std::uint64_t clock = 0;
    transform_version_ = ++clock;
    if (!world_stale_) {
        world_stale_ = true;
        if (!below_stale_) mark_world_stale();
    }
    if (physics_below_) scene_->physics().subtree_changed(*this);
}

void Object::mark_world_stale() {
    std::vector<Object*>& stack = scene_->object_walk_;
    stack.assign(1, this);
    while (!stack.empty()) {
        Object* o = stack.back();
        stack.pop_back();
        o->world_stale_ = true;
        // A set below_stale_ promises that the whole subtree is stale, so the walk can stop here;
        // world_transform() clears it on the parent when a child is worked out.
        if (o->below_stale_) continue;
        o->below_stale_ = true;
        for (const ObjRef& child : o->children_.items())
            if (Object* c = child.get(); c && !c->world_stale_) stack.push_back(c);
    }
}

void Object::refresh_active_in_tree() {
    const auto wanted = [](const Object& o) { return o.active_ && (!o.parent_ || o.parent_->active_in_tree_); };
    if (active_in_tree_ == wanted(*this)) return;
    // Only the objects whose flag flips are visited: below an object switched off on its own
    // nothing changes.
    std::vector<Object*>& stack = scene_->object_walk_;
    stack.assign(1, this);
    while (!stack.empty()) {
        Object* o = stack.back();
        stack.pop_back();
        // The flag is flipped before the children are tested, since wanted() reads the parent's
        // new value. A child that is switched off itself already has false and keeps it, so its
        // subtree is skipped.
        o->active_in_tree_ = !o->active_in_tree_;
        for (const ObjRef& child : o->children_.items())
            if (Object* c = child.get(); c && c->active_in_tree_ != wanted(*c)) stack.push_back(c);
    }
}

void Object::set_active(bool active) {
    if (active_ == active) return;
    active_ = active;
    refresh_active_in_tree();
    if (active) scene_->activated_.push_back(ref());
    if (physics_below_) scene_->physics().subtree_changed(*this);
}

void Object::count_physics(int delta) {
    physics_here_ = static_cast<std::uint32_t>(static_cast<int>(physics_here_) + delta);
    add_physics_below(delta);
}

void Object::add_physics_below(int delta) {
    for (Object* o = this; o; o = o->parent_)
        o->physics_below_ = static_cast<std::uint32_t>(static_cast<int>(o->physics_below_) + delta);
}

std::string Object::path() const {
    std::string p = name_;
    for (Object* o = parent(); o; o = o->parent()) p = o->name() + "/" + p;
    return p;
}

Object* Object::parent() const { return parent_; }

Object* Object::child(std::size_t index) const {
    const auto& items = children_.items();
    return index < items.size() ? items[index].get() : nullptr;
}

Object* Object::find_child(std::string_view name) const {
    for (const auto& c : children_.items())
        if (Object* o = c.get(); o && o->name() == name) return o;
    return nullptr;
}

void Object::set_parent(Object* new_parent, bool keep_world) {
    if (new_parent == parent()) return;
    for (Object* p = new_parent; p; p = p->parent())
        if (p == this) return;  // would make a loop
    // Taken before the links change, because both are derived from the old parents. Reading the
    // transform also clears world_stale_, so the touch() at the end is sure to mark the subtree.
    const Affine world = world_transform();
    const float world_rot = rotation();
    (parent() ? parent()->children_ : scene_->roots_).remove(*this);
    const int physics = static_cast<int>(physics_below_);
    // The subtree's count leaves the old ancestors while parent_ still points at them, and joins
    // the new ones after the switch.
    if (parent_ && physics) parent_->add_physics_below(-physics);
    parent_ = new_parent;
    if (parent_ && physics) parent_->add_physics_below(physics);
    (new_parent ? new_parent->children_ : scene_->roots_).push_back(*this);
    refresh_active_in_tree();
    scene_->activated_.push_back(ref());  // under an active parent now, maybe
    if (keep_world) {
        const Affine parent_world = new_parent ? new_parent->world_transform() : Affine{};
        const Affine local = parent_world.inverse() * world;
        local_position_ = {local.tx, local.ty, local.tz};
        const float parent_rot = new_parent ? new_parent->rotation() : 0.0f;
        local_rotation_ = world_rot - parent_rot;
        const Vec3 parent_scale = new_parent ? new_parent->lossy_scale() : Vec3{1, 1, 1};
        // Column lengths carry no sign, so the local scale keeps the sign it had. A world length
        // of 6 under a parent scale of 2 gives 3, or -3 if the local scale was negative.
        const Vec3 world_scale = Vec3{std::hypot(world.a, world.b), std::hypot(world.c, world.d), world.sz};
        auto div = [](float v, float by) { return by != 0 ? v / by : v; };
        local_scale_ = {std::copysign(div(world_scale.x, std::fabs(parent_scale.x)), local_scale_.x),
                        std::copysign(div(world_scale.y, std::fabs(parent_scale.y)), local_scale_.y),
                        div(world_scale.z, parent_scale.z)};
    }
    touch();
}

Affine Object::world_transform() const {
    // Kept until this object or an ancestor changes.
    if (!world_stale_) return world_;
    const Affine local = local_affine(local_position_, local_rotation_, local_scale_);
    const Object* p = parent();
    // Recursion brings the ancestors up to date first and ends at the nearest fresh one. The
    // parent now has a fresh descendant, so its below_stale_ must be cleared or a later change
    // would not reach this object.
    world_ = p ? p->world_transform() * local : local;
    if (p) p->below_stale_ = false;
    world_stale_ = false;
    return world_;
}

Vec3 Object::position() const {
    const Affine m = world_transform();
    return {m.tx, m.ty, m.tz};
}

void Object::set_position(Vec3 world) {
    const Object* p = parent();
    if (!p) {
        set_local_position(world);
        return;
    }
    const Affine inv = p->world_transform().inverse();
    const Vec2 local = inv.apply({world.x, world.y});
    // z has its own inverse: under a parent at z 10 with z scale 2, world z 14 becomes -5 + 0.5 *
    // 14 = 2.
    set_local_position({local.x, local.y, inv.tz + inv.sz * world.z});
}

float Object::rotation() const {
    float r = local_rotation_;
    for (const Object* o = parent(); o; o = o->parent()) r += o->local_rotation_;
    return r;
}

void Object::set_rotation(float world_degrees) {
    const Object* p = parent();
    set_local_rotation(world_degrees - (p ? p->rotation() : 0.0f));
}

Vec3 Object::lossy_scale() const {
    Vec3 s = local_scale_;
    for (const Object* o = parent(); o; o = o->parent()) {
        s.x *= o->local_scale_.x;
        s.y *= o->local_scale_.y;
        s.z *= o->local_scale_.z;
    }
    return s;
}

Vec2 Object::facing() const {
    const float rad = rotation() * kDegToRad;
    return {std::cos(rad), std::sin(rad)};
}

void Object::set_facing(Vec3 v) {
    if (v.x == 0 && v.y == 0) return;
    set_rotation(std::atan2(v.y, v.x) * kRadToDeg);
}

std::size_t Object::slot_of(const Component* c) const {
    for (std::size_t i = 0; i < components_.size(); ++i)
        if (components_[i].get() == c) return i;
    // Not found gives the size, a slot for which component_at() returns null.
    return components_.size();
}

bool Object::call(std::string_view operation, int argument) {
    // A snapshot: the operation may add components to this object.
    const std::size_t n = components_.size();
    for (std::size_t i = 0; i < n && i < components_.size(); ++i)
        if (components_[i]->call(operation, argument)) return true;
    return false;
}

bool Object::has_operation(std::string_view operation) const {
    for (const auto& c : components_)
        if (c->has_operation(operation)) return true;
    return false;
}

void Object::attach(std::unique_ptr<Component> component) {
    component->object_ = this;
    Component& c = *component;
    components_.push_back(std::move(component));
    // The component is linked and in the list before created() runs, so the hook can use object()
    // and look up its siblings. A template's components are neither registered nor told;
    // instantiate() does both for their copies.
    if (!template_) {
        scene_->register_component(c);
        c.created();
    }
}

}  // namespace engine
