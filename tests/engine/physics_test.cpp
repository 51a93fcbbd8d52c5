#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include <box2d/box2d.h>

#include "engine/physics/physics.h"
#include "engine/scene/scene.h"

using engine::BoxCollider;
using engine::Constraints;
using engine::Object;
using engine::ObjRef;
using engine::RigidBody;
using engine::Scene;
using engine::Vec2;
using engine::Vec3;

namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr float kGravity = 30.0f;  // the default, downwards

// Counts the physics events an object gets, and can act on a contact.
struct Recorder : engine::ComponentOf<Recorder> {
    int begins = 0, stays = 0, triggers = 0;
    std::uint64_t begin_frame = 0;  // the frame of the last contact_begin
    std::vector<std::string> others;
    std::function<void(Recorder&, Object&)> on_begin;
    void contact_begin(Object& other) override {
        ++begins;
        begin_frame = scene().time().frame;
        others.push_back(other.name());
        if (on_begin) on_begin(*this, other);
    }
    void contact_stay(Object&) override { ++stays; }
    void trigger_enter(Object& other) override {
        ++triggers;
        others.push_back(other.name());
    }
};

class Physics : public ::testing::Test {
protected:
    Scene scene;

    // A static slab whose top is at `top`.
    Object& ground(float top = 5, Vec2 size = {100, 10}, float x = 0) {
        Object& g = scene.create("ground");
        g.set_local_position({x, top - size.y / 2});
        g.add<BoxCollider>().size = size;
        g.add<Recorder>();
        return g;
    }
    // A dynamic 2×2 box.
    Object& box(Vec3 at, std::string name = "box", float mass = 1) {
        Object& b = scene.create(std::move(name));
        b.set_local_position(at);
        b.add<RigidBody>().mass = mass;
        b.add<BoxCollider>().size = {2, 2};
        b.add<Recorder>();
        return b;
    }
    void run(int frames) {
        for (int i = 0; i < frames; ++i) scene.frame(kFrame);
    }
    // Resting boxes sink into each other by Box2D's slop, a tenth of a world unit.
    static constexpr float kRestTolerance = 0.15f;
};

Recorder& events(Object& o) { return *o.get<Recorder>(); }
RigidBody& body(Object& o) { return *o.get<RigidBody>(); }

TEST_F(Physics, BodyFallsLandsAndReportsBeginOnceThenStayEveryStep) {
    Object& g = ground();
    Object& b = box({0, 20});
    run(30);
    // Half a second of free fall: 30 × 0.25 / 2, a little more with Box2D's stepping.
    EXPECT_NEAR(b.position().y, 20 - 0.5f * kGravity * 0.25f, 0.3f);
    EXPECT_NEAR(body(b).velocity().y, -kGravity * 0.5f, 0.01f);
    EXPECT_EQ(events(b).begins, 0);

    constexpr int kFrames = 150;
    run(kFrames - 30);
    EXPECT_NEAR(b.position().y, 6, kRestTolerance);  // resting on the top at 5
    EXPECT_NEAR(b.position().x, 0, 1e-4f);
    for (Object* o : {&b, &g}) {
        SCOPED_TRACE(o->name());
        EXPECT_EQ(events(*o).begins, 1);
        EXPECT_EQ(events(*o).stays, kFrames - static_cast<int>(events(*o).begin_frame));  // its first step included
        EXPECT_EQ(events(*o).triggers, 0);
    }
    EXPECT_EQ(events(b).others, std::vector<std::string>{"ground"});
    EXPECT_EQ(events(g).others, std::vector<std::string>{"box"});

    // Asleep by now, and the scene has the last move Box2D made before it fell asleep.
    b2Body* simulated = nullptr;
    for (b2Body* it = scene.physics().box2d().GetBodyList(); it; it = it->GetNext())
        if (it->GetType() == b2_dynamicBody) simulated = it;
    ASSERT_NE(simulated, nullptr);
    EXPECT_FALSE(simulated->IsAwake());
    EXPECT_EQ(b.position().y, simulated->GetPosition().y * engine::PhysicsWorld::kWorldPerMeter);
}

