/*
 * Gives each box collider its Box2D fixture and keeps the two in step. Setters and attach only
 * queue the object; sync_colliders later goes through the queued objects and rebuilds fixtures
 * that are dirty or whose world shape differs from the one last built. The fixture sits on the
 * object's RigidBody body where there is one, otherwise on a static body the collider owns.
 */
#include <algorithm>
#include <cmath>

#include "engine/physics/physics_impl.h"
#include "engine/scene/object.h"
#include "engine/scene/scene.h"

namespace engine {
namespace {

// Box2D pads every polygon with a skin of b2_polygonRadius; at our scale that is a fifth of a
// world unit, so the core is made smaller by it and the padded box is the collider's size.
float skinned(float half_extent) { return std::max(half_extent - b2_polygonRadius, b2_linearSlop); }

}  // namespace

// Box2D pointers, slot and world keep their defaults, so a copy has no fixture of its own until
// created() attaches it and a later sync builds one.
BoxCollider::BoxCollider(const BoxCollider& other)
    : ComponentOf<BoxCollider>(other), ColliderDef(other), enabled_(other.enabled_) {}

BoxCollider::~BoxCollider() = default;

void BoxCollider::created() {
    world_ = &scene().physics();
    world_->impl_->attach(*this);
}

void BoxCollider::destroyed() {
    if (world_) world_->impl_->detach(*this);
}

// The dirty flag is needed because switching on again leaves the shape equal to built_, which
// alone would cause no rebuild.
void BoxCollider::set_enabled(bool e) {
    if (enabled_ == e) return;
    enabled_ = e;
    dirty_ = true;
    if (world_) world_->impl_->queue(object());
    // At once, so that no contact of this step is reported for it any more.
    if (!e && world_) world_->impl_->drop_fixture(*this);
}

// No dirty flag here: the sync sees that the new shape differs from built_.
void BoxCollider::set_size(Vec2 s) {
    size = s;
    if (world_) world_->impl_->queue(object());
}

// Tests in local space, which takes care of rotation and scale. With size.x 4 and offset.x 1,
// local x from -1 to 3 is inside.
bool BoxCollider::contains(Vec2 world_point) const {
    const Affine m = object().world_transform();
    if (m.a * m.d - m.b * m.c == 0) return false;  // squashed flat: no area
    const Vec2 local = m.inverse().apply(world_point) - offset;
    return std::fabs(local.x) <= std::fabs(size.x) * 0.5f && std::fabs(local.y) <= std::fabs(size.y) * 0.5f;
}

// Size loses its sign but offset keeps it, so a mirrored object has its box on the other side:
// scale -2, size 3 and offset 1 give size 6 and offset -2.
BoxCollider::Shape BoxCollider::world_shape() const {
    const Vec3 s = object().lossy_scale();
    Shape shape = *this;
    shape.size = {std::fabs(size.x * s.x), std::fabs(size.y * s.y)};
    shape.offset = {offset.x * s.x, offset.y * s.y};
    return shape;
}

void PhysicsWorld::Impl::attach(BoxCollider& c) {
    c.slot_ = colliders.size();
    c.dirty_ = true;
    colliders.push_back(&c);
    c.object().count_physics(1);
    queue(c.object());
}

void PhysicsWorld::Impl::detach(BoxCollider& c) {
    unpark(c);
    drop_fixture(c);
    if (c.own_body_) world.DestroyBody(c.own_body_);
    c.own_body_ = nullptr;
    update_standing(c);
    // The last collider fills the gap and takes over the slot, so removal needs no search but list
    // order is not kept. Removing slot 1 of 4 moves slot 3 into it.
    colliders[c.slot_] = colliders.back();
    colliders[c.slot_]->slot_ = c.slot_;
    colliders.pop_back();
    c.object().count_physics(-1);
    c.world_ = nullptr;
}

void PhysicsWorld::Impl::drop_fixture(BoxCollider& c) {
    if (!c.fixture_) return;
    b2Body* body = c.fixture_->GetBody();
    body->DestroyFixture(c.fixture_);  // resets the mass data of the body
    c.fixture_ = nullptr;
    if (auto* rb = reinterpret_cast<RigidBody*>(body->GetUserData().pointer)) apply_mass(*rb);
}

void PhysicsWorld::Impl::rebuild(BoxCollider& c, const BoxCollider::Shape& shape) {
    c.dirty_ = false;
    drop_fixture(c);
    Object& o = c.object();
    RigidBody* rb = o.get<RigidBody>();
    b2Body* target = rb ? rb->body_ : nullptr;
    // An own body can be left from before the object had a RigidBody body.
    if (target && c.own_body_) {
        world.DestroyBody(c.own_body_);
        c.own_body_ = nullptr;
    }
    if (!target) {
        if (!c.own_body_) {
            b2BodyDef def;
            def.type = b2_staticBody;
            def.enabled = o.active();
            c.own_body_ = world.CreateBody(&def);
            place_body(*c.own_body_, o);
        }
        target = c.own_body_;
    }
    // Noted even for a disabled collider, so that it is not rebuilt at every sync.
    c.built_ = shape;
    if (!c.enabled_) return;

    b2PolygonShape box;
    const b2Vec2 half = to_box2d(shape.size * 0.5f);
    // A half width of 0.25 m is built as 0.24 m, and the skin of 0.01 m brings it back; the lower
    // limit in skinned() keeps tiny boxes from reaching zero or below.
    box.SetAsBox(skinned(half.x), skinned(half.y), to_box2d(shape.offset), 0);
    b2FixtureDef def;
    def.shape = &box;
    def.friction = shape.friction;
    def.restitution = shape.restitution;
    def.restitutionThreshold = shape.bounce_threshold / PhysicsWorld::kWorldPerMeter;
    def.isSensor = shape.trigger;
    def.density = 0;  // the body's mass comes from RigidBody::mass, not from the box
    // Contact code turns this pointer back into the collider, so the fixture must go before the
    // collider does, as detach ensures.
    def.userData.pointer = reinterpret_cast<std::uintptr_t>(&c);
    c.fixture_ = target->CreateFixture(&def);
    if (rb && rb->body_) apply_mass(*rb);
}

void PhysicsWorld::Impl::sync_colliders() {
    gather_movers();
    // Only colliders whose object changed: the ground left behind costs nothing.
    for (Object* o : pending) {
        for (const auto& component : o->components()) {
            if (component->type_id() != BoxCollider::static_type_id()) continue;
            auto* c = static_cast<BoxCollider*>(component.get());
            const BoxCollider::Shape shape = c->world_shape();
            // A collider stays parked only if nothing but its place changed; move_parked runs
            // last, once the other tests have passed.
            if (c->parked_ && !c->dirty_ && shape == c->built_ && o->active() && move_parked(*c)) continue;
            unpark(*c);
            if (b2Body* own = c->own_body_) {
                const bool active = o->active();
                if (own->IsEnabled() != active) own->SetEnabled(active);
                if (active) follow_object(*own, *o);
            }
            if (c->dirty_ || !(shape == c->built_)) rebuild(*c, shape);
            update_standing(*c);
        }
    }
}

}  // namespace engine
