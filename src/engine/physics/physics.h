#pragma once
// The physics bridge over Box2D 2.4: bodies and box colliders as components, in world units.
// Box2D moves a body at most 2 of its length units per step, so the world is simulated at a
// scale (PhysicsWorld::kWorldPerMeter world units per Box2D metre); game code never sees it.
#include <cstddef>
#include <cstdint>
#include <memory>

#include "engine/base/math.h"
#include "engine/scene/component.h"

class b2Body;
class b2Fixture;
class b2World;

namespace engine {

enum class BodyType { dynamic, kinematic, fixed };
// all_frozen: no motion and no rotation; the body follows its object (and so its parent).
enum class Constraints { none, rotation_frozen, all_frozen };

class PhysicsWorld;

// What a body is made with, as a template sets it: a copy of the template takes it whole (as
// Box2D's b2BodyDef is handed over), so that a setting added here cannot be left out of copies.
struct BodyDef {
    BodyType type = BodyType::dynamic;
    float mass = 1;
    float gravity_scale = 1;
    float linear_damping = 0;
    // Air resistance growing with the square of the speed: a deceleration of air_drag x speed²
    // (world units), so it holds a fast body back far more than a slow one.
    float air_drag = 0;
    float angular_damping = 0.05f;

    friend bool operator==(const BodyDef&, const BodyDef&) = default;
};

class RigidBody final : public ComponentOf<RigidBody>, public BodyDef {
public:
    RigidBody() = default;
    RigidBody(const RigidBody& other);  // a copy gets its own Box2D body
    RigidBody& operator=(const RigidBody&) = delete;
    ~RigidBody() override;

    Vec2 velocity() const;  // world units per second; zero while all frozen
    void set_velocity(Vec2 v);
    float angular_velocity() const;  // degrees per second
    void add_impulse(Vec2 impulse);  // changes the velocity at once by impulse / mass
    void add_force(Vec2 force);      // acts over the physics steps of this frame
    Constraints constraints() const { return constraints_; }
    void set_constraints(Constraints c);  // all_frozen also zeroes the velocity at once

    void created() override;
    void destroyed() override;

private:
    friend class PhysicsWorld;
    Constraints constraints_ = Constraints::none;
    // While frozen: the velocity to launch with, so an impulse just before unfreezing counts.
    // Otherwise, when velocity_exact_: what game code set since the last step, read back as
    // given (Box2D holds it divided by the scale, which may round a tiny speed to zero).
    Vec2 velocity_;
    bool velocity_exact_ = false;
    Vec2 pending_force_;
    Vec2 frame_force_;  // what pending_force_ held when this frame's steps began
    b2Body* body_ = nullptr;
    PhysicsWorld* world_ = nullptr;
    std::size_t slot_ = 0;              // place in the world's list of bodies
    std::uint64_t synced_version_ = 0;  // the object's transform version Box2D last agreed with
    float applied_mass_ = 0;            // the mass last handed to Box2D
    // Its object's count of queued changes as of the last step; one less, so the first step
    // takes it as changed.
    std::uint32_t seen_changes_ = static_cast<std::uint32_t>(-1);
    bool was_awake_ = true;  // awake after the previous step, so its last move is written
};

// What a box collider is made with, as a template sets it, copied whole like BodyDef. Read when
// the collider is made and whenever its object changes; once the collider is in play, change
// the size with set_size() so that the next step sees it.
struct ColliderDef {
    Vec2 size{1, 1};       // local units, scaled by the object's world scale
    Vec2 offset;           // local units
    bool trigger = false;  // a trigger zone: reports trigger_enter, never pushes
    float friction = 0.4f;
    float restitution = 0;
    // Impacts slower than this do not bounce, in world units per second; of two colliders the
    // lower counts. Box2D's own 1 metre per second would be 20 here: a hero landing at 15
    // would stop dead instead of bouncing.
    float bounce_threshold = 2;

    friend bool operator==(const ColliderDef&, const ColliderDef&) = default;
};

class BoxCollider final : public ComponentOf<BoxCollider>, public ColliderDef {
public:
    BoxCollider() = default;
    BoxCollider(const BoxCollider& other);
    BoxCollider& operator=(const BoxCollider&) = delete;
    ~BoxCollider() override;

    bool enabled() const { return enabled_; }
    void set_enabled(bool e);
    void set_size(Vec2 s);  // takes effect at the next physics step
    // The collider's box in world space contains the point.
    bool contains(Vec2 world_point) const;
    // Box2D has let go of it for now, because nothing that moves is near (see physics_parking.cpp):
    // removing it then changes nothing in the simulation.
    bool parked() const { return parked_; }

    void created() override;
    void destroyed() override;

private:
    friend class PhysicsWorld;
    // The box as Box2D was given it, its size and offset in world units; a difference means a
    // rebuild.
    using Shape = ColliderDef;
    Shape world_shape() const;

    bool enabled_ = true;
    bool dirty_ = true;  // shape must be rebuilt (new, re-enabled, or its body changed)
    Shape built_;
    b2Fixture* fixture_ = nullptr;
    b2Body* own_body_ = nullptr;  // a static body when the object has no RigidBody
    PhysicsWorld* world_ = nullptr;
    std::size_t slot_ = 0;  // place in the world's list of colliders
    // Static colliders far from anything that moves have their Box2D body taken away (Box2D
    // walks every body at every step) until something comes near again: see physics_parking.cpp.
    static constexpr std::size_t kNotListed = static_cast<std::size_t>(-1);
    std::size_t standing_slot_ = kNotListed;  // place in the world's list of parkable colliders
    bool parked_ = false;
    float parked_box_[4] = {};  // lower x, lower y, upper x, upper y in Box2D metres, while parked
    static constexpr std::int32_t kNoProxy = -1;
    std::int32_t parked_proxy_ = kNoProxy;  // its entry in the world's tree of parked colliders
    float parked_at_[3] = {};               // where its body stood then: x, y in Box2D metres, angle in radians
};

struct PhysicsSettings {
    Vec2 gravity{0, -30};  // world units per second squared
    // Box2D steps a frame is cut into. Contacts are reported after each, so a short touch is seen
    // in more steps; a frame's continuous forces act in all of them.
    int steps_per_frame = 1;
};

// Owned by the scene. step() syncs scene transforms into Box2D, steps, writes positions back and
// dispatches contact and trigger events to components after the step, never from inside it.
class PhysicsWorld {
public:
    static constexpr float kWorldPerMeter = 20.0f;

    explicit PhysicsWorld(class Scene& scene);
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    void set_settings(const PhysicsSettings& s);
    const PhysicsSettings& settings() const { return settings_; }
    void step(float dt);
    // The nearest (smallest z) enabled collider of an active object under the world point.
    Object* pick(Vec2 world_point) const;
    b2World& box2d();
    std::size_t body_count() const;

private:
    friend class Object;
    friend class RigidBody;
    friend class BoxCollider;
    // The transform or active flag of `root` changed: its bodies and colliders, and those under
    // it, are brought up to date at the next step. Nothing else is looked at then.
    void subtree_changed(Object& root);
    struct Impl;
    std::unique_ptr<Impl> impl_;
    PhysicsSettings settings_;
};

}  // namespace engine