TEST_F(Physics, FastSpeedsAreReachedAndKept) {
    for (float speed : {2000.0f, 2300.0f}) {
        SCOPED_TRACE(speed);
        Object& b = box({0, 0});
        body(b).gravity_scale = 0;
        body(b).set_velocity({speed, -speed / 10});
        run(60);
        EXPECT_NEAR(body(b).velocity().x, speed, speed * 1e-4f);
        EXPECT_NEAR(b.position().x, speed, speed * 1e-3f);  // one second
        EXPECT_NEAR(b.position().y, -speed / 10, speed * 1e-3f);
        scene.destroy(b);
    }
}

TEST_F(Physics, ImpulseChangesVelocityByImpulseOverMass) {
    struct Case {
        float mass;
        Vec2 collider;  // {0, 0}: none
    };
    for (Case c : {Case{1, {2, 2}}, Case{0.25f, {2, 2}}, Case{4, {40, 1}}, Case{2, {0, 0}}}) {
        SCOPED_TRACE(testing::Message() << "mass " << c.mass << " collider " << c.collider.x);
        Object& o = scene.create("thrown");
        auto& rb = o.add<RigidBody>();
        rb.mass = c.mass;
        rb.gravity_scale = 0;
        if (c.collider.x > 0) o.add<BoxCollider>().size = c.collider;
        run(1);
        const Vec2 impulse{3, -6};
        rb.add_impulse(impulse);
        EXPECT_NEAR(rb.velocity().x, impulse.x / c.mass, 1e-4f);
        EXPECT_NEAR(rb.velocity().y, impulse.y / c.mass, 1e-4f);
        run(1);
        EXPECT_NEAR(rb.velocity().x, impulse.x / c.mass, 1e-4f);
        EXPECT_NEAR(rb.velocity().y, impulse.y / c.mass, 1e-4f);
        EXPECT_NEAR(o.position().x, impulse.x / c.mass * kFrame, 1e-4f);
        scene.destroy(o);
    }
}

TEST_F(Physics, VelocityReadsBackAsSetUntilTheNextStep) {
    // The game ends a flight on an exactly zero velocity: a tiny one must not read as zero.
    for (Vec2 v : {Vec2{1e-45f, 0}, Vec2{0.3f, -0.7f}, Vec2{1234.567f, 1e-30f}}) {
        SCOPED_TRACE(testing::Message() << v.x << "," << v.y);
        Object& o = box({0, 0});
        body(o).gravity_scale = 0;
        scene.set_time_scale(0);
        body(o).set_velocity(v);
        EXPECT_EQ(body(o).velocity(), v);
        run(3);
        EXPECT_EQ(body(o).velocity(), v);
        body(o).add_impulse({2, 0});
        EXPECT_EQ(body(o).velocity(), (Vec2{v.x + 2, v.y}));
        scene.set_time_scale(1);
        run(1);
        EXPECT_NEAR(body(o).velocity().x, v.x + 2, 1e-3f);
        EXPECT_NEAR(body(o).velocity().y, v.y, 1e-3f);
        scene.destroy(o);
    }
}

TEST_F(Physics, ForceActsOverOneFrameThenLapses) {
    Object& o = box({0, 0}, "pushed", 2);
    body(o).gravity_scale = 0;
    body(o).add_force({120, 60});
    run(1);
    EXPECT_NEAR(body(o).velocity().x, 120 / 2.0f * kFrame, 1e-4f);
    EXPECT_NEAR(body(o).velocity().y, 60 / 2.0f * kFrame, 1e-4f);
    run(5);
    EXPECT_NEAR(body(o).velocity().x, 120 / 2.0f * kFrame, 1e-4f);

    // A force given while time is held never acts.
    scene.set_time_scale(0);
    body(o).add_force({600, 0});
    run(1);
    scene.set_time_scale(1);
    run(1);
    EXPECT_NEAR(body(o).velocity().x, 120 / 2.0f * kFrame, 1e-4f);
}

