#include <algorithm>
#include <utility>
#include <vector>

#include "engine/physics/physics_impl.h"
#include "engine/scene/object.h"
#include "engine/scene/scene.h"

namespace engine {
namespace {

BoxCollider& collider_of(b2Fixture& f) { return *reinterpret_cast<BoxCollider*>(f.GetUserData().pointer); }

// Calls the hook on every component of `self` about `other`, as long as both are still there:
// any handler may destroy either of them.
void deliver(Scene& scene, ObjectId self_id, ObjectId other_id, ContactKind kind) {
    for (std::size_t i = 0;; ++i) {
        Object* self = scene.get(self_id);
        Object* other = scene.get(other_id);
        if (!self || !other) return;
        Component* c = self->component_at(i);
        if (!c) return;
        switch (kind) {
            case ContactKind::begin: c->contact_begin(*other); break;
            case ContactKind::stay: c->contact_stay(*other); break;
            case ContactKind::trigger: c->trigger_enter(*other); break;
        }
    }
}

bool before(ObjectId x, ObjectId y) { return x.index != y.index ? x.index < y.index : x.generation < y.generation; }

StillTouch still_pair(b2Fixture& f, b2Fixture& g) {
    const BoxCollider* a = &collider_of(f);
    const BoxCollider* b = &collider_of(g);
    if (before(b->object().id(), a->object().id())) std::swap(a, b);
    return {a, b, a->object().id(), b->object().id()};
}

bool moved_by_physics(const b2Fixture& f) { return f.GetBody()->GetType() == b2_dynamicBody; }

// The fixtures whose boxes overlap one fixture of a body that physics does not move, where
// one of the two is a trigger and Box2D would make no contact (neither body is dynamic).
struct StillOverlaps final : b2QueryCallback {
    b2Fixture* self = nullptr;
    std::vector<StillTouch>* found = nullptr;
    bool ReportFixture(b2Fixture* other) override {
        if (other->GetBody() == self->GetBody() || moved_by_physics(*other)) return true;
        if (!self->IsSensor() && !other->IsSensor()) return true;
        if (!b2TestOverlap(self->GetShape(), 0, other->GetShape(), 0, self->GetBody()->GetTransform(),
                           other->GetBody()->GetTransform()))
            return true;
        const StillTouch t = still_pair(*self, *other);
        // Two kinematic bodies find each other twice.
        if (std::find(found->begin(), found->end(), t) == found->end()) found->push_back(t);
        return true;
    }
};

}  // namespace

void PhysicsWorld::Impl::BeginContact(b2Contact* contact) {
    b2Fixture& fa = *contact->GetFixtureA();
    b2Fixture& fb = *contact->GetFixtureB();
    touch_index[contact] = static_cast<std::uint32_t>(touching.size());
    touching.push_back(
        {contact, collider_of(fa).object().id(), collider_of(fb).object().id(), fa.IsSensor() || fb.IsSensor(), true});
}

// Also called when a fixture or body goes, outside Step; the contact's memory may be reused.
void PhysicsWorld::Impl::EndContact(b2Contact* contact) {
    const auto it = touch_index.find(contact);
    if (it == touch_index.end()) return;
    const std::uint32_t slot = it->second;
    touch_index.erase(it);
    if (slot + 1 != touching.size()) {
        touching[slot] = touching.back();
        touch_index[touching[slot].contact] = slot;
    }
    touching.pop_back();
}

void PhysicsWorld::Impl::collect_contacts() {
    events.clear();
    for (Touch& t : touching) {
        if (t.fresh) {
            t.fresh = false;
            // A body unfrozen inside a trigger goes on overlapping it: no second enter.
            if (t.sensor && !still.empty() &&
                touching_still(still_pair(*t.contact->GetFixtureA(), *t.contact->GetFixtureB())))
                continue;
            events.push_back({t.a, t.b, t.sensor ? ContactKind::trigger : ContactKind::begin});
        }
        // A touch lasts in every step it is found in, its first included; a trigger reports the
        // start of an overlap only.
        if (!t.sensor) events.push_back({t.a, t.b, ContactKind::stay});
    }
}

bool PhysicsWorld::Impl::touching_still(const StillTouch& t) const {
    return std::find(still.begin(), still.end(), t) != still.end();
}

void PhysicsWorld::Impl::set_type(RigidBody& rb, b2BodyType type) {
    b2Body& body = *rb.body_;
    if (body.GetType() == b2_dynamicBody && type != b2_dynamicBody) {
        // Box2D ends these contacts in SetType.
        for (b2ContactEdge* e = body.GetContactList(); e; e = e->next) {
            b2Contact& contact = *e->contact;
            b2Fixture& fa = *contact.GetFixtureA();
            b2Fixture& fb = *contact.GetFixtureB();
            if (!contact.IsTouching() || !(fa.IsSensor() || fb.IsSensor())) continue;
            const StillTouch t = still_pair(fa, fb);
            if (!touching_still(t)) still.push_back(t);
        }
    }
    body.SetType(type);
}

void PhysicsWorld::Impl::collect_still_touches() {
    still_found.clear();
    StillOverlaps query;
    query.found = &still_found;
    for (RigidBody* rb : bodies) {
        b2Body& body = *rb->body_;
        if (!body.IsEnabled() || body.GetType() != b2_kinematicBody) continue;
        for (b2Fixture* f = body.GetFixtureList(); f; f = f->GetNext()) {
            b2AABB box;
            f->GetShape()->ComputeAABB(&box, body.GetTransform(), 0);
            query.self = f;
            world.QueryAABB(&query, box);
        }
    }
    for (const StillTouch& t : still_found)
        if (!touching_still(t)) events.push_back({t.a_id, t.b_id, ContactKind::trigger});
    still.swap(still_found);
}

void PhysicsWorld::Impl::dispatch_contacts() {
    for (const ContactEvent& e : events) {
        deliver(scene, e.a, e.b, e.kind);
        deliver(scene, e.b, e.a, e.kind);
    }
}

}  // namespace engine
