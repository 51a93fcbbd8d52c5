// Whole careers on the real game: what the flights paid and the shop took adds up to the coins
// the save file holds at the end.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numeric>
#include <sstream>

#include "career.h"
#include "game/core/ff.h"
#include "headless_game.h"
#include "engine/base/log.h"
#include "game/core/catalogue_ids.h"
#include "shop_items.h"
#include "spawn_tally.h"

namespace {

// A minute a flight at most, so that no lucky chain of obstacles makes a test slow.
constexpr int kShortCap = 60 * 60;

Policy never_buys() {
    engine::Random unused(1);
    Policy p = *make_policy("careful", unused);
    p.name = "never buys";
    p.coin_order.clear();
    p.diamond_order.clear();
    return p;
}

// The price of the items a flight row says were bought after it.
std::int64_t prices_of(const std::string& bought, bool diamonds) {
    std::int64_t sum = 0;
    std::stringstream in(bought);
    for (std::string name; std::getline(in, name, ';');) {
        if (!name.empty() && name.front() == ' ') name.erase(0, 1);
        bool found = false;
        for (const ShopItem& i : shop_items())
            if (i.name == name) {
                found = true;
                if (i.diamonds == diamonds) sum += i.price;
            }
        EXPECT_TRUE(found) << "unknown item \"" << name << "\"";
    }
    return sum;
}

class Career : public ::testing::Test {
protected:
    void SetUp() override { engine::set_log_quiet(true); }
    static CareerResult play(const std::string& policy, std::uint64_t seed, int flights) {
        engine::Random rng(seed);
        CareerSettings s;
        s.seed = seed;
        s.flights = flights;
        s.frame_cap = kShortCap;
        return play_career(*make_policy(policy, rng), s);
    }
};

TEST_F(Career, APlayerWhoNeverBuysKeepsEveryCoinItsFlightsPaid) {
    CareerSettings s;
    s.seed = 11;
    s.flights = 12;
    s.frame_cap = kShortCap;
    const CareerResult r = play_career(never_buys(), s);
    ASSERT_EQ(r.flights.size(), 12u);
    std::int64_t balance = 0;
    for (const FlightRow& f : r.flights) {
        SCOPED_TRACE(f.flight);
        EXPECT_GT(f.paid, 0);
        EXPECT_EQ(f.spent, 0);
        EXPECT_TRUE(f.bought.empty());
        balance += f.paid;
        EXPECT_EQ(f.coins, balance);
    }
    EXPECT_EQ(r.saved_coins, balance);
    for (const ItemTimes& t : r.items) EXPECT_FALSE(t.bought.happened()) << t.list_id;
}

TEST_F(Career, CoinsAtTheEndAreWhatFlightsPaidLessWhatTheShopTook) {
    const CareerResult r = play("careful", 3, 30);
    ASSERT_EQ(r.flights.size(), 30u);
    std::int64_t paid = 0, spent = 0, diamonds = 0, spent_diamonds = 0;
    int purchases = 0;
    for (const FlightRow& f : r.flights) {
        SCOPED_TRACE(f.flight);
        paid += f.paid;
        spent += f.spent;
        diamonds += f.diamonds_paid;
        spent_diamonds += f.spent_diamonds;
        // The shop took each item's price, no more and no less.
        EXPECT_EQ(f.spent, prices_of(f.bought, false));
        EXPECT_EQ(f.spent_diamonds, prices_of(f.bought, true));
        purchases += f.bought.empty() ? 0 : 1;
        // A flight pays its pickups, a coin a metre and, on a new record, 68 % of it.
        // A flight ended by the cap pays its pickups only.
        const std::int64_t bonus = f.new_record ? static_cast<std::int64_t>(static_cast<float>(f.record) * 0.68f) : 0;
        EXPECT_EQ(f.paid, f.capped ? f.pickups : f.pickups + f.distance + bonus);
        EXPECT_EQ(f.diamonds_paid, f.diamonds);
        EXPECT_EQ(f.coins, paid - spent);
    }
    EXPECT_GE(purchases, 2) << "the career should have bought something to test";
    EXPECT_EQ(r.saved_coins, paid - spent);
    EXPECT_EQ(r.saved_diamonds, diamonds - spent_diamonds);
    // What the rows say was bought is what the career's purchase times say.
    for (const ItemTimes& t : r.items)
        if (t.bought.happened()) {
            const std::string& after = r.flights.at(static_cast<std::size_t>(t.bought.flight - 1)).bought;
            EXPECT_NE(after.find(find_item(t.list_id)->name), std::string::npos) << t.list_id;
            EXPECT_TRUE(t.affordable.happened());
            EXPECT_LE(t.affordable.flight, t.bought.flight);
        }
}

TEST_F(Career, AFlightLongerThanTheCapEndsWithoutItsReward) {
    CareerSettings s;
    s.seed = 5;
    s.flights = 3;
    s.frame_cap = 30;  // half a second: no flight comes to rest so soon
    const CareerResult r = play_career(never_buys(), s);
    ASSERT_EQ(r.flights.size(), 3u);
    for (const FlightRow& f : r.flights) {
        SCOPED_TRACE(f.flight);
        EXPECT_TRUE(f.capped);
        EXPECT_EQ(f.paid, f.pickups);
        EXPECT_NEAR(f.seconds, 30.0 / 60, 1.0 / 60);
    }
}

TEST_F(Career, ObstaclesAreCountedByRowAndNoRowAppearsOutOfItsBand) {
    const CareerResult r = play("greedy", 9, 6);
    const HeadlessGame game(1, FLIGHT_ASSET_DIR);
    const auto& bands = game.controller().tip_place;
    ASSERT_EQ(r.rows.size(), bands.size());
    ASSERT_EQ(r.row_names, game.controller().name_prp);
    std::int64_t total = 0;
    for (std::size_t i = 0; i < bands.size(); ++i) {
        SCOPED_TRACE(r.row_names[i]);
        using band = obstacle_records::tip_places;
        if (bands[i] == band::cosm) {
            EXPECT_EQ(r.rows[i][0], 0);
        }
        if (bands[i] == band::nebo) {
            EXPECT_EQ(r.rows[i][1], 0);
        }
        total += r.rows[i][0] + r.rows[i][1];
    }
    EXPECT_GT(total, 0);
    EXPECT_EQ(total, r.spawns);
    EXPECT_LE(r.spawns_removed_first_frame, r.spawns);
}

// The spawner's own calls, made by hand with the hero held at a height: a ground row drawn high
// up is placed on the ground, too far below the hero to live past its first frame.
TEST_F(Career, AGroundRowDrawnHighUpIsCountedAsRemovedInItsFirstFrame) {
    HeadlessGame game(4, FLIGHT_ASSET_DIR);
    ff& c = game.controller();
    using band = obstacle_records::tip_places;
    auto first_row = [&](band b) {
        for (std::size_t i = 0; i < c.tip_place.size(); ++i)
            if (c.tip_place[i] == b) return static_cast<std::int32_t>(i);
        return std::int32_t{-1};
    };
    const std::int32_t ground = first_row(band::zeml), sky = first_row(band::nebo_cosmos);
    ASSERT_GE(ground, 0);
    ASSERT_GE(sky, 0);
    SpawnTally tally(c);
    engine::Object* hero = c.hero();
    ASSERT_TRUE(hero && c.game_go);
    hero->set_parent(c.game_go.get(), true);
    struct Case {
        std::int32_t row;
        float height;
        bool removed;
    };
    const std::vector<Case> cases{{ground, 40, false}, {ground, 2000, true}, {sky, 2000, false}, {sky, 40, false}};
    std::int64_t removed = 0;
    for (std::size_t k = 0; k < cases.size(); ++k) {
        SCOPED_TRACE(k);
        const Case& cs = cases[k];
        c.min_test_pref = cs.row;
        c.max_test_pref = cs.row + 1;
        hero->set_position({hero->position().x, cs.height, hero->position().z});
        c.spawn_prep();
        tally.after_frame();
        game.frames(1);
        tally.after_frame();
        EXPECT_EQ(tally.spawns(), static_cast<std::int64_t>(k + 1));
        removed += cs.removed ? 1 : 0;
        EXPECT_EQ(tally.removed_in_first_frame(), removed);
        EXPECT_GT(tally.rows()[static_cast<std::size_t>(cs.row)][cs.height < SpawnTally::kThreshold ? 0 : 1], 0);
    }
}

TEST_F(Career, APlainPlayerLaunchesAtFullPowerNeverActsAndBuysTheCheapestItemItCanAfford) {
    const CareerResult r = play("plain", 2, 45);
    ASSERT_FALSE(r.flights.empty());
    std::vector<std::int32_t> owned;  // bought so far, by list id
    int purchases = 0;
    for (std::size_t n = 0; n < r.flights.size(); ++n) {
        const FlightRow& f = r.flights[n];
        SCOPED_TRACE(f.flight);
        EXPECT_EQ(f.actions, 0) << "no shot, no power-up";
        if (f.starter != starter::slingshot && f.starter != starter::fuse_barrel) {
            EXPECT_GE(f.fill, 0.97f) << "the bar at its top";
        }
        for (const ItemTimes& t : r.items)
            if (t.bought.flight == f.flight) {
                owned.push_back(t.list_id);
                ++purchases;
                const ShopItem* item = find_item(t.list_id);
                // A starter bought is the next flight's.
                if (item->is_starter() && n + 1 < r.flights.size()) {
                    EXPECT_EQ(r.flights[n + 1].starter, item->entry());
                }
            }
        // Nothing left unbought that the coins would pay for.
        for (const ShopItem& i : shop_items())
            if (!i.diamonds && std::find(owned.begin(), owned.end(), i.list_id) == owned.end()) {
                EXPECT_LT(f.coins, i.price) << i.name;
            }
    }
    EXPECT_GE(purchases, 1) << "the career should have bought something to test";
}

}  // namespace