TEST_F(Physics, FrozenBodyRidesWithItsParentAndLaunchesOnImpulseThenUnfreeze) {
    for (bool leave_launcher : {true, false}) {
        SCOPED_TRACE(leave_launcher);
        Scene fresh;
        Object& launcher = fresh.create("launcher");
        launcher.set_local_position({10, 50});
        Object& hero = fresh.create("hero", &launcher);
        hero.set_local_position({1, 2});
        auto& rb = hero.add<RigidBody>();
        rb.mass = 2;
        hero.add<BoxCollider>().size = {2, 2};
        auto frames = [&](int n) {
            for (int i = 0; i < n; ++i) fresh.frame(kFrame);
        };
        frames(10);  // falling
        ASSERT_LT(rb.velocity().y, -1);
        rb.set_constraints(Constraints::all_frozen);
        EXPECT_EQ(rb.velocity(), Vec2{});
        hero.set_local_position({1, 2});

        for (int i = 0; i < 30; ++i) {
            launcher.set_local_position({10.0f + i, 50.0f + 2 * i});
            frames(1);
            ASSERT_EQ(hero.position().xy(), (Vec2{11.0f + i, 52.0f + 2 * i}));
            ASSERT_EQ(rb.velocity(), Vec2{});
        }
        // An impulse while frozen is held: nothing moves yet.
        rb.add_impulse({100, 400});
        frames(1);
        EXPECT_EQ(hero.position().xy(), (Vec2{40, 110}));
        EXPECT_EQ(rb.velocity(), Vec2{});

        // The game's launch, in the frame the launcher last moved: impulse, unfreeze, freeze
        // rotation, and (or not) leave the launcher.
        launcher.set_local_position({49, 118});
        rb.add_impulse({100, 400});
        rb.set_constraints(Constraints::none);
        rb.set_constraints(Constraints::rotation_frozen);
        if (leave_launcher) hero.set_parent(nullptr, true);
        EXPECT_NEAR(rb.velocity().x, 100, 1e-3f);
        EXPECT_NEAR(rb.velocity().y, 400, 1e-3f);
        frames(1);
        const Vec2 v{100, 400 - kGravity * kFrame};
        EXPECT_NEAR(rb.velocity().x, v.x, 1e-3f);
        EXPECT_NEAR(rb.velocity().y, v.y, 1e-3f);
        EXPECT_NEAR(hero.position().x, 50 + v.x * kFrame, 1e-3f);
        EXPECT_NEAR(hero.position().y, 120 + v.y * kFrame, 1e-3f);
    }
}

TEST_F(Physics, FrozenAndKinematicBodiesCarryWhatRestsOnThem) {
    for (bool frozen : {true, false}) {
        SCOPED_TRACE(frozen);
        Scene fresh;
        Object& lift = fresh.create("lift");
        Object& deck = fresh.create("deck", &lift);
        deck.set_local_position({0, -1});
        auto& rb = deck.add<RigidBody>();
        if (frozen) rb.set_constraints(Constraints::all_frozen);
        else rb.type = engine::BodyType::kinematic;
        deck.add<BoxCollider>().size = {20, 2};
        Object& b = fresh.create("box");
        b.set_local_position({0, 1});
        b.add<RigidBody>();
        b.add<BoxCollider>().size = {2, 2};
        for (int i = 0; i < 60; ++i) fresh.frame(kFrame);  // settled, asleep
        ASSERT_NEAR(b.position().y, 1, kRestTolerance);
        for (int i = 1; i <= 60; ++i) {
            lift.set_local_position({0, 0.1f * i});
            fresh.frame(kFrame);
        }
        EXPECT_NEAR(deck.position().y, 5, 1e-4f);
        EXPECT_NEAR(b.position().y, 7, 0.3f);  // a deck that is moved, not driven, sinks in a little
    }
}

TEST_F(Physics, RotationTurnsUnlessFrozen) {
    for (Constraints c : {Constraints::none, Constraints::rotation_frozen}) {
        SCOPED_TRACE(static_cast<int>(c));
        Scene fresh;
        // A box dropped over the edge of a ledge tips over it when free to turn.
        Object& ledge = fresh.create("ledge");
        ledge.set_local_position({-10, -1});
        ledge.add<BoxCollider>().size = {20, 2};
        Object& b = fresh.create("box");
        b.set_local_position({0.6f, 3});
        auto& rb = b.add<RigidBody>();
        rb.set_constraints(c);
        b.add<BoxCollider>().size = {2, 2};
        for (int i = 0; i < 60; ++i) fresh.frame(kFrame);
        if (c == Constraints::none) {
            EXPECT_LT(b.rotation(), -5);
        } else {
            EXPECT_EQ(b.rotation(), 0);
            EXPECT_EQ(rb.angular_velocity(), 0);
        }
    }
}

