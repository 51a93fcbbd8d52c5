// An obstacle's own frame: the magnet's pull, facing, the four motions, wheel turns, removal.
#include "obstacle_fixture.h"

#include "game/core/catalogue_ids.h"

namespace {

using engine::Vec3;

class ObstacleMotion : public ObstacleFixture {
protected:
    void SetUp() override {
        ObstacleFixture::SetUp();
        start_game();
        hero_at = hero_object()->position();  // seated in the launcher, it does not move
    }
    // A placed obstacle of row `row` with these fields, started.
    pref& obstacle(int row, napravlenie napr, tip_places band, Vec3 at, int right, int up, float speed) {
        // place() dresses the obstacle from the row and so has to come first, or the row's values
        // would replace the ones set here. The first frame has not run yet, so preparation works
        // from these fields and this position.
        pref& p = place(row);
        p.napr = napr;
        p.tip_place = band;
        p.right = right;
        p.up = up;
        p.speed_prep = speed;
        p.object().set_position(at);
        return p;
    }
    // Returns -1 when no row fits, which callers must check before using it as an index. With
    // effects asked for, a row that has a second effect part is passed over.
    int first_row(bool wheels, bool effects) const {
        for (std::size_t i = 0; i < c->scale.size(); ++i)
            if (static_cast<bool>(c->wheel[i]) == wheels && static_cast<bool>(c->effect[i]) == effects &&
                (!effects || obstacle_parts_single_effect(i)))
                return static_cast<int>(i);
        return -1;
    }
    bool obstacle_parts_single_effect(std::size_t i) const { return engine::nearly_equal(c->effect_pos_2[i], Vec3{}); }
    Vec3 hero_at;
};

TEST_F(ObstacleMotion, OnlyAnObstacleGoingRightIsMirroredFromItsFirstFrame) {
    for (int right : {1, -1, 0}) {
        pref& p = obstacle(0, napravlenie::весит, tip_places::nebo_cosmos, hero_at + Vec3{5, 5, 0}, right, 0, 0);
        frames(1);
        EXPECT_EQ(p.object().local_scale().x, right == 1 ? -1.0f : 1.0f) << "right " << right;
        scene->destroy(p.object());
    }
}

TEST_F(ObstacleMotion, TheMagnetPullsUntouchedObstaclesToTheHeroAndKeepsThemAllAlive) {
    c->stuf_rez[slot::magnet] = true;
    // Longer than the 35 frames run under the magnet, so it ends where the test ends it.
    c->stuf_timers[slot::magnet] = 1000;  // frames
    pref& pulled = obstacle(0, napravlenie::лево_право, tip_places::nebo_cosmos, hero_at + Vec3{50, 0, 0}, -1, 0, 5);
    pref& touched = obstacle(0, napravlenie::лево_право, tip_places::nebo_cosmos, hero_at + Vec3{0, 20, 0}, -1, 0, 5);
    // Marked as touched, it is left out of the pull. It does not travel at its own speed of 5
    // either: 30 frames of that would be 2.5 units.
    touched.post_magnit = true;
    // Pulled or not, it is still more than 1000 away at the end: 35 frames at 100 units a second
    // are about 58 of the 3000.
    pref& far = obstacle(0, napravlenie::лево_право, tip_places::nebo_cosmos, hero_at + Vec3{3000, 0, 0}, -1, 0, 5);
    frames(29);
    // 29 frames cover about 48.3 of the 50 units. The bound is 0.6 because the target lies 0.5
    // below the hero, so an obstacle that had arrived would be just 0.5 away.
    EXPECT_GT((pulled.object().position() - hero_at).length(), 0.6f) << "100 units a second: not there yet";
    frames(1);
    const Vec3 target = hero_at - Vec3{0, 0.5f, 0};
    EXPECT_LT((pulled.object().position() - target).length(), 0.01f) << "50 units in half a second";
    EXPECT_TRUE(engine::nearly_equal(touched.object().position(), hero_at + Vec3{0, 20, 0}));
    frames(5);
    EXPECT_EQ(live().size(), 3u) << "no removal by distance while the magnet lasts";
    EXPECT_EQ(far.object().local_scale().x, 1.0f);

    c->stuf_rez[slot::magnet] = false;
    c->stuf_timers[slot::magnet] = 0;
    frames(1);
    EXPECT_EQ(live().size(), 2u) << "the far one goes once the magnet is over";
}

TEST_F(ObstacleMotion, ASkyRiserStartingDownSinksBelowItsLimitThenRisesForGood) {
    pref& p = obstacle(1, napravlenie::вверх_вниз, tip_places::nebo, hero_at + Vec3{10, 0, 0}, 0, -1, 6);
    p.object().set_position({hero_at.x + 10, 0, -10});
    const int sinking = run_until([&] { return p.object().position().y < -3; }, 200);
    // 30 frames bring it to -3, which is not yet below the limit; frame 31 takes it to -3.1.
    EXPECT_EQ(sinking, 31) << "0.1 a frame from 0 to below -3";
    frames(1);
    EXPECT_EQ(p.up, 1);
    float y = p.object().position().y;
    for (int i = 0; i < 100; ++i) {
        frames(1);
        EXPECT_GT(p.object().position().y, y);
        y = p.object().position().y;
    }
    EXPECT_EQ(p.up, 1) << "the upper limit is 100000";
}

TEST_F(ObstacleMotion, AGroundRiserOnTheGroundLineShakesInPlace) {
    // On the ground both height limits are -3, so there is no range to move in. Speed 6 gives
    // steps of 0.1, one up and the next down.
    pref& p = obstacle(4, napravlenie::вверх_вниз, tip_places::zeml, {hero_at.x + 10, -4.5f, -10}, 0, 1, 6);
    int last_up = p.up;
    for (int i = 0; i < 20; ++i) {
        frames(1);
        EXPECT_EQ(p.up, -last_up) << "reverses every frame";
        last_up = p.up;
        EXPECT_NEAR(p.object().position().y, -4.5f, 0.1f + 1e-4f);
    }
}

TEST_F(ObstacleMotion, SidewaysMoversTravelAtTheirSpeedAndTurnTheirSecondAndThirdChildEachFrame) {
    // Wheels without an effect and one effect without wheels: the children after "pr" are then w1
    // and w2 in one obstacle and e1 alone in the other.
    const int wheeled = first_row(true, false);
    const int single_effect = first_row(false, true);
    ASSERT_GE(wheeled, 0);
    ASSERT_GE(single_effect, 0);
    pref& car = obstacle(wheeled, napravlenie::лево_право, tip_places::zeml, {hero_at.x + 20, -4.5f, -10}, -1, 0, 12);
    pref& plane =
        obstacle(single_effect, napravlenie::лево_право, tip_places::nebo_cosmos, hero_at + Vec3{0, 8, 0}, 1, 0, 6);
    const Vec3 car_start = car.object().position();
    frames(3);
    EXPECT_NEAR(car.object().position().x, car_start.x - 3 * 12 * kFrame, 1e-4);
    // 30 degrees a frame, three frames.
    EXPECT_FLOAT_EQ(car.object().find_child("w1")->local_rotation(), 90);
    EXPECT_FLOAT_EQ(car.object().find_child("w2")->local_rotation(), 93);
    EXPECT_FLOAT_EQ(car.pr->object().local_rotation(), 0);
    // Taken from the field, because the part itself has already turned for three frames.
    const float e1_start = plane.effect_rot_1.z_degrees();
    EXPECT_NEAR(plane.object().find_child("e1")->local_rotation(), e1_start + 90, 1e-3) << "only the effect part turns";
    EXPECT_FLOAT_EQ(plane.pr->object().local_rotation(), 0);

    scene->set_time_scale(0);  // the turns go on while the game stands still
    frames(1);
    // One more step of 30 from 90: the turn goes by frames and not by scaled time, while the
    // travel stops at its three frames.
    EXPECT_FLOAT_EQ(car.object().find_child("w1")->local_rotation(), 120);
    EXPECT_NEAR(car.object().position().x, car_start.x - 3 * 12 * kFrame, 1e-4);
}

TEST_F(ObstacleMotion, DiagonalMoversTravelAtTheirSpeedAlongTheLine) {
    pref& p =
        obstacle(8, napravlenie::слева_снизу_вправо_вверх, tip_places::nebo_cosmos, hero_at + Vec3{5, 5, 0}, 1, -1, 6);
    const Vec3 start = p.object().position();
    frames(10);
    const Vec3 moved = p.object().position() - start;
    // 10 frames at speed 6 make 1 unit along the line, about 0.71 on each axis, and not 1 on each.
    EXPECT_NEAR(moved.length(), 10 * 6 * kFrame, 1e-3);
    EXPECT_NEAR(moved.x, -moved.y, 1e-4);
    EXPECT_GT(moved.x, 0);
}

TEST_F(ObstacleMotion, AnObstacleExactlyAThousandAwayStaysAndOneFartherGoesAtTheFrameEnd) {
    struct Case {
        Vec3 offset;
        bool stays;
    };
    const std::vector<Case> cases{
        {{-1000, 0, 0}, true}, {{-1000.5f, 0, 0}, false}, {{1000, 0, 0}, true},      {{1000.5f, 0, 0}, false},
        {{0, 1000, 0}, true},  {{0, 1000.5f, 0}, false},  {{0, -1000.5f, 0}, false},
    };
    for (const Case& k : cases) {
        // Speed 0 keeps the offset as given until the distance is tested.
        pref& p = obstacle(0, napravlenie::весит, tip_places::nebo_cosmos, hero_at + k.offset, 0, 0, 0);
        frames(1);
        EXPECT_EQ(live().size(), k.stays ? 1u : 0u) << k.offset.x << " " << k.offset.y;
        // A survivor would be counted in the next case.
        if (k.stays) scene->destroy(p.object());
    }
}

TEST_F(ObstacleMotion, AnActivatedObstacleStandsStillButIsStillMirroredAndRemoved) {
    pref& p = obstacle(0, napravlenie::лево_право, tip_places::zeml, {hero_at.x + 5, -4.5f, -10}, 1, 0, 12);
    p.rezh = obstacle_records::rezh_prep::activate;
    const Vec3 start = p.object().position();
    frames(5);
    EXPECT_TRUE(engine::nearly_equal(p.object().position(), start));
    EXPECT_EQ(p.object().local_scale().x, -1.0f);
    // Had the wheels turned, five frames would show 150.
    EXPECT_FLOAT_EQ(p.object().find_child("w1")->local_rotation(), 0) << "no motion, no turns";
    p.object().set_position(hero_at + Vec3{-1001, 0, 0});
    frames(1);
    EXPECT_TRUE(live().empty());
}

}  // namespace
