#pragma once
// Scene objects: a named node of the tree with a transform, an active flag and components.
#include <cassert>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/base/math.h"
#include "engine/scene/child_list.h"
#include "engine/scene/component.h"
#include "engine/scene/handle.h"

namespace engine {

// A 2D affine transform with a z that adds up along the tree.
struct Affine {
    float a = 1, b = 0, c = 0, d = 1;  // columns (a, b) and (c, d)
    float tx = 0, ty = 0, tz = 0, sz = 1;
    Vec2 apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    Vec2 apply_vector(Vec2 v) const { return {a * v.x + c * v.y, b * v.x + d * v.y}; }
    Affine operator*(const Affine& o) const;
    Affine inverse() const;
};

class Object {
public:
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    Scene& scene() const { return *scene_; }
    ObjRef ref() const { return ObjRef(scene_, id_); }
    ObjectId id() const { return id_; }

    const std::string& name() const { return name_; }
    void set_name(std::string name) { name_ = std::move(name); }
    std::string path() const;  // names from the root down, joined by "/"

    // Tree.
    Object* parent() const;
    const std::vector<ObjRef>& children() const { return children_.items(); }
    Object* child(std::size_t index) const;
    Object* find_child(std::string_view name) const;  // direct child by name
    // Re-parents (nullptr: the scene root). keep_world keeps the world position and rotation.
    void set_parent(Object* parent, bool keep_world = true);

    // Active flag: an inactive object and everything under it is not updated, drawn or simulated.
    bool active_self() const { return active_; }
    bool active() const { return active_in_tree_; }  // in the hierarchy
    void set_active(bool active);
    bool is_template() const { return template_; }

    // Local transform (relative to the parent). Rotation is degrees about z, counter-clockwise.
    Vec3 local_position() const { return local_position_; }
    void set_local_position(Vec3 p) {
        local_position_ = p;
        touch();
    }
    float local_rotation() const { return local_rotation_; }
    void set_local_rotation(float degrees) {
        local_rotation_ = degrees;
        touch();
    }
    Vec3 local_scale() const { return local_scale_; }
    void set_local_scale(Vec3 s) {
        local_scale_ = s;
        touch();
    }

    // World transform, derived from the parents.
    Affine world_transform() const;
    Vec3 position() const;
    void set_position(Vec3 world);
    float rotation() const;  // world degrees
    void set_rotation(float world_degrees);
    Vec3 lossy_scale() const;
    // The world direction of the local x axis, unit length.
    Vec2 facing() const;
    // Turns the object so its x axis points along v taken as a unit vector (zero: no turn).
    void set_facing(Vec3 v);
    // Stamps from one clock shared by all objects, so a later change always reads larger.
    std::uint64_t transform_version() const { return transform_version_; }

    // Components.
    template <class T, class... Args>
    T& add(Args&&... args) {
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *component;
        attach(std::move(component));
        return ref;
    }
    template <class T>
    T* get() const {
        // A final class made from ComponentOf<itself> is known by its type number, without a cast
        // through the hierarchy (this runs for every drawer and body every frame).
        if constexpr (std::is_final_v<T> && std::is_base_of_v<ComponentOf<T>, T>) {
            for (const auto& c : components_)
                if (c->type_id() == T::static_type_id()) return static_cast<T*>(c.get());
        } else {
            for (const auto& c : components_)
                if (auto* t = dynamic_cast<T*>(c.get())) return t;
        }
        return nullptr;
    }
    // First component of the type on this object or its descendants, depth first, self first.
    template <class T>
    T* find_in_children(bool include_inactive = true) const {
        if (auto* t = get<T>()) return t;
        for (const auto& child : children_.items()) {
            Object* o = child.get();
            if (!o || (!include_inactive && !o->active_self())) continue;
            if (auto* t = o->find_in_children<T>(include_inactive)) return t;
        }
        return nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
    Component* component_at(std::size_t slot) const {
        return slot < components_.size() ? components_[slot].get() : nullptr;
    }
    std::size_t slot_of(const Component* c) const;

    // Calls the named operation on the first component that has it; false when none has.
    bool call(std::string_view operation, int argument = 0);
    bool has_operation(std::string_view operation) const;

private:
    friend class Scene;
    friend class PhysicsWorld;
    friend class ChildList;
    Object(Scene* scene, ObjectId id, std::string name) : scene_(scene), id_(id), name_(std::move(name)) {}
    void attach(std::unique_ptr<Component> component);
    void touch();
    // Marks the world transforms of everything under this object as to be worked out again.
    void mark_world_stale();
    // Works out the hierarchy's active flag here and below from the parent's.
    void refresh_active_in_tree();
    // The physics world hears of changes to transforms and active flags where it has components:
    // counts them here and in every ancestor, so objects without any cost it nothing.
    void count_physics(int delta);
    void add_physics_below(int delta);

    Scene* scene_;
    ObjectId id_;
    std::string name_;
    Object* parent_ = nullptr;  // a parent outlives its children, so this never dangles
    ChildList children_;
    std::uint32_t sibling_slot_ = 0;  // place in the parent's (or the scene's root) list
    bool active_ = true;
    bool active_in_tree_ = true;  // this and every ancestor active: read every frame, kept up to date
    bool template_ = false;
    bool dying_ = false;
    Vec3 local_position_{};
    float local_rotation_ = 0;
    Vec3 local_scale_{1, 1, 1};
    std::uint64_t transform_version_ = 0;
    mutable Affine world_;  // the world transform as last worked out, unless stale
    // A stale object's descendants are all stale too, so a change stops at the first stale one
    // and a read never walks up to check the ancestors.
    mutable bool world_stale_ = true;
    // Every descendant is stale: a change here need not walk them (the parts of a moving obstacle
    // nobody reads).
    mutable bool below_stale_ = true;
    std::uint32_t physics_here_ = 0;     // bodies and colliders on this object
    std::uint32_t physics_below_ = 0;    // ... on this object and everything under it
    bool physics_queued_ = false;        // in the physics world's list of changed objects
    std::uint32_t physics_changes_ = 0;  // times queued there: a body sees it changed since its last step
    std::vector<std::unique_ptr<Component>> components_;
};

template <class T>
Ref<T>::Ref(T* component) {
    if (!component) return;
    object_ = component->object_ref();
    slot_ = static_cast<std::uint32_t>(component->object().slot_of(component));
}

template <class T>
T* Ref<T>::get() const {
    Object* o = object_.get();
    if (!o) return nullptr;
    Component* c = o->component_at(slot_);
    // A Ref is only ever made from a T*, and copies keep the component order, so the slot holds a T.
    assert(!c || dynamic_cast<T*>(c));
    return static_cast<T*>(c);
}

}  // namespace engine
