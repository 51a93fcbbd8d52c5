#pragma once
// The inside of PhysicsWorld, shared by its source files. Not for game code.
#include <box2d/box2d.h>

#include <vector>

#include "engine/handle.h"
#include "engine/physics.h"

namespace engine {

inline b2Vec2 to_box2d(Vec2 v) {
    return {v.x / PhysicsWorld::kWorldPerMeter, v.y / PhysicsWorld::kWorldPerMeter};
}
inline Vec2 from_box2d(b2Vec2 v) {
    return {v.x * PhysicsWorld::kWorldPerMeter, v.y * PhysicsWorld::kWorldPerMeter};
}

enum class ContactKind { begin, stay, trigger };

// A touching pair found after the step, delivered once the walk over Box2D's lists is over.
struct ContactEvent {
    ObjectId a, b;
    ContactKind kind;
};

// Also Box2D's contact listener: it only notes which contacts began touching inside Step;
// the events go out after Step, from the contact list.
struct PhysicsWorld::Impl final : b2ContactListener {
    explicit Impl(Scene& s, Vec2 gravity);

    void BeginContact(b2Contact* contact) override;
    void EndContact(b2Contact* contact) override;

    // Bodies.
    void attach(RigidBody& rb);
    void detach(RigidBody& rb);
    void apply_mass(RigidBody& rb);
    void apply_constraints(RigidBody& rb, Constraints before);
    void sync_bodies();
    void write_back();

    // Colliders.
    void attach(BoxCollider& c);
    void detach(BoxCollider& c);
    void drop_fixture(BoxCollider& c);
    void rebuild(BoxCollider& c, const BoxCollider::Shape& shape);
    void sync_colliders();

    // Contacts.
    void collect_contacts();
    void dispatch_contacts();

    Scene& scene;
    b2World world;
    std::vector<RigidBody*> bodies;
    std::vector<BoxCollider*> colliders;
    std::vector<b2Contact*> began;  // began touching during this Step
    std::vector<ContactEvent> events;
};

// The body's transform in Box2D for the object's world transform.
void place_body(b2Body& body, const Object& object);
// Moves the body to its object unless it is already there (a static or kinematic body that
// follows the scene: most of them stand still, and a move costs a broad-phase update).
void follow_object(b2Body& body, const Object& object);
// Wakes the body and what touches it, after it changed under them.
void wake(b2Body& body);

}  // namespace engine