TEST_F(Physics, ImpactsFasterThanTheBounceThresholdBounce) {
    struct Case {
        float speed;
        float threshold;  // of both colliders; -1: the default, two units per second
        float rebound;    // upward speed after the impact
    };
    for (Case c :
         {Case{1.5f, -1, 0}, Case{3, -1, 1.5f}, Case{15, -1, 7.5f}, Case{3, 5, 0}, Case{6, 5, 3}, Case{6, 8, 0}}) {
        SCOPED_TRACE(testing::Message() << c.speed << " against " << c.threshold);
        Scene fresh;
        Object& g = fresh.create("ground");
        g.set_local_position({0, -5});
        auto& floor = g.add<BoxCollider>();
        floor.size = {100, 10};
        Object& b = fresh.create("ball");
        b.set_local_position({0, 1.5f});
        auto& rb = b.add<RigidBody>();
        rb.gravity_scale = 0;
        rb.set_velocity({0, -c.speed});
        auto& box = b.add<BoxCollider>();
        box.restitution = 0.5f;
        box.size = {2, 2};
        if (c.threshold >= 0) floor.bounce_threshold = box.bounce_threshold = c.threshold;
        for (int i = 0; i < 40; ++i) fresh.frame(kFrame);
        EXPECT_NEAR(rb.velocity().y, c.rebound, 0.05f + c.rebound * 0.02f);
    }
}

// Drag of k × speed² alone: v(t) = v0 / (1 + k v0 t). A fast body loses most of its speed, a
// slow one little; a copy of the body drags alike.
TEST_F(Physics, AirDragHoldsAFastBodyBackFarMoreThanASlowOne) {
    constexpr float k = 0.002f;
    Object& proto = scene.create_template("proto");
    auto& dragged = proto.add<RigidBody>();
    dragged.gravity_scale = 0;
    dragged.air_drag = k;
    const engine::Prefab prefab = scene.make_prefab(proto);
    for (float v0 : {10.0f, 500.0f}) {
        SCOPED_TRACE(v0);
        Object& b = scene.instantiate(prefab);
        RigidBody& rb = body(b);
        rb.set_velocity({v0 * 0.6f, v0 * 0.8f});
        run(60);
        const float expected = v0 / (1 + k * v0 * 1.0f);
        EXPECT_NEAR(rb.velocity().length(), expected, expected * 0.02f);
        EXPECT_NEAR(rb.velocity().y / rb.velocity().x, 0.8f / 0.6f, 1e-3f);  // along its path
    }
}

TEST_F(Physics, TriggerReportsEnterOncePerOverlapAndNeverPushes) {
    Object& zone = scene.create("zone");
    zone.set_local_position({0, 0});
    auto& area = zone.add<BoxCollider>();
    area.size = {20, 4};
    area.trigger = true;
    zone.add<Recorder>();
    Object& b = box({0, 6});
    run(90);
    EXPECT_LT(b.position().y, -20);  // fell straight through
    EXPECT_NEAR(body(b).velocity().y, -kGravity * 1.5f, 0.01f);
    for (Object* o : {&zone, &b}) {
        EXPECT_EQ(events(*o).triggers, 1);
        EXPECT_EQ(events(*o).begins, 0);
        EXPECT_EQ(events(*o).stays, 0);
    }
    EXPECT_EQ(events(b).others, std::vector<std::string>{"zone"});

    b.set_position({0, 6, 0});  // a second pass is a second overlap
    run(60);
    EXPECT_EQ(events(zone).triggers, 2);
    EXPECT_EQ(events(b).triggers, 2);
}

