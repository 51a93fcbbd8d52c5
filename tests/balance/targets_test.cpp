// The targets measured on hand-made careers: flight lengths by starter, waits between purchases,
// the wait still open at the end, items never bought, the coin rate by starter; each policy's
// limits; the launch table's targets on hand-made tables.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <set>

#include "shop_items.h"
#include "targets.h"

namespace {

// A career whose rounds each last a minute, with the given items bought after the given flights.
CareerResult career(int flights, const std::vector<std::pair<std::int32_t, int>>& bought) {
    CareerResult r;
    for (int n = 1; n <= flights; ++n) {
        FlightRow f;
        f.flight = n;
        // The minute a flight ends equals its number, so a wait counted in flights reads the same
        // in minutes.
        f.minutes = n;
        // Odd flights last 10 seconds and even ones 30. Over 100 flights that is fifty of each, so
        // the median is the midpoint, 20, and the 95th percentile is 30.
        f.seconds = n % 2 ? 10 : 30;
        f.cycle_seconds = 60;
        r.flights.push_back(f);
    }
    // Every shop item gets a row, bought or not. One missing from the list keeps its default
    // times, which is how an item never bought reaches measure().
    for (const ShopItem& i : shop_items()) {
        ItemTimes t{i.list_id, {}, {}};
        for (const auto& [id, flight] : bought)
            if (id == i.list_id) t.bought = t.affordable = {flight, static_cast<double>(flight)};
        r.items.push_back(t);
    }
    return r;
}

// Purchases in shop order, the first after flight 3 and each next one `step` flights later: with a
// step of 2 they fall at 3, 5, 7, 9 and so on.
std::vector<std::pair<std::int32_t, int>> everything_by(int step) {
    std::vector<std::pair<std::int32_t, int>> out;
    int flight = 3;
    for (const ShopItem& i : shop_items()) out.emplace_back(i.list_id, flight), flight += step;
    return out;
}

// Reads a measure through the target that reports it, so the test also covers the link between the
// row's name and its value. An unknown name is recorded with ADD_FAILURE because gtest's fatal
// checks can't be used in a function that returns a value.
double value_of(const std::string& name, const CareerMeasures& m) {
    for (const Target& t : targets("greedy"))
        if (t.name == name) return t.value(m);
    ADD_FAILURE() << "no target " << name;
    return 0;
}

TEST(Targets, EveryItemBoughtGivesTheLongestGapAndTheLastPurchase) {
    // With steps of two, moving the fifth item onto the fourth's flight 9 leaves a gap of 4
    // minutes up to the sixth at 13. Moving the last one 10 later makes its gap 2 + 10 = 12, which
    // stays the longest.
    auto bought = everything_by(2);
    bought.back().second += 10;           // one gap of 12 minutes
    bought[4].second = bought[3].second;  // two items after one flight
    const CareerMeasures m = measure(career(100, bought));
    EXPECT_EQ(m.first_purchase_flight, 3);
    EXPECT_EQ(m.longest_wait_minutes, 12);
    EXPECT_EQ(m.all_items_minutes, bought.back().second);
    EXPECT_EQ(m.most_items_after_one_flight, 2);
    EXPECT_EQ(m.capped_flights, 0);
    EXPECT_EQ(m.median_flight_small_seconds, 20);
    EXPECT_TRUE(std::isnan(m.median_flight_big_seconds)) << "no flight with a big starter";
    EXPECT_EQ(m.p95_flight_seconds, 30);
}

TEST(Targets, SomethingNeverBoughtLeavesItsWaitOpenToTheEnd) {
    auto bought = everything_by(1);
    bought.pop_back();  // the last item is never bought
    const CareerMeasures m = measure(career(200, bought));
    EXPECT_EQ(m.all_items_minutes, kNever);
    // Purchases one minute apart leave no long gap between them, so the stretch from the last
    // purchase to minute 200 must win even though no purchase ends it.
    EXPECT_EQ(m.longest_wait_minutes, 200 - bought.back().second);
    // With no purchase at all, the whole career of 50 minutes is one open wait.
    const CareerMeasures none = measure(career(50, {}));
    EXPECT_EQ(none.first_purchase_flight, kNever);
    EXPECT_EQ(none.longest_wait_minutes, 50);
    // What a career that buys nothing still meets: short flights, and nothing to compare or count.
    const std::set<std::string> still_met{
        "median flight, starters 0-3 (seconds)",  "median flight, starters 4-5 (seconds)",
        "95th percentile flight (seconds)",       "flights at the frame cap",
        "most items bought after one flight",     "coins per minute rise with each starter",
        "spawns removed in their first frame (%)"};
    // Checked both ways: a target in the set must be met and one outside it must be missed. A
    // target added to the list therefore fails here until it is decided whether an idle career
    // meets it.
    for (const Target& t : targets("greedy")) EXPECT_EQ(t.met(t.value(none)), still_met.count(t.name) == 1) << t.name;
}

TEST(Targets, FlightsAreSplitByStarterAndTheSlowestAndCappedOnesCount) {
    CareerResult r = career(40, {});
    for (FlightRow& f : r.flights) {
        // Starters 2 and 5 stand for the two groups whose medians are kept apart, 0 to 3 and 4 to
        // 5.
        f.starter = f.flight <= 20 ? 2 : 5;
        f.seconds = f.flight <= 20 ? 40 : 90;
    }
    // Index 39 is flight 40. By length the flights are now twenty of 40 seconds, seventeen of 90,
    // then 150, 200 and 600. The three long ones leave the big starters' median at 90, and 95% of
    // 40 is the 38th, the 150.
    r.flights[39].seconds = 600;
    r.flights[39].capped = true;
    r.flights[38].seconds = 200;
    r.flights[37].seconds = 150;
    const CareerMeasures m = measure(r);
    EXPECT_EQ(m.median_flight_small_seconds, 40);
    EXPECT_EQ(m.median_flight_big_seconds, 90);
    EXPECT_EQ(m.p95_flight_seconds, 150);  // the 38th of 40 by length
    EXPECT_EQ(m.capped_flights, 1);
    EXPECT_EQ(value_of("flights at the frame cap", m), 1);
}

TEST(Targets, CoinsPerMinuteMustRiseFromEachStarterToTheNext) {
    struct Case {
        const char* what;
        std::vector<std::pair<int, std::int64_t>> starter_paid;  // per flight, each round a minute long
        // 1 when the coins rise from each starter flown to the next one flown, 0 when they don't.
        double rises;
    };
    // Starters that never flew are passed over: the second case compares 10, 45, 200 and 900 for
    // starters 0, 1, 3 and 5. In the third, starter 2's median of 345 falls below starter 1's 400.
    // In the last, medians of 12 and 25 rise, though the mean of starter 0's rounds would be 1674.
    const std::vector<Case> cases{
        {"one starter only", {{0, 10}, {0, 30}}, 1},
        {"each starter earns more", {{0, 10}, {1, 40}, {1, 50}, {3, 200}, {5, 900}}, 1},
        {"the third earns less than the second", {{0, 10}, {1, 400}, {2, 300}, {2, 390}, {3, 1000}}, 0},
        {"equal is no rise", {{0, 10}, {1, 10}}, 0},
        // The median of each starter's rounds counts, not one lucky round.
        {"one lucky round", {{0, 10}, {0, 12}, {0, 5000}, {1, 20}, {1, 30}}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CareerResult r = career(static_cast<int>(c.starter_paid.size()), {});
        // A round's cycle is 60 seconds, so what a flight paid is also its coins per minute.
        for (std::size_t i = 0; i < c.starter_paid.size(); ++i)
            r.flights[i].starter = c.starter_paid[i].first, r.flights[i].paid = c.starter_paid[i].second;
        EXPECT_EQ(measure(r).coins_rise_with_starters, c.rises);
    }
}

TEST(Targets, TheShareOfSpawnsRemovedAtOnceIsAPercentage) {
    CareerResult r = career(3, {});
    // With no spawns there is nothing to divide by, and the share is NaN rather than 0.
    EXPECT_TRUE(std::isnan(measure(r).spawns_removed_first_frame_percent)) << "nothing spawned";
    r.spawns = 400;
    r.spawns_removed_first_frame = 30;
    // Measured again because the measures are worked out from the career as it stands at the call:
    // 30 of 400 is 7.5%.
    const CareerMeasures m = measure(r);
    EXPECT_DOUBLE_EQ(m.spawns_removed_first_frame_percent, 7.5);
    EXPECT_DOUBLE_EQ(value_of("spawns removed in their first frame (%)", m), 7.5);
}

}  // namespace

TEST(Targets, EachPolicyKeepsTheSameRowsWithItsOwnLimits) {
    struct Case {
        const char* policy;
        const char* target;
        double value;
        bool met;
    };
    // Values on both sides of a limit pin it down: for the careful policy 7.9 fails and 8 passes,
    // so the lower limit itself is allowed. kNone passes where kNever fails: a median with no
    // flights behind it is not held against a career, but a first purchase that never comes is.
    const std::vector<Case> cases{
        {"greedy", "median flight, starters 0-3 (seconds)", 3, true},
        {"careful", "median flight, starters 0-3 (seconds)", 7.9, false},
        {"careful", "median flight, starters 0-3 (seconds)", 8, true},
        {"careful", "median flight, starters 0-3 (seconds)", 45.1, false},
        {"careful", "median flight, starters 4-5 (seconds)", 14.9, false},
        {"careful", "median flight, starters 4-5 (seconds)", 100, true},
        {"careful", "median flight, starters 4-5 (seconds)", kNone, true},
        {"plain", "median flight, starters 0-3 (seconds)", 3.9, false},
        {"plain", "median flight, starters 0-3 (seconds)", 60, true},
        {"careful", "first purchase (flight)", 1, false},
        {"plain", "first purchase (flight)", 1, true},
        {"plain", "first purchase (flight)", 6, false},
        {"plain", "first purchase (flight)", kNever, false},
        {"plain", "every item (minutes)", 481, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.policy) + ": " + c.target + " " + std::to_string(c.value));
        // The list is held once so that the iterator found and the end it is compared with belong
        // to the same list.
        const auto& list = targets(c.policy);
        const auto t = std::find_if(list.begin(), list.end(), [&](const Target& x) { return x.name == c.target; });
        // Fatal, because the next line dereferences the iterator.
        ASSERT_NE(t, list.end());
        EXPECT_EQ(t->met(c.value), c.met);
    }
    for (const char* policy : {"careful", "plain", "random"}) {
        // The sizes must match before the loop uses one index for both lists. Matching names in
        // the same order let rows of different policies be compared by position.
        ASSERT_EQ(targets(policy).size(), targets("greedy").size()) << policy;
        for (std::size_t i = 0; i < targets(policy).size(); ++i)
            EXPECT_EQ(targets(policy)[i].name, targets("greedy")[i].name) << policy;
    }
}

