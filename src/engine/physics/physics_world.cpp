#include <algorithm>

#include "engine/physics/physics_impl.h"
#include "engine/scene/object.h"
#include "engine/scene/scene.h"

namespace engine {
namespace {

constexpr int kVelocityIterations = 8;
constexpr int kPositionIterations = 3;

}  // namespace

void place_body(b2Body& body, const Object& object) {
    const Affine m = object.world_transform();
    body.SetTransform(to_box2d({m.tx, m.ty}), object.rotation() * kDegToRad);
}

void follow_object(b2Body& body, const Object& object) {
    const Affine m = object.world_transform();
    const b2Vec2 position = to_box2d({m.tx, m.ty});
    const float angle = object.rotation() * kDegToRad;
    if (position == body.GetPosition() && angle == body.GetAngle()) return;
    body.SetTransform(position, angle);
    wake(body);
}

void wake(b2Body& body) {
    if (body.GetType() != b2_staticBody) body.SetAwake(true);
    // Box2D skips a contact whose bodies both sleep or stand still: a box asleep on a
    // static slab that moves away would hang in the air.
    for (b2ContactEdge* e = body.GetContactList(); e; e = e->next) e->other->SetAwake(true);
}

PhysicsWorld::Impl::Impl(Scene& s, Vec2 gravity) : scene(s), world(to_box2d(gravity)) {
    world.SetContactListener(this);
}

PhysicsWorld::PhysicsWorld(Scene& scene) : impl_(std::make_unique<Impl>(scene, PhysicsSettings{}.gravity)) {}

PhysicsWorld::~PhysicsWorld() = default;

void PhysicsWorld::set_settings(const PhysicsSettings& s) {
    settings_ = s;
    impl_->world.SetGravity(to_box2d(s.gravity));
}

void PhysicsWorld::step(float dt) {
    if (dt <= 0) {
        // Held time: nothing moves and nothing is reported, and this frame's forces lapse.
        for (RigidBody* rb : impl_->bodies) rb->pending_force_ = {};
        return;
    }
    // Forces added from here on (by contact handlers) act in the next frame.
    for (RigidBody* rb : impl_->bodies) {
        rb->frame_force_ = rb->pending_force_;
        rb->pending_force_ = {};
    }
    const int steps = std::max(1, settings_.steps_per_frame);
    for (int i = 0; i < steps; ++i) {
        impl_->take_changes();
        impl_->sync_bodies();
        impl_->sync_colliders();
        impl_->unpark_near_moving_bodies();
        impl_->gather_movers();  // again, with the boxes this step's sync built
        impl_->park_far_colliders();
        impl_->world.Step(dt / static_cast<float>(steps), kVelocityIterations, kPositionIterations);
        impl_->write_back();
        impl_->collect_contacts();
        impl_->collect_still_touches();
        impl_->dispatch_contacts();
    }
}

Object* PhysicsWorld::pick(Vec2 world_point) const {
    Object* best = nullptr;
    float best_z = 0;
    for (const BoxCollider* c : impl_->colliders) {
        if (!c->enabled()) continue;
        Object& o = c->object();
        if (!o.active() || !c->contains(world_point)) continue;
        const float z = o.position().z;
        if (!best || z < best_z) {
            best = &o;
            best_z = z;
        }
    }
    return best;
}

void PhysicsWorld::subtree_changed(Object& root) {
    // Most often the object alone has them (an obstacle moving, its wheels turning under it).
    if (root.physics_below_ == root.physics_here_) {
        if (root.physics_here_) impl_->queue(root);
        return;
    }
    // Only into branches that hold bodies or colliders.
    std::vector<Object*>& stack = impl_->walk;
    stack.assign(1, &root);
    while (!stack.empty()) {
        Object* o = stack.back();
        stack.pop_back();
        if (o->physics_here_) impl_->queue(*o);
        for (const ObjRef& child : o->children_.items())
            if (Object* c = child.get(); c && c->physics_below_) stack.push_back(c);
    }
}

void PhysicsWorld::Impl::queue(Object& o) {
    if (o.physics_queued_) return;
    o.physics_queued_ = true;
    ++o.physics_changes_;
    changed.push_back(o.ref());
}

void PhysicsWorld::Impl::take_changes() {
    pending.clear();
    for (const ObjRef& ref : changed) {
        Object* o = ref.get();
        if (!o) continue;
        o->physics_queued_ = false;
        pending.push_back(o);
    }
    changed.clear();
}

b2World& PhysicsWorld::box2d() { return impl_->world; }

std::size_t PhysicsWorld::body_count() const { return static_cast<std::size_t>(impl_->world.GetBodyCount()); }

}  // namespace engine