// Box2D makes no contact between bodies that physics does not move; the bridge reports their
// trigger overlaps all the same, once per overlap, and a body frozen or unfrozen inside a
// trigger goes on overlapping it without a second enter.
TEST_F(Physics, TriggersMeetFrozenAndKinematicBodiesOncePerOverlap) {
    Object& zone = scene.create("zone");
    zone.set_local_position({40, 0});
    auto& area = zone.add<BoxCollider>();  // on a static body of its own
    area.size = {4, 4};
    area.trigger = true;
    zone.add<Recorder>();
    Object& frozen = box({0, 0}, "frozen");
    body(frozen).set_constraints(Constraints::all_frozen);
    Object& moving = box({0, 20}, "kinematic");
    body(moving).type = engine::BodyType::kinematic;
    run(2);
    for (Object* o : {&zone, &frozen, &moving}) EXPECT_EQ(events(*o).triggers, 0) << o->name();

    // The trigger driven over the frozen body, then over the kinematic one, then back.
    for (float x : {20.0f, 0.5f, 0.0f, 10.0f, 0.0f}) {
        zone.set_local_position({x, 0});
        run(1);
    }
    EXPECT_EQ(events(frozen).triggers, 2);
    zone.set_local_position({0, 20});
    run(3);
    EXPECT_EQ(events(moving).triggers, 1);
    EXPECT_EQ(events(zone).others, (std::vector<std::string>{"frozen", "frozen", "kinematic"}));

    // Unfrozen where it lies, the body falls out of the zone with no enter on the way; frozen
    // again once inside another overlap, it has no second one either.
    zone.set_local_position({0, 0});
    run(1);
    ASSERT_EQ(events(frozen).triggers, 3);
    body(frozen).set_constraints(Constraints::none);
    run(1);
    body(frozen).set_constraints(Constraints::all_frozen);
    run(2);
    EXPECT_EQ(events(frozen).triggers, 3);
    body(frozen).set_constraints(Constraints::none);
    run(60);
    EXPECT_LT(frozen.position().y, -10);  // out of the zone
    EXPECT_EQ(events(frozen).triggers, 3);
    EXPECT_EQ(events(frozen).begins, 0);
}

TEST_F(Physics, DisabledColliderGivesNoContacts) {
    enum class Off { ground, box, box_after_landing };
    for (Off off : {Off::ground, Off::box, Off::box_after_landing}) {
        SCOPED_TRACE(static_cast<int>(off));
        Scene fresh;
        Object& g = fresh.create("ground");
        g.set_local_position({0, -5});
        g.add<BoxCollider>().size = {100, 10};
        g.add<Recorder>();
        Object& b = fresh.create("box");
        b.set_local_position({0, 2});
        b.add<RigidBody>();
        b.add<BoxCollider>().size = {2, 2};
        b.add<Recorder>();
        if (off == Off::ground) g.get<BoxCollider>()->set_enabled(false);
        if (off == Off::box) b.get<BoxCollider>()->set_enabled(false);
        for (int i = 0; i < 60; ++i) fresh.frame(kFrame);
        if (off == Off::box_after_landing) {
            ASSERT_EQ(events(b).begins, 1);
            const int stays = events(b).stays;
            b.get<BoxCollider>()->set_enabled(false);
            for (int i = 0; i < 60; ++i) fresh.frame(kFrame);
            EXPECT_EQ(events(b).stays, stays);
            EXPECT_EQ(events(b).begins, 1);
        } else {
            EXPECT_EQ(events(b).begins + events(b).stays + events(g).begins + events(g).stays, 0);
        }
        EXPECT_LT(b.position().y, -5);  // through the ground
    }
}

TEST_F(Physics, ReenabledColliderCollidesAgain) {
    ground();
    Object& b = box({0, 20});
    b.get<BoxCollider>()->set_enabled(false);
    run(30);
    b.get<BoxCollider>()->set_enabled(true);
    run(90);
    EXPECT_NEAR(b.position().y, 6, kRestTolerance);
    EXPECT_EQ(events(b).begins, 1);
}

TEST_F(Physics, HandlerMayDestroyTheOtherSideDuringDispatch) {
    ObjRef g = &ground();
    std::vector<ObjRef> boxes;
    std::vector<Recorder*> witnesses;  // after the handler: the ground is gone by their turn
    for (int i = 0; i < 3; ++i) {
        Object& b = box({-10.0f + 10 * i, 8}, "box" + std::to_string(i));
        events(b).on_begin = [](Recorder& self, Object& other) { self.scene().destroy(other); };
        witnesses.push_back(&b.add<Recorder>());
        boxes.push_back(&b);
    }
    run(1);
    const std::size_t bodies = scene.physics().body_count();
    run(120);  // all three land in the same step; the first handler to run takes the ground
    EXPECT_FALSE(g);
    int begins = 0;
    for (ObjRef& r : boxes) {
        ASSERT_TRUE(r);
        begins += events(*r).begins;
        EXPECT_LT(r->position().y, -10);  // nothing to stand on any more
    }
    EXPECT_EQ(begins, 1);
    for (const Recorder* w : witnesses) EXPECT_EQ(w->begins, 0);
    EXPECT_EQ(scene.physics().body_count(), bodies - 1);
}

