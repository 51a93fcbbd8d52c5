#include "engine/physics/physics_impl.h"
#include "engine/scene/object.h"
#include "engine/scene/scene.h"

namespace engine {
namespace {

// A frozen body is kinematic: it goes where its object goes and nothing pushes it.
b2BodyType box2d_type(const RigidBody& rb) {
    switch (rb.type) {
        case BodyType::fixed: return b2_staticBody;
        case BodyType::kinematic: return b2_kinematicBody;
        case BodyType::dynamic: break;
    }
    return rb.constraints() == Constraints::all_frozen ? b2_kinematicBody : b2_dynamicBody;
}

// Sets the object's world position and rotation from its body, keeping its local z.
void move_object(Object& o, b2Body& body, bool rotate) {
    const Vec2 p = from_box2d(body.GetPosition());
    const float degrees = body.GetAngle() * kRadToDeg;
    const Object* parent = o.parent();
    const float z = o.local_position().z;
    if (!parent) {
        o.set_local_position({p.x, p.y, z});
        if (rotate) o.set_local_rotation(degrees);
        return;
    }
    const Vec2 local = parent->world_transform().inverse().apply(p);
    o.set_local_position({local.x, local.y, z});
    if (rotate) o.set_local_rotation(degrees - parent->rotation());
}

}  // namespace

RigidBody::RigidBody(const RigidBody& other)
    : ComponentOf<RigidBody>(other), BodyDef(other), constraints_(other.constraints_), velocity_(other.velocity_) {}

RigidBody::~RigidBody() = default;

void RigidBody::created() {
    world_ = &scene().physics();
    world_->impl_->attach(*this);
}

void RigidBody::destroyed() {
    if (world_) world_->impl_->detach(*this);
}

Vec2 RigidBody::velocity() const {
    if (constraints_ == Constraints::all_frozen) return {};
    if (!body_ || velocity_exact_) return velocity_;
    return from_box2d(body_->GetLinearVelocity());
}

void RigidBody::set_velocity(Vec2 v) {
    if (type == BodyType::fixed) return;
    velocity_ = v;
    if (!body_ || constraints_ == Constraints::all_frozen) return;
    velocity_exact_ = true;
    body_->SetLinearVelocity(to_box2d(v));
}

float RigidBody::angular_velocity() const { return body_ ? body_->GetAngularVelocity() * kRadToDeg : 0.0f; }

void RigidBody::add_impulse(Vec2 impulse) {
    if (type != BodyType::dynamic || mass <= 0) return;
    // Worked out here rather than by Box2D, whose mass catches up only at the next step.
    const Vec2 change = impulse / mass;
    if (body_ && constraints_ != Constraints::all_frozen) set_velocity(velocity() + change);
    else velocity_ = velocity_ + change;
}

void RigidBody::add_force(Vec2 force) { pending_force_ = pending_force_ + force; }

void RigidBody::set_constraints(Constraints c) {
    const Constraints before = constraints_;
    constraints_ = c;
    if (c == Constraints::all_frozen) {
        velocity_ = {};
        velocity_exact_ = false;
    }
    if (body_ && c != before) world_->impl_->apply_constraints(*this, before);
}

void PhysicsWorld::Impl::attach(RigidBody& rb) {
    Object& o = rb.object();
    b2BodyDef def;
    def.type = box2d_type(rb);
    const Affine m = o.world_transform();
    def.position = to_box2d({m.tx, m.ty});
    def.angle = o.rotation() * kDegToRad;
    def.fixedRotation = rb.constraints_ == Constraints::rotation_frozen;
    def.gravityScale = rb.gravity_scale;
    def.linearDamping = rb.linear_damping;
    def.angularDamping = rb.angular_damping;
    def.enabled = o.active();
    def.userData.pointer = reinterpret_cast<std::uintptr_t>(&rb);
    if (def.type != b2_staticBody && rb.constraints_ != Constraints::all_frozen) {
        def.linearVelocity = to_box2d(rb.velocity_);
        rb.velocity_exact_ = true;
    }
    rb.body_ = world.CreateBody(&def);
    rb.synced_version_ = o.transform_version();
    rb.slot_ = bodies.size();
    bodies.push_back(&rb);
    apply_mass(rb);
    // A collider that came first stands on a static body of its own: move it onto this one.
    for (const auto& component : o.components())
        if (auto* c = dynamic_cast<BoxCollider*>(component.get())) c->dirty_ = true;
    o.count_physics(1);
    queue(o);
}

void PhysicsWorld::Impl::detach(RigidBody& rb) {
    if (!rb.body_) return;
    // Box2D takes the fixtures with the body; the colliders must not keep them.
    for (const auto& component : rb.object().components())
        if (auto* c = dynamic_cast<BoxCollider*>(component.get());
            c && c->fixture_ && c->fixture_->GetBody() == rb.body_) {
            c->fixture_ = nullptr;
            c->dirty_ = true;
        }
    world.DestroyBody(rb.body_);
    rb.body_ = nullptr;
    bodies[rb.slot_] = bodies.back();
    bodies[rb.slot_]->slot_ = rb.slot_;
    bodies.pop_back();
    rb.object().count_physics(-1);
    queue(rb.object());
}

void PhysicsWorld::Impl::apply_mass(RigidBody& rb) {
    rb.applied_mass_ = rb.mass;
    // The box of the first collider on this body gives the centre and the inertia; a body
    // without one turns like a box one world unit across.
    b2MassData data;
    data.mass = rb.mass > 0 ? rb.mass : 1.0f;
    data.center = b2Vec2_zero;
    b2Vec2 extent = to_box2d({1, 1});
    for (const auto& component : rb.object().components())
        if (auto* c = dynamic_cast<BoxCollider*>(component.get());
            c && c->fixture_ && c->fixture_->GetBody() == rb.body_) {
            data.center = to_box2d(c->built_.offset);
            extent = to_box2d(c->built_.size);
            break;
        }
    data.I = data.mass * (b2Dot(extent, extent) / 12.0f + b2Dot(data.center, data.center));
    rb.body_->SetMassData(&data);  // ignored unless dynamic; SetType resets it, so it comes again
}

void PhysicsWorld::Impl::apply_constraints(RigidBody& rb, Constraints before) {
    b2Body& body = *rb.body_;
    const bool fixed_rotation = rb.constraints_ == Constraints::rotation_frozen;
    if (body.IsFixedRotation() != fixed_rotation) body.SetFixedRotation(fixed_rotation);
    const b2BodyType want = box2d_type(rb);
    if (body.GetType() != want) {
        set_type(rb, want);
        if (before == Constraints::all_frozen) {
            // Unfrozen where its object is now, with what the impulses while frozen gave it.
            place_body(body, rb.object());
            rb.synced_version_ = rb.object().transform_version();
            body.SetLinearVelocity(to_box2d(rb.velocity_));
            rb.velocity_exact_ = true;
        }
    }
    if (rb.constraints_ == Constraints::all_frozen) {
        body.SetLinearVelocity(b2Vec2_zero);
        body.SetAngularVelocity(0);
    }
    apply_mass(rb);
}

void PhysicsWorld::Impl::sync_bodies() {
    for (RigidBody* rb : bodies) {
        b2Body& body = *rb->body_;
        Object& o = rb->object();
        rb->velocity_exact_ = false;  // from this step on, Box2D has the velocity
        Vec2 force = rb->frame_force_;
        // Whether its object is active, and where it is, only change when it was told of.
        const bool changed = o.physics_changes_ != rb->seen_changes_;
        rb->seen_changes_ = o.physics_changes_;
        if (changed && body.IsEnabled() != o.active()) body.SetEnabled(!body.IsEnabled());
        if (!body.IsEnabled()) continue;

        const b2BodyType want = box2d_type(*rb);
        bool follow = changed;
        if (body.GetType() != want) {
            set_type(*rb, want);
            apply_mass(*rb);
            follow = true;
        } else if (rb->mass != rb->applied_mass_) {
            apply_mass(*rb);
        }
        if (body.GetGravityScale() != rb->gravity_scale) body.SetGravityScale(rb->gravity_scale);
        if (body.GetLinearDamping() != rb->linear_damping) body.SetLinearDamping(rb->linear_damping);
        if (body.GetAngularDamping() != rb->angular_damping) body.SetAngularDamping(rb->angular_damping);

        if (want != b2_dynamicBody) {
            if (follow) follow_object(body, o);
            if (rb->constraints_ == Constraints::all_frozen) {
                body.SetLinearVelocity(b2Vec2_zero);
                body.SetAngularVelocity(0);
            }
        } else {
            if (o.transform_version() != rb->synced_version_) {
                place_body(body, o);
                body.SetAwake(true);
            }
            if (rb->air_drag > 0) {
                const Vec2 v = from_box2d(body.GetLinearVelocity());
                force = force - v * (rb->air_drag * rb->mass * v.length());
            }
            if (force.x != 0 || force.y != 0) body.ApplyForceToCenter(to_box2d(force), true);
        }
        rb->synced_version_ = o.transform_version();
    }
}

void PhysicsWorld::Impl::write_back() {
    for (RigidBody* rb : bodies) {
        b2Body& body = *rb->body_;
        // A body that slept through the step has not moved; one that fell asleep in it has.
        const bool awake = body.IsAwake();
        if (!body.IsEnabled() || (!awake && !rb->was_awake_)) continue;
        rb->was_awake_ = awake;
        const b2BodyType t = body.GetType();
        if (t == b2_staticBody || rb->constraints_ == Constraints::all_frozen) continue;
        if (t == b2_kinematicBody && body.GetLinearVelocity() == b2Vec2_zero && body.GetAngularVelocity() == 0)
            continue;
        Object& o = rb->object();
        move_object(o, body, !body.IsFixedRotation());
        rb->synced_version_ = o.transform_version();
    }
}

}  // namespace engine
