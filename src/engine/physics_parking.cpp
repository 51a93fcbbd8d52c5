// Parking: Box2D walks its whole list of bodies several times at every step, so the static
// colliders left far behind (a long flight leaves thousands of ground tiles) would make every
// step slower. A static collider on a body of its own that nothing moving comes near has that
// body taken out of Box2D, and gets it back before anything can reach it. Nothing can touch a
// parked collider: a body moves at most b2_maxTranslation per step, far less than the margins.
// A parked collider whose object moves (an obstacle going its way far from the hero) stays
// parked, its box moved along, as long as nothing that moves is near its new place: Box2D is
// not told of its moves at all.
#include <algorithm>
#include <cmath>

#include "engine/object.h"
#include "engine/physics_impl.h"

namespace engine {
namespace {

// In Box2D metres. A collider parks when nothing that moves is within kParkMargin of it, and is
// back when something comes within kUnparkMargin; the gap keeps it from going back and forth.
constexpr float kUnparkMargin = 5;
constexpr float kParkMargin = 10;
constexpr float kCell = 25;
// A parked collider is filed in the grid by its box grown by this much, so one that drifts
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

b2AABB box_of(const b2Body& body) {
    const b2Fixture* f = body.GetFixtureList();
    if (!f) return {body.GetPosition(), body.GetPosition()};
    b2AABB box = f->GetAABB(0);
    for (f = f->GetNext(); f; f = f->GetNext()) box.Combine(f->GetAABB(0));
    return box;
}

std::int32_t cell_of(float metres) { return static_cast<std::int32_t>(std::floor(metres / kCell)); }

std::uint64_t cell_key(std::int32_t x, std::int32_t y) {
    return (static_cast<std::uint64_t>(static_cast<std::uint32_t>(x)) << 32) | static_cast<std::uint32_t>(y);
}

template <class F>
void each_cell(const b2AABB& box, F&& f) {
    for (std::int32_t x = cell_of(box.lowerBound.x); x <= cell_of(box.upperBound.x); ++x)
        for (std::int32_t y = cell_of(box.lowerBound.y); y <= cell_of(box.upperBound.y); ++y) f(cell_key(x, y));
}

bool moves(const b2Body& body) { return body.GetType() != b2_staticBody && body.IsEnabled(); }

}  // namespace

void PhysicsWorld::Impl::gather_movers() {
    movers.clear();
    sleepers = false;
    for (const RigidBody* rb : bodies) {
        const b2Body& body = *rb->body_;
        if (!moves(body)) continue;
        sleepers |= !body.IsAwake();
        // As the broad phase holds them: padded by Box2D's margin.
        for (const b2Fixture* f = body.GetFixtureList(); f; f = f->GetNext())
            movers.push_back(grown(f->GetAABB(0), b2_aabbExtension));
    }
}

bool PhysicsWorld::Impl::mover_near(const b2AABB& box, float margin) const {
    const b2AABB reach = grown(box, margin);
    for (const b2AABB& m : movers)
        if (b2TestOverlap(reach, m)) return true;
    return false;
}

b2AABB PhysicsWorld::Impl::parked_box(const BoxCollider& c) {
    return {{c.parked_box_[0], c.parked_box_[1]}, {c.parked_box_[2], c.parked_box_[3]}};
}

b2AABB PhysicsWorld::Impl::filed_box(const BoxCollider& c) {
    return {{c.filed_box_[0], c.filed_box_[1]}, {c.filed_box_[2], c.filed_box_[3]}};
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
    const b2AABB filed = grown(box, kFiling);
    c.filed_box_[0] = filed.lowerBound.x;
    c.filed_box_[1] = filed.lowerBound.y;
    c.filed_box_[2] = filed.upperBound.x;
    c.filed_box_[3] = filed.upperBound.y;
    if (parked_cells.empty()) parked_bounds = filed;
    else parked_bounds.Combine(filed);
    each_cell(filed, [&](std::uint64_t key) { parked_cells[key].push_back(&c); });
}

void PhysicsWorld::Impl::unfile_parked(BoxCollider& c) {
    each_cell(filed_box(c), [&](std::uint64_t key) {
        auto it = parked_cells.find(key);
        if (it == parked_cells.end()) return;
        std::erase(it->second, &c);
        if (it->second.empty()) parked_cells.erase(it);
    });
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
    if (sleepers && mover_near(box, kUnparkMargin)) return false;
    if (filed_box(c).Contains(box)) {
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
    if (parked_cells.empty()) return;
    std::vector<BoxCollider*> back;
    for (const RigidBody* rb : bodies) {
        const b2Body& body = *rb->body_;
        if (!moves(body) || !body.IsAwake()) continue;  // a sleeping body has not come any nearer
        const b2AABB reach = grown(box_of(body), kUnparkMargin);
        if (!b2TestOverlap(reach, parked_bounds)) continue;
        each_cell(reach, [&](std::uint64_t key) {
            auto it = parked_cells.find(key);
            if (it == parked_cells.end()) return;
            for (BoxCollider* c : it->second)
                if (b2TestOverlap(reach, parked_box(*c))) back.push_back(c);
        });
    }
    for (BoxCollider* c : back) {
        if (!c->parked_) continue;  // listed in two cells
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
        if (mover_near(box, kParkMargin)) continue;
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