TEST_F(Physics, HandlerMayDestroyItsOwnObjectAndItsPartner) {
    // Takes both objects at the first touch; whichever side hears of it first.
    struct Wrecker : engine::ComponentOf<Wrecker> {
        void contact_begin(Object& other) override {
            Scene& s = scene();
            s.destroy(other);
            s.destroy(object());
        }
    };
    Object& g = ground();
    ObjRef ground_ref = &g;
    Object& b = box({0, 8});
    ObjRef box_ref = &b;
    g.add<Wrecker>();
    b.add<Wrecker>();
    run(60);
    EXPECT_FALSE(ground_ref);
    EXPECT_FALSE(box_ref);
    EXPECT_EQ(scene.physics().body_count(), 0u);
}

TEST_F(Physics, RemovingBodiesAndCollidersInEitherOrderFreesTheirBox2DBodies) {
    Object& first = scene.create("collider first");
    first.add<BoxCollider>();
    first.add<RigidBody>();
    Object& second = scene.create("body first");
    second.add<RigidBody>();
    second.add<BoxCollider>();
    Object& lone = scene.create("collider alone");
    lone.add<BoxCollider>();
    run(2);
    // A collider sits on its object's body; a lone one has a static body of its own.
    EXPECT_EQ(scene.physics().body_count(), 3u);
    lone.add<RigidBody>();  // takes the collider over from the static body
    run(10);
    EXPECT_EQ(scene.physics().body_count(), 3u);
    EXPECT_LT(lone.position().y, -0.1f);
    scene.destroy(first);
    run(1);
    scene.destroy(second);
    scene.destroy(lone);
    EXPECT_EQ(scene.physics().body_count(), 0u);
    run(1);
}

// The settings a template gives its body and collider, none at its default, come whole to a copy.
TEST_F(Physics, ACopyTakesEverySettingOfItsBodyAndCollider) {
    Object& t = scene.create_template("t");
    const engine::BodyDef body_def{engine::BodyType::kinematic, 5, 0.5f, 0.3f, 0.01f, 0.2f};
    static_cast<engine::BodyDef&>(t.add<RigidBody>()) = body_def;
    const engine::ColliderDef box_def{{2, 3}, {0.5f, -1}, true, 0.9f, 0.4f, 7};
    static_cast<engine::ColliderDef&>(t.add<BoxCollider>()) = box_def;

    Object& copy = scene.instantiate(scene.make_prefab(t));
    EXPECT_EQ(static_cast<const engine::BodyDef&>(body(copy)), body_def);
    EXPECT_EQ(static_cast<const engine::ColliderDef&>(*copy.get<BoxCollider>()), box_def);
}

TEST_F(Physics, TemplatesHaveNoBodiesAndCopiesTakeTheirSettings) {
    Object& t = scene.create_template("hero");
    auto& rb = t.add<RigidBody>();
    rb.mass = 5;
    rb.gravity_scale = 0;
    rb.set_constraints(Constraints::all_frozen);
    auto& box = t.add<BoxCollider>();
    box.size = {2, 2};
    box.set_enabled(false);
    run(1);
    EXPECT_EQ(scene.physics().body_count(), 0u);

    Object& a = scene.instantiate(scene.make_prefab(t));
    Object& b = scene.instantiate(scene.make_prefab(t));
    run(1);
    EXPECT_EQ(scene.physics().body_count(), 2u);
    EXPECT_EQ(body(a).constraints(), Constraints::all_frozen);
    EXPECT_FALSE(a.get<BoxCollider>()->enabled());
    body(a).add_impulse({10, 0});
    body(a).set_constraints(Constraints::none);
    run(1);
    EXPECT_NEAR(body(a).velocity().x, 2, 1e-4f);  // 10 / the copied mass
    EXPECT_EQ(body(b).velocity(), Vec2{});
    EXPECT_EQ(b.position(), Vec3{});
}

