// The endless world on the real scene: ground and backdrop steps ahead of the camera and the
// 3 x 3 space grid re-centred under it. The camera is placed by hand before each frame; the world
// triggers read it before the camera follow moves it.
#include <algorithm>
#include <array>
#include <cmath>
#include <set>

#include "content/scenery.h"
#include "game/world/world_layout.h"
#include "game_fixture.h"

namespace {

using storona = ff::storona;

std::vector<engine::Object*> objects(const std::vector<engine::ObjRef>& list) {
    std::vector<engine::Object*> out;
    for (const auto& r : list) out.push_back(r.get());
    return out;
}

engine::Sprite sprite_of(const engine::Object& tile) {
    const auto* drawer = tile.find_in_children<engine::SpriteRenderer>();
    return drawer ? drawer->sprite : nullptr;
}

float above(float x) { return std::nextafter(x, 1e9f); }
float below(float x) { return std::nextafter(x, -1e9f); }
float same(float x) { return x; }

class World : public GameFixture {
protected:
    // A flight whose hero is far up, so it keeps flying while the camera is placed elsewhere.
    void start_flight() {
        start_game();
        // The backdrop root stays at x 0, so its threshold is the reset value alone.
        field()->allfons->get<content::BackdropParallax>()->factor = 0;
        launch_at({0, 5000}, {1, 1});
        frame_at({0, 0, -200});
        ASSERT_TRUE(c->game);
    }
    void frame_at(engine::Vec3 camera_position) {
        place_camera(camera_position);
        frames(1);
    }
    engine::Vec3 centre() const { return field()->centr_cosm->position(); }
    std::vector<engine::Object*> grid() const { return objects(field()->allcosm); }
    // Wherever the grid has moved, its nine tiles stand edge to edge around the centre in grid order.
    void expect_a_whole_grid_around_the_centre() const {
        const engine::Vec3 middle = centre();
        const auto tiles = grid();
        for (int k = 0; k < 9; ++k) {
            const engine::Vec3 p = tiles[static_cast<std::size_t>(k)]->position();
            EXPECT_NEAR(p.x, middle.x + 163.84f * static_cast<float>(k % 3 - 1), 1e-2) << "tile " << k;
            EXPECT_NEAR(p.y, middle.y + 163.84f * static_cast<float>(1 - k / 3), 1e-2) << "tile " << k;
        }
    }
    std::vector<engine::Vec3> grid_local() const {
        std::vector<engine::Vec3> out;
        for (engine::Object* o : grid()) out.push_back(o->local_position());
        return out;
    }
};

TEST_F(World, AGroundStepNeedsTheCameraStrictlyPastTheThreshold) {
    start_flight();
    const auto before = objects(field()->ground);
    const float ex = c->tile_threshold();
    EXPECT_FLOAT_EQ(ex, 81.9f);

    frame_at({ex, 0, -200});
    EXPECT_EQ(objects(field()->ground), before);
    EXPECT_EQ(c->tile_threshold(), ex);

    frame_at({above(ex), 0, -200});
    const auto after = objects(field()->ground);
    ASSERT_EQ(after.size(), before.size());
    EXPECT_TRUE(std::equal(before.begin() + 1, before.end(), after.begin()));  // oldest dropped
    const float next = ex + 80.60286f;
    EXPECT_EQ(c->tile_threshold(), next);
    engine::Object* tile = after.back();
    EXPECT_EQ(tile->name(), "gr");
    EXPECT_EQ(tile->parent(), c->game_go.get());
    EXPECT_NEAR(tile->position().x, next + 7, 1e-4);
    EXPECT_NEAR(tile->position().y, -5.4f, 1e-5);
    EXPECT_NEAR(tile->position().z, 0, 1e-5);
    // The dropped tile stays in the play field until the next reset.
    ASSERT_NE(before.front()->ref().get(), nullptr);
    EXPECT_EQ(before.front()->parent(), c->game_go.get());
}

TEST_F(World, ACameraFarAheadIsCaughtUpOneGroundStepPerFrame) {
    start_flight();
    std::vector<float> tile_x;
    for (int frame = 0; frame < 5; ++frame) {
        const engine::Object* newest = field()->ground.back().get();
        frame_at({300, 0, -200});
        if (field()->ground.back().get() != newest) tile_x.push_back(field()->ground.back()->position().x);
        SCOPED_TRACE(frame);
        EXPECT_EQ(field()->ground.size(), 3u);
    }
    // 81.9, 162.5 and 243.1 lie below 300; 323.7 does not.
    ASSERT_EQ(tile_x.size(), 3u);
    EXPECT_NEAR(tile_x[0], 81.9f + 80.60286f + 7, 1e-3);
    EXPECT_NEAR(tile_x[1] - tile_x[0], 80.60286f, 1e-3);
    EXPECT_NEAR(tile_x[2] - tile_x[1], 80.60286f, 1e-3);
    EXPECT_GT(c->tile_threshold(), 300);
}

TEST_F(World, ABackdropStepNeedsTheCameraPastTheRootPlusItsOffset) {
    start_flight();
    engine::Object* root = field()->allfons.get();
    const auto before = objects(field()->fons);
    const float last_x = before.back()->position().x;

    frame_at({163.83f, 0, -200});
    EXPECT_EQ(objects(field()->fons), before);

    frame_at({above(163.83f), 0, -200});
    const auto after = objects(field()->fons);
    ASSERT_EQ(after.size(), before.size());
    EXPECT_TRUE(std::equal(before.begin() + 1, before.end(), after.begin()));
    engine::Object* tile = after.back();
    EXPECT_EQ(tile->parent(), root);
    EXPECT_NEAR(tile->position().x, last_x + 163.8f, 1e-3);
    EXPECT_NEAR(tile->position().y, -5, 1e-4);
    EXPECT_NEAR(tile->position().z, 100, 1e-4);
    EXPECT_EQ(before.front()->parent(), root);  // dropped, not destroyed

    // The next threshold is 81 further on.
    frame_at({163.83f + 81, 0, -200});
    EXPECT_EQ(field()->fons.back().get(), tile);
    frame_at({above(163.83f + 81), 0, -200});
    EXPECT_NE(field()->fons.back().get(), tile);
}

// A long flight keeps only the tiles near the camera: those left more than two kilometres behind
// go, the nearer ones stay where they were put, whatever the distance flown.
TEST_F(World, TilesLeftFarBehindGoAndTheNearOnesStay) {
    start_flight();
    field()->allfons->get<content::BackdropParallax>()->factor = 0.5f;
    const float behind = world_layout::kLeftBehind;
    std::size_t most_children = 0;
    float x = 0;
    for (int frame = 0; frame < 1500; ++frame) {
        x += 40;
        frame_at({x, 0, -200});
        // Obstacles spawn round the hero high up: only the tiles are counted.
        const auto& children = c->game_go->children();
        const auto tiles =
            std::count_if(children.begin(), children.end(), [](const auto& child) { return child->name() == "gr"; });
        most_children = std::max(most_children, static_cast<std::size_t>(tiles));
        // The backdrop behind the camera is there all along: made again before it comes into view.
        bool covered = false;
        for (const auto& tile : field()->allfons->children()) covered |= std::fabs(tile->position().x - x) <= 82;
        if (!covered) ADD_FAILURE() << "no backdrop tile at camera x " << x;
    }
    std::vector<float> ground_x, backdrop_x;
    for (const auto& child : c->game_go->children())
        if (child->name() == "gr" && child->local_scale().x == 1) ground_x.push_back(child->position().x);
    for (const auto& child : field()->allfons->children()) backdrop_x.push_back(child->position().x);
    std::sort(ground_x.begin(), ground_x.end());
    ASSERT_FALSE(ground_x.empty());
    // The three template tiles went long ago; what is left is an unbroken run up to the newest.
    EXPECT_GT(ground_x.front(), x - behind - 2 * 80.60286f);
    EXPECT_LT(ground_x.front(), x - behind + 2 * 80.60286f);
    for (std::size_t i = 1; i < ground_x.size(); ++i) EXPECT_NEAR(ground_x[i] - ground_x[i - 1], 80.60286f, 0.05f) << i;
    EXPECT_NEAR(ground_x.back(), field()->ground.back()->position().x, 1e-3);
    for (float b : backdrop_x) EXPECT_GT(b, x - behind - 2 * 163.8f);
    EXPECT_GT(backdrop_x.size(), 3u);
    EXPECT_LT(backdrop_x.size(), static_cast<std::size_t>((behind + world_layout::kMadeAhead) / 163.8f) + 10);
    // 60 km flown; the play field never held more than the tiles of the last two kilometres.
    EXPECT_LT(most_children, 2 * static_cast<std::size_t>(behind / 80.60286f));
}

TEST_F(World, AHeroThrownBackwardsStillLandsAndComesToRest) {
    // No ground step ever adds a tile to the left of the start.
    for (float x : {-150.0f, -3000.0f, -15000.0f}) {
        SCOPED_TRACE(x);
        start_game();
        launch_at({x, 0}, {-3, -1});
        run_until([&] { return !c->game; }, 60 * 30);
        EXPECT_FALSE(c->game);
        EXPECT_NEAR(hero_object()->position().x, x, 10);
        EXPECT_NEAR(hero_object()->position().y, -3.5f, 1e-4);
    }
}

TEST_F(World, SteppedTilesNeverShowTheFirstSpriteOfTheirList) {
    start_flight();
    const auto& ground_list = c->earth_list[0].earth_spr_list;
    const auto& backdrop_list = c->locs_list[0].loc_spr_list;
    std::set<engine::Sprite> ground_seen, backdrop_seen;
    const engine::Object* last_ground = field()->ground.back().get();
    const engine::Object* last_fon = field()->fons.back().get();
    for (int frame = 1; frame <= 60; ++frame) {
        frame_at({90.0f * static_cast<float>(frame) + 100, 0, -200});
        if (engine::Object* t = field()->ground.back().get(); t != last_ground) {
            ground_seen.insert(sprite_of(*t));
            last_ground = t;
        }
        if (engine::Object* t = field()->fons.back().get(); t != last_fon) {
            backdrop_seen.insert(sprite_of(*t));
            last_fon = t;
        }
    }
    EXPECT_EQ(ground_seen, std::set<engine::Sprite>(ground_list.begin() + 1, ground_list.end()));
    EXPECT_EQ(backdrop_seen, std::set<engine::Sprite>(backdrop_list.begin() + 1, backdrop_list.end()));
}

struct ShiftCase {
    std::int32_t i;
    std::array<int, 9> order;  // new list as old grid positions
    std::array<int, 3> moved;
    engine::Vec3 move;
    storona direction;
};

const ShiftCase kShifts[] = {
    {1, {6, 7, 8, 0, 1, 2, 3, 4, 5}, {6, 7, 8}, {0, 480, 0}, storona::верх},
    {3, {2, 0, 1, 5, 3, 4, 8, 6, 7}, {2, 5, 8}, {-480, 0, 0}, storona::лево},
    {5, {1, 2, 0, 4, 5, 3, 7, 8, 6}, {0, 3, 6}, {480, 0, 0}, storona::право},
    {7, {3, 4, 5, 6, 7, 8, 0, 1, 2}, {0, 1, 2}, {0, -480, 0}, storona::вниз},
};

TEST_F(World, EachShiftRecentresTheGridAndJumpsTheFarRowOver) {
    start_game();
    // Two shifts in a row from each start, so the second one works on an already shuffled grid.
    for (const auto& first : kShifts)
        for (const auto& second : kShifts) {
            SCOPED_TRACE(testing::Message() << first.i << " then " << second.i);
            c->rebut_canv();
            for (const ShiftCase* s : {&first, &second}) {
                const auto old = grid();
                const auto old_local = grid_local();
                c->ch_cosm(s->i);
                const auto now = grid();
                for (int k = 0; k < 9; ++k) EXPECT_EQ(now[k], old[s->order[k]]) << k;
                EXPECT_EQ(field()->centr_cosm.get(), now[4]);
                EXPECT_EQ(field()->centr_cosm.get(), old[s->i]);
                for (int k = 0; k < 9; ++k) {
                    const bool moved = std::count(s->moved.begin(), s->moved.end(), k) == 1;
                    EXPECT_EQ(old[k]->local_position(), moved ? old_local[k] + s->move : old_local[k]) << k;
                }
                EXPECT_EQ(c->to_cosm, s->direction);
                expect_a_whole_grid_around_the_centre();
            }
        }
}

TEST_F(World, OtherGridPositionsShiftNothing) {
    start_game();
    c->to_cosm = storona::лево;
    const auto old = grid();
    const auto old_local = grid_local();
    for (std::int32_t i : {0, 2, 4, 6, 8, -1, 9}) {
        SCOPED_TRACE(i);
        c->ch_cosm(i);
        EXPECT_EQ(grid(), old);
        EXPECT_EQ(grid_local(), old_local);
        EXPECT_EQ(field()->centr_cosm.get(), old[4]);
        EXPECT_EQ(c->to_cosm, storona::лево);
    }
}

struct TriggerCase {
    engine::Vec2 towards;   // unit step from the centre toward the camera
    storona allowed_after;  // a last shift that does not block this one
    std::int32_t becomes_centre;
};

TEST_F(World, ASpaceShiftNeedsTheCameraStrictlyPastHalfATile) {
    const TriggerCase cases[] = {
        {{0, 1}, storona::лево, 1},
        {{0, -1}, storona::лево, 7},
        {{-1, 0}, storona::верх, 3},
        {{1, 0}, storona::верх, 5},
    };
    start_flight();
    for (const auto& t : cases) {
        SCOPED_TRACE(testing::Message() << t.towards.x << "," << t.towards.y);
        c->rebut_canv();
        launch_at({0, 5000}, {1, 1});
        c->to_cosm = t.allowed_after;
        const engine::Vec3 at = centre();
        auto edge = [&](float (*nudge)(float)) {
            // Mirrors the trigger's own float sums: centre + 81.92 or centre - 81.92.
            const float x = t.towards.x > 0 ? at.x + 81.92f : t.towards.x < 0 ? at.x - 81.92f : at.x;
            const float y = t.towards.y > 0 ? at.y + 81.92f : t.towards.y < 0 ? at.y - 81.92f : at.y;
            return engine::Vec3{t.towards.x != 0 ? nudge(x) : x, t.towards.y != 0 ? nudge(y) : y, -200};
        };
        const auto old = grid();
        frame_at(edge(same));
        EXPECT_EQ(grid(), old);
        frame_at(edge(t.towards.x + t.towards.y > 0 ? above : below));
        EXPECT_EQ(field()->centr_cosm.get(), old[static_cast<std::size_t>(t.becomes_centre)]);
    }
}

struct RefusalCase {
    std::int32_t last;    // the shift made first
    engine::Vec2 back;    // where the camera then goes, from the new centre
    std::int32_t unlock;  // a sideways shift that lifts the block
};

TEST_F(World, TheGridNeverShiftsStraightBackUntilASidewaysShift) {
    const RefusalCase cases[] = {
        {1, {0, -100}, 5},
        {7, {0, 100}, 3},
        {3, {100, 0}, 1},
        {5, {-100, 0}, 7},
    };
    start_flight();
    for (const auto& r : cases) {
        SCOPED_TRACE(r.last);
        c->rebut_canv();
        launch_at({0, 5000}, {1, 1});
        c->ch_cosm(r.last);
        const auto refused = grid();
        const engine::Vec3 at = centre();
        frame_at({at.x + r.back.x, at.y + r.back.y, -200});
        EXPECT_EQ(grid(), refused);

        c->ch_cosm(r.unlock);
        const auto unlocked = grid();
        const engine::Vec3 moved = centre();
        frame_at({moved.x + r.back.x, moved.y + r.back.y, -200});
        EXPECT_NE(grid(), unlocked);
        EXPECT_NEAR(std::fabs(centre().x - moved.x) + std::fabs(centre().y - moved.y), 163.84f, 1e-2);
    }
}

TEST_F(World, WithoutAFlightOnlyTheSpaceGridFollowsTheCamera) {
    start_game();
    ASSERT_FALSE(c->game);
    ASSERT_FALSE(c->camera_follows());
    const auto ground = objects(field()->ground);
    const auto fons = objects(field()->fons);
    const float ex = c->tile_threshold();
    place_camera({1000, 1000, -200});

    frames(1);  // one shift up, then one right: each check runs once per frame
    EXPECT_NEAR(centre().x, 163.84f, 1e-2);
    EXPECT_NEAR(centre().y, 163.84f, 1e-2);
    EXPECT_EQ(c->to_cosm, storona::право);

    frames(10);
    EXPECT_LE(std::fabs(camera().x - centre().x), 81.92f);
    EXPECT_LE(std::fabs(camera().y - centre().y), 81.92f);
    expect_a_whole_grid_around_the_centre();
    EXPECT_EQ(objects(field()->ground), ground);
    EXPECT_EQ(objects(field()->fons), fons);
    EXPECT_EQ(c->tile_threshold(), ex);
    EXPECT_EQ(camera(), (engine::Vec3{1000, 1000, -200}));
}

TEST_F(World, TheLastShiftDirectionOutlivesAFlightReset) {
    start_game();
    c->ch_cosm(3);
    ASSERT_EQ(c->to_cosm, storona::лево);
    c->rebut_canv();
    EXPECT_EQ(c->to_cosm, storona::лево);
    // The new play field brings a fresh grid, and its first checks still refuse a right shift.
    const auto fresh = grid();
    EXPECT_EQ(field()->centr_cosm.get(), fresh[4]);
    EXPECT_NEAR(centre().x, 0, 1e-4);
    place_camera({100, 0, -200});
    frames(1);
    EXPECT_EQ(grid(), fresh);
    EXPECT_EQ(c->to_cosm, storona::лево);
}

}  // namespace
