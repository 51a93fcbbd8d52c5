// The targets measured on hand-made careers: flight lengths by starter, waits between purchases,
// the wait still open at the end, items never bought, the coin rate by starter.
#include <gtest/gtest.h>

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
        f.minutes = n;
        f.seconds = n % 2 ? 10 : 30;
        f.cycle_seconds = 60;
        r.flights.push_back(f);
    }
    for (const ShopItem& i : shop_items()) {
        ItemTimes t{i.list_id, {}, {}};
        for (const auto& [id, flight] : bought)
            if (id == i.list_id) t.bought = t.affordable = {flight, static_cast<double>(flight)};
        r.items.push_back(t);
    }
    return r;
}

std::vector<std::pair<std::int32_t, int>> everything_by(int step) {
    std::vector<std::pair<std::int32_t, int>> out;
    int flight = 3;
    for (const ShopItem& i : shop_items()) out.emplace_back(i.list_id, flight), flight += step;
    return out;
}

double value_of(const std::string& name, const CareerMeasures& m) {
    for (const Target& t : targets())
        if (t.name == name) return t.value(m);
    ADD_FAILURE() << "no target " << name;
    return 0;
}

TEST(Targets, EveryItemBoughtGivesTheLongestGapAndTheLastPurchase) {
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
    EXPECT_EQ(m.longest_wait_minutes, 200 - bought.back().second);
    const CareerMeasures none = measure(career(50, {}));
    EXPECT_EQ(none.first_purchase_flight, kNever);
    EXPECT_EQ(none.longest_wait_minutes, 50);
    // What a career that buys nothing still meets: short flights, and nothing to compare or count.
    const std::set<std::string> still_met{
        "median flight, starters 0-3 (seconds)",  "median flight, starters 4-5 (seconds)",
        "95th percentile flight (seconds)",       "flights at the frame cap",
        "most items bought after one flight",     "coins per minute rise with each starter",
        "spawns removed in their first frame (%)"};
    for (const Target& t : targets()) EXPECT_EQ(t.met(t.value(none)), still_met.count(t.name) == 1) << t.name;
}

TEST(Targets, FlightsAreSplitByStarterAndTheSlowestAndCappedOnesCount) {
    CareerResult r = career(40, {});
    for (FlightRow& f : r.flights) {
        f.starter = f.flight <= 20 ? 2 : 5;
        f.seconds = f.flight <= 20 ? 40 : 90;
    }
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
        double rises;
    };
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
        for (std::size_t i = 0; i < c.starter_paid.size(); ++i)
            r.flights[i].starter = c.starter_paid[i].first, r.flights[i].paid = c.starter_paid[i].second;
        EXPECT_EQ(measure(r).coins_rise_with_starters, c.rises);
    }
}

TEST(Targets, TheShareOfSpawnsRemovedAtOnceIsAPercentage) {
    CareerResult r = career(3, {});
    EXPECT_TRUE(std::isnan(measure(r).spawns_removed_first_frame_percent)) << "nothing spawned";
    r.spawns = 400;
    r.spawns_removed_first_frame = 30;
    const CareerMeasures m = measure(r);
    EXPECT_DOUBLE_EQ(m.spawns_removed_first_frame_percent, 7.5);
    EXPECT_DOUBLE_EQ(value_of("spawns removed in their first frame (%)", m), 7.5);
}

}  // namespace
