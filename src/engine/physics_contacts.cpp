#include <algorithm>

#include "engine/object.h"
#include "engine/physics_impl.h"
#include "engine/scene.h"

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

}  // namespace

void PhysicsWorld::Impl::BeginContact(b2Contact* contact) { began.push_back(contact); }

// A contact that ends may be freed and its memory reused by a new one within the same step.
void PhysicsWorld::Impl::EndContact(b2Contact* contact) {
    if (!began.empty()) std::erase(began, contact);
}

void PhysicsWorld::Impl::collect_contacts() {
    events.clear();
    std::sort(began.begin(), began.end());
    for (b2Contact* contact = world.GetContactList(); contact; contact = contact->GetNext()) {
        if (!contact->IsTouching()) continue;
        b2Fixture& fa = *contact->GetFixtureA();
        b2Fixture& fb = *contact->GetFixtureB();
        const BoxCollider& a = collider_of(fa);
        const BoxCollider& b = collider_of(fb);
        if (!a.enabled() || !b.enabled()) continue;
        const bool fresh = !began.empty() && std::binary_search(began.begin(), began.end(), contact);
        const bool sensor = fa.IsSensor() || fb.IsSensor();
        if (sensor && !fresh) continue;  // a trigger reports the start of an overlap only
        const ContactKind kind = sensor ? ContactKind::trigger : fresh ? ContactKind::begin : ContactKind::stay;
        events.push_back({a.object().id(), b.object().id(), kind});
    }
    began.clear();
}

void PhysicsWorld::Impl::dispatch_contacts() {
    for (const ContactEvent& e : events) {
        deliver(scene, e.a, e.b, e.kind);
        deliver(scene, e.b, e.a, e.kind);
    }
}

}  // namespace engine
