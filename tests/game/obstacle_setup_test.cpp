// Dressing an obstacle from its row, the authoring operations and the preparation step.
#include "obstacle_fixture.h"

#include <limits>

#include "game/obstacles/obstacle_parts.h"

namespace {

using engine::Vec3;

class ObstacleSetup : public ObstacleFixture {
protected:
    void SetUp() override {
        ObstacleFixture::SetUp();
        start_game();
    }
    int rows() const { return static_cast<int>(c->scale.size()); }
    // The first row whose wheel and effect parts are as asked.
    int row_with(bool wheel, bool third_wheel, bool effect, bool second_effect) const {
        for (int i = 0; i < rows(); ++i) {
            const auto k = static_cast<std::size_t>(i);
            if (static_cast<bool>(c->wheel[k]) != wheel || static_cast<bool>(c->effect[k]) != effect) continue;
            // A third wheel at the origin means there is none, so at_origin is the opposite of
            // having one. Equality with third_wheel is therefore a mismatch: asked for true, a row
            // at the origin gives true == true and is skipped.
            if (wheel && obstacle_parts::at_origin(c->wheel_pos_3[k]) == third_wheel) continue;
            if (effect && obstacle_parts::at_origin(c->effect_pos_2[k]) == second_effect) continue;
            return i;
        }
        return -1;
    }
};

TEST_F(ObstacleSetup, ShowBuildsThePartsTheRowAsksForWhereItSaysSo) {
    struct Case {
        bool wheel, third_wheel, effect, second_effect;
        std::vector<std::string> parts;
    };
    // The names are in the order the parts are built, and the comparison is on the whole list, so
    // an extra, lost or reordered part fails.
    const std::vector<Case> cases{
        {false, false, false, false, {"pr"}},
        {true, false, false, false, {"pr", "w1", "w2"}},
        {true, true, false, false, {"pr", "w1", "w2", "w3"}},
        {false, false, true, false, {"pr", "e1"}},
        {false, false, true, true, {"pr", "e1", "e2"}},
    };
    for (const Case& k : cases) {
        const int row = row_with(k.wheel, k.third_wheel, k.effect, k.second_effect);
        ASSERT_GE(row, 0) << "the shipped catalogue has no row with parts " << ::testing::PrintToString(k.parts);
        pref& p = place(row);
        EXPECT_EQ(part_names(p), k.parts) << "row " << row;
        const auto r = static_cast<std::size_t>(row);
        engine::Object& root = p.object();
        // The lookup doubles as the test for the part: cases without wheels skip this block, and
        // the name list above has already required w1 where it belongs.
        if (engine::Object* w1 = root.find_child("w1")) {
            EXPECT_TRUE(engine::nearly_equal(w1->local_position(), c->wheel_pos_1[r]));
            EXPECT_TRUE(engine::nearly_equal(w1->local_scale(), c->scale_whil[r]));
            EXPECT_EQ(w1->get<engine::Animator>()->controller(), c->wheel[r]);
        }
        if (engine::Object* e1 = root.find_child("e1")) {
            EXPECT_TRUE(engine::nearly_equal(e1->local_position(), c->effect_pos_1[r]));
            EXPECT_NEAR(e1->local_rotation(), c->effect_rot_1[r].z_degrees(), 1e-4);
            EXPECT_EQ(e1->get<engine::Animator>()->controller(), c->effect[r]);
            EXPECT_NE(e1->get<engine::SpriteRenderer>()->sprite, nullptr) << "the first frame shows at once";
        }
        // Removed before the next case places its own obstacle; p and root must not be used after
        // this.
        scene->destroy(root);
    }
}

TEST_F(ObstacleSetup, ShowCopiesTheRowIntoTheFieldsTheTriggerAndTheSpritePart) {
    const int row = row_with(true, false, false, false);
    const auto r = static_cast<std::size_t>(row);
    pref& p = place(row);
    EXPECT_EQ(p.giv_coin, c->giv_coin[r]);
    EXPECT_EQ(p.napr, c->napr[r]);
    EXPECT_EQ(p.name_prp, c->name_prp[r]);
    EXPECT_EQ(p.sprite, c->sprt_prp[r]);
    EXPECT_EQ(p.pr->sprite, c->sprt_prp[r]);
    EXPECT_TRUE(engine::nearly_equal(p.pr->object().local_scale(), c->scale[r]));
    const auto* box = p.object().get<engine::BoxCollider>();
    // The row keeps three components and the trigger two, so z is dropped for the comparison.
    EXPECT_TRUE(engine::nearly_equal(box->offset, c->bx_offset[r].xy()));
    EXPECT_TRUE(engine::nearly_equal(box->size, c->bx_size[r].xy()));
    EXPECT_EQ(p.anim_pr, c->anim_pr[r]);
}

TEST_F(ObstacleSetup, ShowTwiceLeavesOneSetOfPartsAndKeepsTheHarvestedWheelPositions) {
    const int wheels = row_with(true, true, false, false);
    const int effects = row_with(false, false, true, true);
    pref& p = place(wheels);
    p.show();
    EXPECT_EQ(part_names(p), (std::vector<std::string>{"pr", "w1", "w2", "w3"}));
    // A copy by value, taken before the second row is shown, because show() replaces the parts and
    // this w1 goes with them.
    const Vec3 old_w1 = p.object().find_child("w1")->local_position();
    // The same obstacle is pointed at a row without wheels, so the wheel parts must go, while the
    // field keeps the position harvested from them.
    p.index = effects;
    p.show();
    EXPECT_EQ(part_names(p), (std::vector<std::string>{"pr", "e1", "e2"}));
    // The harvest runs after the row's wheel positions are copied, so the old parts' win.
    EXPECT_TRUE(engine::nearly_equal(p.wheel_pos_1, old_w1));
}

TEST_F(ObstacleSetup, AnIndexPastTheLastRowLogsItAndKeepsTheTemplate) {
    // Rows count from 0, so the number of rows is the first index with no row behind it.
    pref& p = place(rows());
    EXPECT_TRUE(logged("хуй" + std::to_string(rows())));
    EXPECT_EQ(part_names(p), std::vector<std::string>{"pr"});
    EXPECT_EQ(p.sprite, nullptr);
    EXPECT_EQ(p.giv_coin, 0);
    frames(2);  // and it lives on without a row
    EXPECT_EQ(live().size(), 1u);
}

TEST_F(ObstacleSetup, CreatAppendsTheObstacleAsANewRowAndMovesItsIndexOn) {
    const int last = rows() - 1;
    pref& p = place(last);
    // The setter changes the obstacle and not its row, so 777 found in the new row shows that
    // creat writes the obstacle's fields and does not copy the source row.
    ASSERT_TRUE(p.object().call("set_giv_coin", 777));
    const std::size_t parts_before = p.object().children().size();
    ASSERT_TRUE(p.object().call("creat"));
    ASSERT_EQ(rows(), last + 2);
    EXPECT_EQ(p.index, last + 1) << "it names the row just appended";
    const auto added = static_cast<std::size_t>(last + 1);
    EXPECT_EQ(c->giv_coin[added], 777);
    EXPECT_EQ(c->sprt_prp[added], c->sprt_prp[added - 1]);
    EXPECT_EQ(c->effect[added], c->effect[added - 1]);
    EXPECT_EQ(c->anim_pr[added], c->anim_pr[added - 1]);
    // The lists are parallel and one index reads them all, so they have to grow together.
    EXPECT_EQ(c->name_prp.size(), added + 1);
    EXPECT_EQ(c->scale_ef.size(), added + 1);
    // creat builds parts without harvesting the ones it has
    EXPECT_EQ(p.object().children().size(), 2 * parts_before - 1);
}

// No index comes after the largest one: creat refuses with the index line and appends nothing.
TEST_F(ObstacleSetup, CreatAtTheLargestIndexRefusesWithTheIndexLine) {
    constexpr std::int32_t last_index = std::numeric_limits<std::int32_t>::max();
    const int before = rows();
    pref& p = place(last_index);
    // Placing at an index with no row logs the index line too. Clearing here makes the single line
    // counted below the one from creat.
    engine::clear_log();
    ASSERT_TRUE(p.object().call("creat"));
    EXPECT_EQ(rows(), before);
    EXPECT_EQ(c->anim_pr.size(), static_cast<std::size_t>(before));
    EXPECT_EQ(p.index, last_index);
    ASSERT_EQ(engine::log_lines().size(), 1u);
    EXPECT_EQ(engine::log_lines()[0].text, "хуй2147483647");
    EXPECT_EQ(engine::log_lines()[0].level, engine::LogLevel::error);
}

TEST_F(ObstacleSetup, RewriteTakesTheTriggerAsShapedAndThePartsWhereTheyWereMoved) {
    const int row = row_with(true, false, false, false);
    const auto r = static_cast<std::size_t>(row);
    pref& p = place(row);
    // Moves the part and leaves the field wheel_pos_1 alone; rewrite has to read the position back
    // from the part.
    p.object().find_child("w1")->set_local_position({-2, 1.25f, -0.1f});
    auto* box = p.object().get<engine::BoxCollider>();
    box->offset = {0.5f, 2};
    box->set_size({3, 1});
    p.giv_coin = 5;
    p.rewrite();
    EXPECT_TRUE(logged("СОХРАНЕНО"));
    EXPECT_EQ(c->giv_coin[r], 5);
    EXPECT_TRUE(engine::nearly_equal(c->bx_offset[r], Vec3{0.5f, 2, 0}));
    EXPECT_TRUE(engine::nearly_equal(c->bx_size[r], Vec3{3, 1, 0}));
    EXPECT_TRUE(engine::nearly_equal(p.bx_size, Vec3{3, 1, 0}));
    EXPECT_TRUE(engine::nearly_equal(c->wheel_pos_1[r], Vec3{-2, 1.25f, -0.1f}));
    EXPECT_EQ(part_names(p), (std::vector<std::string>{"pr", "w1", "w2"}));
    EXPECT_TRUE(engine::nearly_equal(p.object().find_child("w1")->local_position(), Vec3{-2, 1.25f, -0.1f}));
}

TEST_F(ObstacleSetup, ZeroClearsTheFieldsForANewRowAndLeavesTheRest) {
    const int row = row_with(false, false, true, true);
    pref& p = place(row);
    const auto band = p.tip_place;
    const auto location = p.loc;
    // A copy of the whole list, so a change that zero made to the catalogue would show.
    const auto catalogue_coins = c->giv_coin;
    // The field bx_offset must take this value from the trigger; it is not cleared with the rest.
    p.object().get<engine::BoxCollider>()->offset = {1, 2};
    p.zero();
    EXPECT_TRUE(engine::nearly_equal(p.scale, Vec3{}));
    EXPECT_EQ(p.giv_coin, 0);
    EXPECT_EQ(p.napr, napravlenie::лево_право);
    EXPECT_EQ(p.tip_prep, obstacle_records::tip_prp::bonus);
    EXPECT_EQ(p.aft_activate, obstacle_records::aft_activates::ничего);
    EXPECT_TRUE(p.name_prp.empty());
    EXPECT_TRUE(engine::nearly_equal(p.bx_offset, Vec3{1, 2, 0}));
    EXPECT_FALSE(p.wheel);
    EXPECT_FALSE(p.effect);
    EXPECT_FALSE(p.anim_pr);
    EXPECT_EQ(p.tip_place, band);
    EXPECT_EQ(p.loc, location);
    // The effect field is now empty, yet the parts built from it stay: zero clears fields and does
    // not rebuild.
    EXPECT_EQ(part_names(p), (std::vector<std::string>{"pr", "e1", "e2"}));
    EXPECT_EQ(c->giv_coin, catalogue_coins);
}

TEST_F(ObstacleSetup, PreparationSetsTheHeightLimitsByBandAndStartsTheAnimation) {
    struct Case {
        tip_places band;
        napravlenie napr;
        float y0, y1;
    };
    constexpr float h = 7.5f;
    // With весит off the ground the limits are the starting height plus and minus 1, here 6.5 and
    // 8.5. A moving one gets fixed limits: from -3 in the sky, from 300 in space, both up to
    // 100000. In the ground cases both are -3.
    const std::vector<Case> cases{
        {tip_places::zeml, napravlenie::весит, -3, -3},
        {tip_places::nebo, napravlenie::весит, h - 1, h + 1},
        {tip_places::nebo_cosmos, napravlenie::весит, h - 1, h + 1},
        {tip_places::cosm, napravlenie::весит, h - 1, h + 1},
        {tip_places::nebo, napravlenie::вверх_вниз, -3, 100000},
        {tip_places::cosm, napravlenie::лево_право, 300, 100000},
        {tip_places::zeml, napravlenie::вверх_вниз, -3, -3},
    };
    for (const Case& k : cases) {
        pref& p = place(0);
        // Overrides what place() took from row 0. This must happen before the first frame, which
        // works out the limits from the band, the motion and the height at that moment.
        p.tip_place = k.band;
        p.napr = k.napr;
        p.object().set_position({0, h, -10});
        frames(1);
        EXPECT_FLOAT_EQ(p.lower_limit(), k.y0) << static_cast<int>(k.band) << " " << static_cast<int>(k.napr);
        EXPECT_FLOAT_EQ(p.upper_limit(), k.y1) << static_cast<int>(k.band) << " " << static_cast<int>(k.napr);
        EXPECT_EQ(p.anim->controller(), c->anim_pr[0]);
        scene->destroy(p.object());
    }
}

}  // namespace
