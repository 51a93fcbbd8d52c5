#pragma once
// The inside of PhysicsWorld, shared by its source files. Not for game code.
#include <box2d/box2d.h>

#include <cstdint>
#include <vector>

#include "engine/base/portable.h"
#include "engine/physics/physics.h"
#include "engine/scene/handle.h"

namespace engine {

inline b2Vec2 to_box2d(Vec2 v) { return {v.x / PhysicsWorld::kWorldPerMeter, v.y / PhysicsWorld::kWorldPerMeter}; }
inline Vec2 from_box2d(b2Vec2 v) { return {v.x * PhysicsWorld::kWorldPerMeter, v.y * PhysicsWorld::kWorldPerMeter}; }

enum class ContactKind { begin, stay, trigger };

// A pair of colliders touching now, from Box2D's BeginContact to its EndContact.
struct Touch {
    b2Contact* contact;
    ObjectId a, b;
    bool sensor;
    bool fresh;  // began in this step: not reported yet
};

// A trigger overlap between two bodies that do not move by physics (a frozen or kinematic body
// and a static or kinematic one): Box2D makes contacts only where a dynamic body takes part, so
// the bridge looks for these itself. The pair is ordered by object id.
struct StillTouch {
    const BoxCollider* a;
    const BoxCollider* b;
    ObjectId a_id, b_id;
    friend bool operator==(const StillTouch&, const StillTouch&) = default;
};

// What the step reports, copied out so that handlers may end contacts while it goes out.
struct ContactEvent {
    ObjectId a, b;
    ContactKind kind;
};

// Also Box2D's contact listener: inside Step it only keeps the list of touching pairs up to
// date; the events go out after Step, from that list (Box2D's own contact list holds every
// pair whose boxes are near, and walking it costs more than the rest of the bridge).
struct PhysicsWorld::Impl final : b2ContactListener {
    explicit Impl(Scene& s, Vec2 gravity);

    void BeginContact(b2Contact* contact) override;
    void EndContact(b2Contact* contact) override;

    // Objects with bodies or colliders whose transform or active flag changed.
    void queue(Object& o);
    void take_changes();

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

    // Parking: static colliders far from moving bodies (physics_parking.cpp).
    void update_standing(BoxCollider& c);
    void unpark(BoxCollider& c);
    void unpark_near_moving_bodies();
    // The boxes of every body that can move, for this step's parking decisions: there are few
    // of them, and far more static colliders than that may crowd around one box.
    void gather_movers();
    // Some of the boxes lies within `margin` of the box.
    static bool near_any(const std::vector<b2AABB>& boxes, const b2AABB& box, float margin);
    // The collider's object moved while it was parked: it stays parked, moved along, unless that
    // brought it near a sleeping body that moves (one awake finds it in unpark_near_moving_bodies,
    // later in the step). False when it has to be unparked.
    bool move_parked(BoxCollider& c);
    void file_parked(BoxCollider& c, const b2AABB& box);
    void unfile_parked(BoxCollider& c);
    void park_far_colliders();
    static b2AABB parked_box(const BoxCollider& c);

    // Contacts.
    void collect_contacts();
    void dispatch_contacts();
    // Before a body stops being dynamic: its trigger overlaps go on as still touches, not anew.
    void set_type(RigidBody& rb, b2BodyType type);
    // After the step: the still touches now, with an event for each that began.
    void collect_still_touches();
    bool touching_still(const StillTouch& t) const;

    Scene& scene;
    b2World world;
    std::vector<RigidBody*> bodies;
    std::vector<BoxCollider*> colliders;
    std::vector<ObjRef> changed;         // queued since the last step; some may be gone
    std::vector<Object*> pending;        // the live ones of them, for this step's sync
    std::vector<Object*> walk;           // scratch for walking a changed subtree
    std::vector<BoxCollider*> standing;  // static colliders on bodies of their own: may be parked
    std::size_t park_cursor = 0;
    std::vector<b2AABB> movers;  // this step's boxes of the bodies that move (see gather_movers)
    // Those of them asleep: a parked collider may drift up to one, which will not come looking.
    std::vector<b2AABB> sleeping_movers;
    // Parked colliders by their boxes grown a little (see kFiling), so that those near a body
    // that moves are found without looking at the others.
    b2DynamicTree parked_tree;
    std::vector<BoxCollider*> unparking;  // scratch for unpark_near_moving_bodies
    std::vector<Touch> touching;
    // Where each touching contact is in `touching`; pooled so that steady steps allocate nothing.
    portable::pooled_unordered_map<b2Contact*, std::uint32_t> touch_index;
    std::vector<ContactEvent> events;
    std::vector<StillTouch> still;        // as found after the last step
    std::vector<StillTouch> still_found;  // scratch for the next list
};

// The body's transform in Box2D for the object's world transform.
void place_body(b2Body& body, const Object& object);
// Moves the body to its object unless it is already there (a static or kinematic body that
// follows the scene: most of them stand still, and a move costs a broad-phase update).
void follow_object(b2Body& body, const Object& object);
// Wakes the body and what touches it, after it changed under them.
void wake(b2Body& body);

}  // namespace engine
