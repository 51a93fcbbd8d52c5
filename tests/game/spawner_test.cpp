// The spawn cadence and spawn_prep: when, which row, which direction, where.
#include <climits>
#include <fstream>
#include <map>
#include <set>

#include "obstacle_fixture.h"

namespace {

using engine::Vec3;

// Every test begins with a started game. Those that loop over cases start another for each one, so
// that changed tables, timers and spawned obstacles do not carry over.
class Spawner : public ObstacleFixture {
protected:
    void SetUp() override {
        ObstacleFixture::SetUp();
        start_game();
    }
    // With both ends of the range equal, the draw can give only this row. It changes the current
    // game, so it comes after start_game.
    void only_row(int row) { c->min_test_pref = c->max_test_pref = row; }
    // The catalogue is held as parallel arrays, so the length of one gives the number of rows.
    int rows() const { return static_cast<int>(c->scale.size()); }
    // Gives -1 when no row has the band.
    int first_row(tip_places band) const {
        for (int i = 0; i < rows(); ++i)
            if (c->tip_place[static_cast<std::size_t>(i)] == band) return i;
        return -1;
    }
};

// The count goes 4, stays 4 through 7 paused frames, reaches 9, and the next frame spawns and
// resets it to 0. The second obstacle then comes on the 50th frame, not the 49th.
TEST_F(Spawner, TheFirstDecisionComesOnTheTenthCountedFrameAndPauseHoldsTheCount) {
    // A ground row passes the band check at any height, so each decision is sure to spawn.
    only_row(first_row(tip_places::zeml));
    hover_hero({0, 40}, {0, 30});
    frames(4);
    c->paus_bool = true;
    frames(7);
    EXPECT_EQ(c->spawn_timer(), 4);
    c->paus_bool = false;
    frames(5);
    EXPECT_EQ(c->spawn_timer(), 9);
    EXPECT_TRUE(live().empty());
    frames(1);
    EXPECT_EQ(live().size(), 1u);
    EXPECT_EQ(c->spawn_timer(), 0);
    EXPECT_EQ(c->spawn_interval(), 50) << "1500 / 30";
    frames(49);
    EXPECT_EQ(live().size(), 1u);
    frames(1);
    EXPECT_EQ(live().size(), 2u);
}

TEST_F(Spawner, TheIntervalIsInverseToTheHerosSpeedAndClamped) {
    struct Case {
        float speed;
        int interval;
    };
    // The interval is 1500 / speed cut to a whole number: 7 gives 214.28, so 214. 3000 would give
    // 0 and is raised to 1, and a speed of 0 gives INT_MAX instead of a division by zero.
    for (const Case& k : std::vector<Case>{{30, 50}, {1500, 1}, {3000, 1}, {0, INT_MAX}, {7, 214}}) {
        start_game();
        hover_hero({0, 40}, {0, k.speed});
        if (k.speed == 0) c->game_off();  // a hero at rest would end the flight first
        // Ten frames reach the first decision, after which the interval is read.
        frames(10);
        EXPECT_EQ(c->spawn_interval(), k.interval) << "speed " << k.speed;
    }
}

TEST_F(Spawner, TheBandCheckDiscardsSpaceRowsLowAndSkyRowsHighButNotAtTheThreshold) {
    struct Case {
        float height;
        tip_places band;
        bool spawns;
    };
    // Both comparisons are strict: space rows fail only below 550 and sky rows only above it, so
    // at exactly 550 both spawn. The other two bands pass on either side.
    const std::vector<Case> cases{
        {549, tip_places::cosm, false},       {549, tip_places::nebo, true}, {549, tip_places::zeml, true},
        {549, tip_places::nebo_cosmos, true}, {550, tip_places::cosm, true}, {550, tip_places::nebo, true},
        {551, tip_places::nebo, false},       {551, tip_places::cosm, true}, {551, tip_places::zeml, true},
        {551, tip_places::nebo_cosmos, true},
    };
    for (const Case& k : cases) {
        start_game();
        only_row(3);
        c->tip_place[3] = k.band;
        hover_hero({0, k.height}, {100, 0});
        // Called directly, so the result does not depend on the timer.
        c->spawn_prep();
        EXPECT_EQ(live().size(), k.spawns ? 1u : 0u) << "height " << k.height << " band " << static_cast<int>(k.band);
        if (k.spawns && k.band == tip_places::zeml) {
            // A ground row is put at the ground's height however high the hero flies.
            EXPECT_FLOAT_EQ(live().front()->object().position().y, -4.5f);
        }
    }
}

TEST_F(Spawner, EveryShippedRowCanBeDrawnBelowTheThresholdAllButSpaceAboveItAll) {
    int first_space = first_row(tip_places::cosm);
    // Greater than 0, not just found: otherwise no row would be expected at the lower height.
    ASSERT_GT(first_space, 0);
    for (float height : {100.0f, 800.0f}) {
        start_game(3);
        hover_hero({0, height}, {100, 0});
        std::set<int> drawn;
        for (int i = 0; i < 3000; ++i) {
            c->spawn_prep();
            for (pref* p : live()) {
                drawn.insert(p->index);
                // Removed after each draw, so that 3000 draws do not pile up in the scene.
                scene->destroy(p->object());
            }
        }
        std::set<int> expected;
        // Relies on the order and content of the shipped table: space rows must come last, and
        // there can be no row of band nebo, which the check would discard at 800.
        for (int r = 0; r < (height < 550 ? first_space : rows()); ++r) expected.insert(r);
        EXPECT_EQ(drawn, expected) << "height " << height;
    }
}

TEST_F(Spawner, DirectionsAndPlacementFollowTheTable) {
    struct Case {
        tip_places band;
        napravlenie napr;
    };
    const std::vector<Case> cases{
        {tip_places::zeml, napravlenie::лево_право},
        {tip_places::zeml, napravlenie::вверх_вниз},
        {tip_places::zeml, napravlenie::слева_снизу_вправо_вверх},
        {tip_places::nebo_cosmos, napravlenie::лево_право},
        {tip_places::nebo_cosmos, napravlenie::весит},
        {tip_places::nebo_cosmos, napravlenie::слева_снизу_вправо_вверх},
        {tip_places::nebo_cosmos, napravlenie::вверх_вниз},
        {tip_places::cosm, napravlenie::вверх_вниз},
    };
    const engine::Vec2 hero{40, 600};
    for (const Case& k : cases) {
        start_game();
        // Row 5 is only a carrier: its band and direction are overwritten for each case.
        only_row(5);
        c->tip_place[5] = k.band;
        c->napr[5] = k.napr;
        hover_hero(hero, {100, 0});
        std::set<std::pair<int, int>> seen;
        for (int i = 0; i < 60; ++i) {
            c->spawn_prep();
            ASSERT_FALSE(live().empty());
            pref* p = live().back();
            const Vec3 at = p->object().position();
            const std::string what = "band " + std::to_string(static_cast<int>(k.band)) + " napr " +
                                     std::to_string(static_cast<int>(k.napr)) + " right " + std::to_string(p->right) +
                                     " up " + std::to_string(p->up);
            // Collects the distinct direction pairs, counted after the 60 draws.
            seen.insert({p->right, p->up});
            EXPECT_EQ(at.z, -10) << what;
            EXPECT_EQ(p->object().parent(), c->game_go.get()) << what;
            EXPECT_EQ(p->object().name(), "prep");
            if (k.napr == napravlenie::вверх_вниз) {
                EXPECT_TRUE(p->up == 1 && p->right == 0) << "the template's, " << what;
            }
            if (k.napr == napravlenie::лево_право || k.napr == napravlenie::весит) {
                EXPECT_EQ(p->up, 0) << what;
            }
            if (k.band == tip_places::zeml) {
                EXPECT_FLOAT_EQ(at.y, -4.5f) << what;
                // With the hero at x 40, right -1 gives 70, right 1 gives 25 and right 0 gives 55.
                EXPECT_FLOAT_EQ(at.x, hero.x + (p->right == -1 ? 30.0f : 15.0f * (p->right == 1 ? -1.0f : 1.0f)))
                    << what;
            } else if (p->right != 0 && p->up != 0) {
                // Diagonal movers start at x 28 to 65 and 12 units to the side they come from: up
                // 1 at y 588, up -1 at 612.
                EXPECT_GE(at.x, hero.x - 12) << what;
                EXPECT_LE(at.x, hero.x + 25) << what;
                EXPECT_FLOAT_EQ(at.y, hero.y - 12.0f * static_cast<float>(p->up)) << what;
            } else if (p->right != 0) {
                // Sideways movers start 15 units behind their own motion, level with the hero:
                // right 1 at x 25, right -1 at 55.
                EXPECT_FLOAT_EQ(at.x, hero.x - 15.0f * static_cast<float>(p->right)) << what;
                EXPECT_FLOAT_EQ(at.y, hero.y) << what;
            } else {
                // With no sideways motion the obstacle starts ahead at x 55, within 3 units of the
                // hero's height.
                EXPECT_FLOAT_EQ(at.x, hero.x + 15) << what;
                EXPECT_GE(at.y, hero.y - 3) << what;
                EXPECT_LE(at.y, hero.y + 3) << what;
            }
        }
        // Four pairs for the diagonals, one for the vertical movers, which keep the template's,
        // and two for the rest.
        const std::size_t kinds = k.napr == napravlenie::слева_снизу_вправо_вверх ? 4
                                  : k.napr == napravlenie::вверх_вниз             ? 1
                                                                                  : 2;
        EXPECT_EQ(seen.size(), kinds) << "every direction of its kind is drawn";
    }
}

TEST_F(Spawner, ARiserNearTheGroundStartsNoLowerThanMinusThree) {
    only_row(5);
    c->tip_place[5] = tip_places::nebo_cosmos;
    c->napr[5] = napravlenie::вверх_вниз;
    // From -2 the draw spans -5 to 1. A draw of -4 is put at -3, while -3.2 stays as it is, hence
    // the bound of -3.5 below.
    hover_hero({0, -2}, {100, 0});
    bool clamped = false;
    for (int i = 0; i < 200; ++i) {
        c->spawn_prep();
        ASSERT_FALSE(live().empty());
        const float y = live().back()->object().position().y;
        EXPECT_GE(y, -3.5f);
        clamped = clamped || y == -3.0f;
    }
    EXPECT_TRUE(clamped) << "draws below -3.5 are put at -3";
}

TEST_F(Spawner, ADrawThatNamesNoRowSpawnsNothingAndSaysWhyOncePerFlight) {
    struct Case {
        int min, max;
        const char* reason;
    };
    // One reversed range, one running over the end of the table, one wholly past it and one
    // starting below 0.
    const std::vector<Case> cases{
        {5, 3, "is reversed"}, {27, 31, "reaches past"}, {29, 29, "reaches past"}, {-1, 2, "reaches past"}};
    for (const Case& k : cases) {
        start_game();
        engine::clear_log();
        c->min_test_pref = k.min;
        c->max_test_pref = k.max;
        // At 1500 the interval is 1, so frames 10 to 30 each make a decision: 21 failures, yet one
        // log line.
        hover_hero({0, 40}, {1500, 0});
        frames(30);
        EXPECT_TRUE(live().empty()) << k.min << ":" << k.max;
        EXPECT_EQ(count_logged_containing(k.reason), 1) << k.min << ":" << k.max;
        // The log is not cleared for the new flight, so its own line brings the count to 2.
        c->rebut_canv();
        hover_hero({0, 40}, {1500, 0});
        frames(30);
        EXPECT_EQ(count_logged_containing(k.reason), 2) << "the next flight says it again";
    }
}

TEST_F(Spawner, AnOverrideOfOneRowSpawnsOnlyThatRow) {
    c->min_test_pref = c->max_test_pref = 21;
    hover_hero({0, 40}, {1500, 0});
    frames(40);
    // Ensures that the loop below has a fair number of obstacles to check.
    ASSERT_GT(live().size(), 10u);
    for (pref* p : live()) EXPECT_EQ(p->index, 21);
}

TEST_F(Spawner, AnEmptyCatalogueSpawnsNothing) {
    const auto file = data_dir / "empty.json";
    // The temporary stream closes at the end of this statement, so the file is complete before
    // start_game reads it.
    std::ofstream(file) << "[]\n";
    options.catalogue_file = file.string();
    // The game from SetUp has the shipped catalogue; the option counts only for a new one.
    start_game();
    // An empty list is valid data, so loading reports no error and the lack shows only when a
    // spawn is due.
    ASSERT_TRUE(game_scene.errors.empty());
    hover_hero({0, 40}, {1500, 0});
    frames(30);
    EXPECT_TRUE(live().empty());
    EXPECT_EQ(count_logged_containing("the obstacle catalogue is empty"), 1);
}

}  // namespace
