// The clouds between the houses and space: a fixed pool, shown only in the sky's band, drifting
// slower than the camera the farther their layer.
#include "content/scenery.h"
#include "game_fixture.h"

namespace {

class Sky : public GameFixture {
protected:
    std::vector<const engine::Object*> clouds() const {
        std::vector<const engine::Object*> out;
        for (const auto& child : c->game_go->find_child("sky")->children())
            if (const engine::Object* o = child.get()) out.push_back(o);
        return out;
    }
    std::vector<const engine::Object*> shown() const {
        std::vector<const engine::Object*> out;
        for (const engine::Object* o : clouds())
            if (o->get<engine::SpriteRenderer>()->visible) out.push_back(o);
        return out;
    }
};

TEST_F(Sky, CloudsFillTheSkyBandFromAFixedPool) {
    start_game();
    const content::SkyClouds& sky = *c->game_go->find_child("sky")->get<content::SkyClouds>();
    const std::size_t pool = clouds().size();
    ASSERT_GT(pool, 0u);
    struct Case {
        engine::Vec2 camera;
        bool some;
    };
    // Near the ground a high cloud may peek in at the top, so the start is left out; no cloud is
    // ever below the band.
    const Case cases[] = {{{50, 100}, true}, {{5000, 300}, true}, {{100000, 250}, true}, {{300, 900}, false}};
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << k.camera.x << ", " << k.camera.y);
        place_camera({k.camera.x, k.camera.y, -200});
        frames(1);
        EXPECT_EQ(clouds().size(), pool) << "the pool neither grows nor shrinks";
        EXPECT_EQ(!shown().empty(), k.some);
        for (const engine::Object* o : shown()) {
            EXPECT_GE(o->position().y, sky.lowest);
            EXPECT_LE(o->position().y, sky.highest);
            EXPECT_GT(o->position().z, 100) << "behind the hills";
        }
    }

    // A camera step moves a cloud on screen by less than the step: the layers lag behind.
    place_camera({1000, 200, -200});
    frames(1);
    std::vector<std::pair<const engine::Object*, engine::Vec3>> before;
    for (const engine::Object* o : shown()) before.push_back({o, o->position()});
    place_camera({1002, 200, -200});
    frames(1);
    int compared = 0;
    for (const auto& [o, p] : before) {
        const float moved = o->position().x - p.x;
        if (o->get<engine::SpriteRenderer>()->visible && std::abs(moved) < 2.5f && o->position().y == p.y) {
            EXPECT_GT(moved, 0.1f) << "the world moves the cloud with the camera, partly";
            EXPECT_LT(moved, 2.0f);
            ++compared;
        }
    }
    EXPECT_GT(compared, 0);
}

}  // namespace