TEST_F(Physics, HeldTimeHoldsEverything) {
    ground();
    Object& b = box({0, 5.9f});
    Object& faller = box({10, 20}, "faller");
    run(20);
    const Vec3 resting = b.position(), falling = faller.position();
    const Vec2 v = body(faller).velocity();
    const int stays = events(b).stays;
    scene.set_time_scale(0);
    run(30);
    scene.physics().step(0);
    EXPECT_EQ(b.position(), resting);
    EXPECT_EQ(faller.position(), falling);
    EXPECT_EQ(body(faller).velocity(), v);
    EXPECT_EQ(events(b).stays, stays);
    scene.set_time_scale(1);
    run(1);
    EXPECT_EQ(events(b).stays, stays + 1);
    EXPECT_LT(faller.position().y, falling.y);
}

TEST_F(Physics, InactiveObjectsAreNotSimulated) {
    Object& holder = scene.create("holder");
    Object& b = box({0, 0});
    b.set_parent(&holder);
    holder.set_active(false);
    run(30);
    EXPECT_EQ(b.position(), Vec3{});
    holder.set_active(true);
    run(30);
    EXPECT_LT(b.position().y, -3);
}

TEST_F(Physics, GameCodeMovesBodiesAndColliders) {
    Object& g = ground();
    Object& b = box({0, 6});
    run(60);  // asleep on the ground
    ASSERT_NEAR(b.position().y, 6, kRestTolerance);

    // A dynamic body put somewhere else by game code goes on from there.
    b.set_position({30, 40, 0});
    run(30);
    EXPECT_NEAR(b.position().x, 30, 1e-3f);
    EXPECT_NEAR(b.position().y, 40 - 0.5f * kGravity * 0.25f, 0.3f);

    // The ground moved down by game code: the box falls further.
    b.set_position({0, 6, 0});
    run(90);  // asleep on the ground
    g.set_local_position({0, -20});
    run(90);
    EXPECT_NEAR(b.position().y, -14, kRestTolerance);
}

TEST_F(Physics, ColliderFollowsSizeAndScale) {
    ground();
    Object& holder = scene.create("holder");
    Object& b = box({0, 6});
    b.set_parent(&holder);
    run(60);  // asleep on the ground
    ASSERT_NEAR(b.position().y, 6, kRestTolerance);
    b.get<BoxCollider>()->set_size({2, 6});  // three units tall: the centre rises to 8
    run(30);
    EXPECT_NEAR(b.position().y, 8, kRestTolerance);
    holder.set_local_scale({-1, 0.5f, 1});  // half as tall, flipped
    run(60);
    EXPECT_NEAR(b.position().y, 6.5f, kRestTolerance);
}

TEST_F(Physics, PickChoosesTheNearestEnabledColliderUnderThePoint) {
    auto zone = [&](const char* name, Vec3 at, Vec2 size) -> Object& {
        Object& o = scene.create(name);
        o.set_local_position(at);
        o.add<BoxCollider>().size = size;
        return o;
    };
    zone("far", {0, 0, 5}, {10, 10});
    Object& near = zone("near", {2, 0, -1}, {4, 4});
    near.get<BoxCollider>()->trigger = true;
    zone("nearest but off", {0, 0, -9}, {10, 10}).get<BoxCollider>()->set_enabled(false);
    zone("nearest but inactive", {0, 0, -8}, {10, 10}).set_active(false);
    Object& turned = zone("turned", {20, 0, 0}, {8, 2});
    turned.set_local_rotation(90);
    turned.set_local_scale({0.5f, 1, 1});  // 8 × 2 halved along x, then upright: 2 wide, 4 tall

    struct Case {
        Vec2 point;
        const char* expected;  // nullptr: nothing there
    };
    for (Case c : {Case{{1, 1}, "near"}, Case{{-1, 0}, "far"}, Case{{4.5f, 1.5f}, "far"}, Case{{3.9f, 1.9f}, "near"},
                   Case{{20, 1.9f}, "turned"}, Case{{21.2f, 0}, nullptr}, Case{{40, 40}, nullptr}}) {
        SCOPED_TRACE(testing::Message() << c.point.x << "," << c.point.y);
        const Object* hit = scene.physics().pick(c.point);
        EXPECT_EQ(hit ? hit->name() : "nothing", c.expected ? c.expected : "nothing");
    }
}

}  // namespace

