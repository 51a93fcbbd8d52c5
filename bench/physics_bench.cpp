// A headless scene frame with N boxes falling onto a ground and piling up, against a bare
// Box2D world stepping the same bodies the same way. Each run builds both from scratch and
// times the same frames of each; the counters give the time per frame and the ratio.
#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <chrono>
#include <vector>

#include "engine/physics/physics.h"
#include "engine/scene/scene.h"

namespace {

using engine::PhysicsWorld;
using engine::Vec2;

constexpr float kFrame = 1.0f / 60.0f;
constexpr int kFrames = 120;  // two seconds: falling, landing, piling up
constexpr float kMass = 1;
constexpr Vec2 kBox{2, 2};
constexpr Vec2 kGround{4000, 10};
constexpr Vec2 kGroundCentre{0, -5};

// Boxes in rows of 25 with a little stagger, so that they land on edges and corners.
Vec2 start_of(int i) {
    const int column = i % 25, row = i / 25;
    return {(column - 12) * 3.0f + (row % 3) * 0.7f, 4.0f + row * 3.0f};
}

b2Vec2 metres(Vec2 v) { return {v.x / PhysicsWorld::kWorldPerMeter, v.y / PhysicsWorld::kWorldPerMeter}; }

void build_scene(engine::Scene& scene, int n) {
    engine::Object& ground = scene.create("ground");
    ground.set_local_position(kGroundCentre);
    ground.add<engine::BoxCollider>().size = kGround;
    for (int i = 0; i < n; ++i) {
        engine::Object& o = scene.create("box");
        o.set_local_position(start_of(i));
        o.add<engine::RigidBody>().mass = kMass;
        o.add<engine::BoxCollider>().size = kBox;
    }
}

void add_box(b2Body& body, Vec2 size) {
    b2PolygonShape box;
    const b2Vec2 half = metres(size);
    box.SetAsBox(half.x / 2 - b2_polygonRadius, half.y / 2 - b2_polygonRadius);  // as BoxCollider does
    b2FixtureDef def;
    def.shape = &box;
    def.friction = 0.4f;
    def.density = 0;
    body.CreateFixture(&def);
}

// In the order the scene makes them (bodies when the components come, the ground's own body
// and every fixture at the first step), so that both worlds simulate exactly the same thing.
void build_bare(b2World& world, int n) {
    std::vector<b2Body*> boxes;
    for (int i = 0; i < n; ++i) {
        b2BodyDef def;
        def.type = b2_dynamicBody;
        def.position = metres(start_of(i));
        def.angularDamping = 0.05f;
        boxes.push_back(world.CreateBody(&def));
    }
    b2BodyDef ground_def;
    ground_def.position = metres(kGroundCentre);
    add_box(*world.CreateBody(&ground_def), kGround);
    const b2Vec2 extent = metres(kBox);
    const b2MassData mass{kMass, b2Vec2_zero, kMass * b2Dot(extent, extent) / 12};
    for (b2Body* body : boxes) {
        add_box(*body, kBox);
        body->SetMassData(&mass);
    }
}

// Where the boxes are, summed: equal for both worlds when they did the same work.
double box_checksum(const b2World& world) {
    double sum = 0;
    for (const b2Body* b = world.GetBodyList(); b; b = b->GetNext())
        sum += b->GetPosition().x + 3.0 * b->GetPosition().y;
    return sum;
}

template <class F>
double seconds_of(F&& f) {
    const auto start = std::chrono::steady_clock::now();
    f();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Times the scene's frames and the bare world's steps in turn, alternating which goes first so
// that a warm cache or a clock change favours neither, and reports both and their ratio.
class Race {
public:
    template <class Scene, class Bare>
    void run(benchmark::State& state, Scene&& scene, Bare&& bare) {
        double scene_s, bare_s;
        if (runs_ % 2 == 0) {
            scene_s = seconds_of(scene);
            bare_s = seconds_of(bare);
        } else {
            bare_s = seconds_of(bare);
            scene_s = seconds_of(scene);
        }
        state.SetIterationTime(scene_s);
        scene_total_ += scene_s;
        bare_total_ += bare_s;
        ++runs_;
    }
    void report(benchmark::State& state) const {
        const double frames = static_cast<double>(runs_) * kFrames;
        state.counters["scene_us/frame"] = scene_total_ / frames * 1e6;
        state.counters["box2d_us/frame"] = bare_total_ / frames * 1e6;
        state.counters["ratio"] = scene_total_ / bare_total_;
    }

private:
    double scene_total_ = 0, bare_total_ = 0;
    int runs_ = 0;
};

void BM_SceneFrameVsBareBox2D(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    Race race;
    for (auto _ : state) {
        engine::Scene scene;
        build_scene(scene, n);
        b2World world(metres(engine::PhysicsSettings{}.gravity));
        build_bare(world, n);
        // The first frame starts components and builds fixtures: not the steady state.
        scene.frame(kFrame);
        world.Step(kFrame, 8, 3);
        race.run(
            state,
            [&] {
                for (int f = 0; f < kFrames; ++f) scene.frame(kFrame);
            },
            [&] {
                for (int f = 0; f < kFrames; ++f) world.Step(kFrame, 8, 3);
            });
        if (box_checksum(scene.physics().box2d()) != box_checksum(world)) {
            state.SkipWithError("the scene's world and the bare one went different ways");
            break;
        }
    }
    race.report(state);
}

BENCHMARK(BM_SceneFrameVsBareBox2D)
    ->Arg(10)
    ->Arg(100)
    ->Arg(1000)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->MinTime(2.0);

// A flight among live obstacles: N kinematic trigger boxes that game code moves every frame
// (as obstacles are moved: a new world position each frame), a hero falling through them, and
// a long trail of ground tiles behind, which must cost nothing. Against a bare Box2D world with
// the same bodies moved the same way (SetTransform and a wake, then Step).
constexpr float kObstacleSpeed = 30;  // world units per second, to the left
constexpr int kTrailTiles = 2000;
constexpr float kTileWidth = 82;

Vec2 obstacle_start(int i) { return {(i % 30) * 12.0f, 10.0f + (i / 30) * 12.0f}; }
Vec2 obstacle_at(int i, int frame) { return obstacle_start(i) - Vec2{kObstacleSpeed * kFrame * frame, 0}; }

class Mover : public engine::ComponentOf<Mover> {
public:
    int index = 0, frame = 0;
    void update() override {
        const Vec2 p = obstacle_at(index, ++frame);
        object().set_position({p.x, p.y, 0});
    }
};

// All under one play field, as in the game.
void build_obstacle_scene(engine::Scene& scene, int n) {
    engine::Object& field = scene.create("field");
    for (int t = 0; t < kTrailTiles; ++t) {
        engine::Object& tile = scene.create("gr", &field);
        tile.set_local_position({-kTileWidth * (t + 5), -5});
        tile.add<engine::BoxCollider>().size = {kTileWidth, 6};
    }
    engine::Object& hero = scene.create("hero", &field);
    hero.set_local_position({150, 200});
    hero.add<engine::RigidBody>().mass = kMass;
    hero.add<engine::BoxCollider>().size = kBox;
    for (int i = 0; i < n; ++i) {
        engine::Object& o = scene.create("prep", &field);
        const Vec2 p = obstacle_start(i);
        o.set_local_position({p.x, p.y});
        o.add<engine::RigidBody>().type = engine::BodyType::kinematic;
        auto& box = o.add<engine::BoxCollider>();
        box.size = {6, 6};
        box.trigger = true;
        o.add<Mover>().index = i;
    }
}

void BM_ObstaclesVsBareBox2D(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    Race race;
    for (auto _ : state) {
        engine::Scene scene;
        build_obstacle_scene(scene, n);
        b2World world(metres(engine::PhysicsSettings{}.gravity));
        std::vector<b2Body*> obstacles;
        for (int i = 0; i < n; ++i) {
            b2BodyDef def;
            def.type = b2_kinematicBody;
            def.position = metres(obstacle_start(i));
            b2Body* body = world.CreateBody(&def);
            b2PolygonShape box;
            box.SetAsBox(metres({3, 3}).x - b2_polygonRadius, metres({3, 3}).y - b2_polygonRadius);
            b2FixtureDef fixture;
            fixture.shape = &box;
            fixture.isSensor = true;
            body->CreateFixture(&fixture);
            obstacles.push_back(body);
        }
        b2BodyDef hero_def;
        hero_def.type = b2_dynamicBody;
        hero_def.position = metres({150, 200});
        add_box(*world.CreateBody(&hero_def), kBox);
        scene.frame(kFrame);  // starts components, builds fixtures, parks the trail
        world.Step(kFrame, 8, 3);
        int bare_frame = 0;
        race.run(
            state,
            [&] {
                for (int f = 0; f < kFrames; ++f) scene.frame(kFrame);
            },
            [&] {
                for (int f = 0; f < kFrames; ++f) {
                    ++bare_frame;
                    // Moved bodies are woken, as the scene does: asleep, they would miss a sleeping
                    // body they come to overlap.
                    for (int i = 0; i < n; ++i) {
                        b2Body& body = *obstacles[static_cast<std::size_t>(i)];
                        body.SetTransform(metres(obstacle_at(i, bare_frame)), 0);
                        body.SetAwake(true);
                    }
                    world.Step(kFrame, 8, 3);
                }
            });
        state.counters["box2d_bodies"] = scene.physics().box2d().GetBodyCount();
    }
    race.report(state);
}

BENCHMARK(BM_ObstaclesVsBareBox2D)->Arg(300)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace

BENCHMARK_MAIN();
