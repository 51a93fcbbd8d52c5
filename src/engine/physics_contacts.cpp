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

void PhysicsWorld::Impl::BeginContact(b2Contact* contact) {
    b2Fixture& fa = *contact->GetFixtureA();
    b2Fixture& fb = *contact->GetFixtureB();
    touch_index[contact] = static_cast<std::uint32_t>(touching.size());
    touching.push_back({contact, collider_of(fa).object().id(), collider_of(fb).object().id(),
                        fa.IsSensor() || fb.IsSensor(), true});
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
            events.push_back({t.a, t.b, t.sensor ? ContactKind::trigger : ContactKind::begin});
        } else if (!t.sensor) {  // a trigger reports the start of an overlap only
            events.push_back({t.a, t.b, ContactKind::stay});
        }
    }
}

void PhysicsWorld::Impl::dispatch_contacts() {
    for (const ContactEvent& e : events) {
        deliver(scene, e.a, e.b, e.kind);
        deliver(scene, e.b, e.a, e.kind);
    }
}

}  // namespace engine
