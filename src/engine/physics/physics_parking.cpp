// Parking: Box2D walks its whole list of bodies several times at every step, so the static
// colliders left far behind (a long flight leaves thousands of ground tiles) would make every
// step slower. A static collider on a body of its own that nothing moving comes near has that
// body taken out of Box2D, and gets it back before anything can reach it. Nothing can touch a
// parked collider: a body moves at most b2_maxTranslation per step, far less than the margins.
// A parked collider whose object moves (an obstacle going its way far from the hero) stays
// parked, its box moved along, as long as nothing that moves is near its new place: Box2D is
// not told of its moves at all.
#include <algorithm>

#include "engine/physics/physics_impl.h"
#include "engine/scene/object.h"

namespace engine {
namespace {

// In Box2D metres. A collider parks when nothing that moves is within kParkMargin of it, and is
// back when something comes within kUnparkMargin; the gap keeps it from going back and forth.
constexpr float kUnparkMargin = 5;
constexpr float kParkMargin = 10;
// A parked collider is filed in the tree by its box grown by this much, so one that drifts
// along is filed again only now and then.
constexpr float kFiling = 2;
// Colliders looked at per step: a few, or a sixteenth of those standing when many came at once.
constexpr std::size_t kChecksPerStep = 4;
constexpr std::size_t kCheckShare = 16;

b2AABB grown(b2AABB box, float by) {
    box.lowerBound -= b2Vec2(by, by);
    box.upperBound += b2Vec2(by, by);
    return box;
}

// The body has a fixture.
b2AABB box_of(const b2Body& body) {
    const b2Fixture* f = body.GetFixtureList();
    b2AABB box = f->GetAABB(0);
    for (f = f->GetNext(); f; f = f->GetNext()) box.Combine(f->GetAABB(0));
    return box;
}

bool moves(const b2Body& body) { return body.GetType() != b2_staticBody && body.IsEnabled(); }

}  // namespace

void PhysicsWorld::Impl::gather_movers() {
    movers.clear();
    sleeping_movers.clear();
    for (const RigidBody* rb : bodies) {
        const b2Body& body = *rb->body_;
        if (!moves(body)) continue;
        // As the broad phase holds them: padded by Box2D's margin.
        for (const b2Fixture* f = body.GetFixtureList(); f; f = f->GetNext()) {
            movers.push_back(grown(f->GetAABB(0), b2_aabbExtension));
            if (!body.IsAwake()) sleeping_movers.push_back(movers.back());
        }
    }
}

bool PhysicsWorld::Impl::near_any(const std::vector<b2AABB>& boxes, const b2AABB& box, float margin) {
    const b2AABB reach = grown(box, margin);
    for (const b2AABB& m : boxes)
        if (b2TestOverlap(reach, m)) return true;
    return false;
}

b2AABB PhysicsWorld::Impl::parked_box(const BoxCollider& c) {
    return {{c.parked_box_[0], c.parked_box_[1]}, {c.parked_box_[2], c.parked_box_[3]}};
}

void PhysicsWorld::Impl::update_standing(BoxCollider& c) {
    const bool listed = c.standing_slot_ != BoxCollider::kNotListed;
    const bool should = c.own_body_ && !c.parked_;
    if (listed == should) return;
    if (should) {
        c.standing_slot_ = standing.size();
        standing.push_back(&c);
        return;
    }
    standing[c.standing_slot_] = standing.back();
    standing[c.standing_slot_]->standing_slot_ = c.standing_slot_;
    standing.pop_back();
    c.standing_slot_ = BoxCollider::kNotListed;
}

void PhysicsWorld::Impl::file_parked(BoxCollider& c, const b2AABB& box) {
    c.parked_box_[0] = box.lowerBound.x;
    c.parked_box_[1] = box.lowerBound.y;
    c.parked_box_[2] = box.upperBound.x;
    c.parked_box_[3] = box.upperBound.y;
    c.parked_proxy_ = parked_tree.CreateProxy(grown(box, kFiling), &c);
}

void PhysicsWorld::Impl::unfile_parked(BoxCollider& c) {
    if (c.parked_proxy_ == BoxCollider::kNoProxy) return;
    parked_tree.DestroyProxy(c.parked_proxy_);
    c.parked_proxy_ = BoxCollider::kNoProxy;
}

void PhysicsWorld::Impl::unpark(BoxCollider& c) {
    if (!c.parked_) return;
    unfile_parked(c);
    c.parked_ = false;
    c.dirty_ = true;  // the next rebuild gives it a body again
}

bool PhysicsWorld::Impl::move_parked(BoxCollider& c) {
    const Object& o = c.object();
    const Affine m = o.world_transform();
    const b2Vec2 at = to_box2d({m.tx, m.ty});
    const float angle = o.rotation() * kDegToRad;
    if (angle != c.parked_at_[2]) return false;  // a turned box is another box: built again
    const b2Vec2 by = at - b2Vec2(c.parked_at_[0], c.parked_at_[1]);
    if (by.x == 0 && by.y == 0) return true;
    b2AABB box = parked_box(c);
    box.lowerBound += by;
    box.upperBound += by;
    // An awake body near its new place unparks it in unpark_near_moving_bodies, later in this
    // step; a sleeping one does not come looking, so it is looked for here.
    if (near_any(sleeping_movers, box, kUnparkMargin)) return false;
    if (parked_tree.GetFatAABB(c.parked_proxy_).Contains(box)) {
        c.parked_box_[0] = box.lowerBound.x;
        c.parked_box_[1] = box.lowerBound.y;
        c.parked_box_[2] = box.upperBound.x;
        c.parked_box_[3] = box.upperBound.y;
    } else {
        unfile_parked(c);
        file_parked(c, box);
    }
    c.parked_at_[0] = at.x;
    c.parked_at_[1] = at.y;
    return true;
}

void PhysicsWorld::Impl::unpark_near_moving_bodies() {
    // The parked colliders whose boxes a reach overlaps, as the tree's query finds them.
    struct ParkedNear {
        const b2DynamicTree& tree;
        b2AABB reach;
        std::vector<BoxCollider*>& found;
        bool QueryCallback(std::int32_t proxy) {
            auto* c = static_cast<BoxCollider*>(tree.GetUserData(proxy));
            if (b2TestOverlap(reach, parked_box(*c))) found.push_back(c);
            return true;
        }
    };
    std::vector<BoxCollider*>& back = unparking;
    back.clear();
    for (const RigidBody* rb : bodies) {
        const b2Body& body = *rb->body_;
        if (!moves(body) || !body.IsAwake()) continue;  // a sleeping body has not come any nearer
        // Nor can one without a fixture touch anything: it is no mover to the parking either, so
        // what it came near would park again at once.
        if (!body.GetFixtureList()) continue;
        ParkedNear near{parked_tree, grown(box_of(body), kUnparkMargin), back};
        parked_tree.Query(&near, near.reach);
    }
    // In the order of the world's list, not the tree's: the order Box2D gets their bodies back
    // in is the order of their contacts.
    std::sort(back.begin(), back.end(), [](const BoxCollider* a, const BoxCollider* b) { return a->slot_ < b->slot_; });
    for (BoxCollider* c : back) {
        if (!c->parked_) continue;  // near two movers
        unpark(*c);
        rebuild(*c, c->built_);
        update_standing(*c);
    }
}

void PhysicsWorld::Impl::park_far_colliders() {
    const std::size_t checks = std::max(kChecksPerStep, standing.size() / kCheckShare);
    for (std::size_t n = std::min(checks, standing.size()); n > 0; --n) {
        if (park_cursor >= standing.size()) park_cursor = 0;
        BoxCollider& c = *standing[park_cursor];
        b2Body* own = c.own_body_;
        // Each check looks at a different collider, whether this one parks or not.
        ++park_cursor;
        if (c.dirty_) continue;
        b2AABB box{own->GetPosition(), own->GetPosition()};
        if (c.fixture_) c.fixture_->GetShape()->ComputeAABB(&box, own->GetTransform(), 0);
        if (near_any(movers, box, kParkMargin)) continue;
        const b2Vec2 stood = own->GetPosition();
        const float stood_angle = own->GetAngle();
        c.fixture_ = nullptr;  // goes with the body
        world.DestroyBody(own);
        c.own_body_ = nullptr;
        c.parked_ = true;
        c.parked_at_[0] = stood.x;
        c.parked_at_[1] = stood.y;
        c.parked_at_[2] = stood_angle;
        file_parked(c, box);
        --park_cursor;  // the last collider of the list took this one's place
        update_standing(c);
    }
}

}  // namespace engine