// Starters 0 to 5 at the shipped prices (3 and 5 share one), with these median metres.
std::vector<LaunchRow> launches(const std::array<double, 6>& metres) {
    const std::array<std::int64_t, 6> prices{0, 100000, 5000000, 10000000, 50000000, 10000000};
    std::vector<LaunchRow> rows;
    // The other numbers are the same for each starter, so the tables differ in distance only.
    for (int s = 0; s < 6; ++s) rows.push_back({s, prices[static_cast<std::size_t>(s)], 5, metres[s], 3, 2});
    return rows;
}

TEST(Targets, EveryStarterThrowsFartherThanTheCheaperOnesByTheLowestRatio) {
    struct Case {
        const char* what;
        std::array<double, 6> metres;
        double lowest;
    };
    // Each starter is divided by the cheaper ones and the lowest quotient counts. Starters 3 and 5
    // cost the same, so the farther is divided by the nearer: 100 over 80 gives 1.25 whichever of
    // them leads. Starter 4 is the exception: it costs more than 3 and 5 but is held only against
    // 0 to 2, so 60 metres gives 60 / 40 = 1.5 although starter 5 reaches 200.
    const std::vector<Case> cases{
        {"each 2x the one before, 5 over 3", {10, 20, 40, 80, 1000, 200}, 2},
        {"one price: either order", {10, 20, 40, 200, 1000, 80}, 2},
        {"one price: too close", {10, 20, 40, 80, 1000, 100}, 1.25},
        {"the barrel only beats 0 to 2", {10, 20, 40, 80, 60, 200}, 1.5},
        {"the barrel short of starter 2", {10, 20, 40, 80, 48, 200}, 1.2},
        {"the slingshot short of the cannon", {10, 9, 40, 80, 1000, 200}, 0.9},
        {"no throw at all", {0, 0, 40, 80, 1000, 200}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_DOUBLE_EQ(lowest_launch_ratio(launches(c.metres)), c.lowest);
    }
    // An empty table has no pair to compare, so the ratio is NaN and not a number that could pass
    // for a result.
    EXPECT_TRUE(std::isnan(lowest_launch_ratio({})));
}

TEST(Targets, TheLaunchTableMeetsItsTargetsOrNot) {
    // The closest pair here is starter 1 over starter 0, 40 / 30 or about 1.33, which still meets
    // the ratio's target; the 1.25 set below does not.
    std::vector<LaunchRow> rows = launches({30, 40, 60, 90, 1000, 200});
    for (const LaunchTarget& t : launch_targets()) EXPECT_TRUE(t.met(t.value(rows))) << t.name;
    // Together these edits must break each launch target. A target added to the list needs a value
    // here that misses it, or the second loop fails.
    rows[0].seconds = 3.9;
    rows[0].metres = 24;
    rows[1].metres = 30;  // 1.25 times starter 0's
    rows[0].bounces = 2;
    rows[3].bounces = 1.5;
    for (const LaunchTarget& t : launch_targets()) EXPECT_FALSE(t.met(t.value(rows))) << t.name;
}