namespace {

TEST_F(Physics, FarStaticCollidersLeaveBox2DAndAreBackBeforeAnythingArrives) {
    // A trail of ground far from the one box that moves, as a long flight leaves behind.
    for (int i = 0; i < 40; ++i) ground(5, {80, 10}, -2000.0f - 80.0f * static_cast<float>(i));
    Object& zone = scene.create("zone");
    zone.set_local_position({-2400, 40});
    auto& area = zone.add<BoxCollider>();
    area.size = {20, 20};
    area.trigger = true;
    zone.add<Recorder>();
    Object& b = box({0, 6});
    ground(5, {40, 10});
    run(120);
    ASSERT_NEAR(b.position().y, 6, kRestTolerance);
    // The trail and the zone cost Box2D nothing now: two bodies are left.
    EXPECT_EQ(scene.physics().body_count(), 2u);

    // Put down above the far ground, the box lands on it as if it had always been there.
    b.set_position({-2400, 30, 0});
    run(5);
    EXPECT_EQ(events(zone).triggers, 1);  // and it fell through the zone on the way
    run(120);
    EXPECT_NEAR(b.position().y, 6, kRestTolerance);
    EXPECT_NEAR(b.position().x, -2400, 1e-3f);
    EXPECT_EQ(events(b).triggers, 1);
    EXPECT_GE(events(b).begins, 1);

    // Moved far away by game code, a parked collider is where it was put when it comes back.
    Object& far = ground(5, {40, 10}, -4000);
    run(120);
    far.set_local_position({200, -20});  // its top at -15
    b.set_position({200, 30, 0});
    run(240);
    EXPECT_NEAR(b.position().y, -14, kRestTolerance);
}

// A body that moves but has no collider (its own switched off) can touch nothing: the colliders
// it passes stay out of Box2D instead of coming back and leaving again at every step.
TEST_F(Physics, ABodyWithoutAColliderLeavesTheParkedCollidersItPassesParked) {
    Object& ghost = box({0, 0});
    ghost.get<BoxCollider>()->set_enabled(false);
    ghost.get<RigidBody>()->gravity_scale = 0;
    ghost.get<RigidBody>()->set_velocity({20, 0});
    for (int i = 0; i < 30; ++i) ground(5, {10, 10}, 15.0f * static_cast<float>(i));
    run(120);  // time enough to park all 30 at a few a step
    const std::size_t bodies = scene.physics().body_count();
    ASSERT_EQ(bodies, 1u);  // the body alone
    for (int i = 0; i < 60; ++i) {
        run(1);
        ASSERT_EQ(scene.physics().body_count(), bodies) << "step " << i << " at x " << ghost.position().x;
    }
    EXPECT_GT(ghost.position().x, 40);  // it went on past them
}

// A parked trigger zone that game code moves along (an obstacle going its way far from the hero)
// costs Box2D nothing on the way, and is back in time to meet even a body asleep where it goes.
TEST_F(Physics, AParkedColliderMovedAlongStaysOutOfBox2DUntilItNearsABody) {
    Object& b = box({0, 6});
    ground(5, {40, 10});
    Object& zone = scene.create("zone");
    zone.set_local_position({-1000, 6});
    auto& area = zone.add<BoxCollider>();
    area.size = {4, 4};
    area.trigger = true;
    zone.add<Recorder>();
    run(240);
    ASSERT_FALSE(b.get<RigidBody>()->velocity().x != 0 || b.get<RigidBody>()->velocity().y != 0);
    const std::size_t bodies = scene.physics().body_count();
    ASSERT_EQ(bodies, 2u);  // the box and the ground under it; the zone is parked
    int frames_out = 0;
    for (int i = 0; i < 400 && events(zone).triggers == 0; ++i) {
        zone.set_local_position(zone.local_position() + engine::Vec3{5, 0, 0});
        run(1);
        if (zone.position().x < -200) {
            EXPECT_EQ(scene.physics().body_count(), bodies) << "at x " << zone.position().x;
            ++frames_out;
        }
    }
    EXPECT_GT(frames_out, 100);
    EXPECT_EQ(events(zone).triggers, 1);
    EXPECT_EQ(events(b).triggers, 1);
    EXPECT_NEAR(zone.position().x, 0, 5 + 4);  // met as their boxes first overlapped
}

}  // namespace
