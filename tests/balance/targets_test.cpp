// The targets measured on hand-made careers: waits between purchases, the wait still open at
// the end, and items never bought.
#include <gtest/gtest.h>

#include "shop_items.h"
#include "targets.h"

namespace {

// A career whose flights each last a minute, with the given items bought after the given flights.
CareerResult career(int flights, const std::vector<std::pair<std::int32_t, int>>& bought) {
    CareerResult r;
    for (int n = 1; n <= flights; ++n) {
        FlightRow f;
        f.flight = n;
        f.minutes = n;
        f.seconds = n % 2 ? 10 : 30;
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

TEST(Targets, EveryItemBoughtGivesTheLongestGapAndTheLastPurchase) {
    auto bought = everything_by(2);
    bought.back().second += 10;  // one gap of 12 minutes
    const CareerMeasures m = measure(career(100, bought));
    EXPECT_EQ(m.first_purchase_flight, 3);
    EXPECT_EQ(m.longest_wait_minutes, 12);
    EXPECT_EQ(m.all_items_minutes, bought.back().second);
    EXPECT_EQ(m.median_flight_seconds, 20);
    double starter_first = kNever, starter_last = 0;
    for (const auto& [id, flight] : bought)
        if (find_item(id)->is_starter()) starter_first = std::min<double>(starter_first, flight), starter_last = std::max<double>(starter_last, flight);
    EXPECT_EQ(m.next_starter_minutes, starter_first);
    EXPECT_EQ(m.all_starters_minutes, starter_last);
}

TEST(Targets, SomethingNeverBoughtLeavesItsWaitOpenToTheEnd) {
    auto bought = everything_by(1);
    bought.pop_back();  // the last item is never bought
    const CareerMeasures m = measure(career(200, bought));
    EXPECT_EQ(m.all_items_minutes, kNever);
    EXPECT_EQ(m.longest_wait_minutes, 200 - bought.back().second);
    const CareerMeasures none = measure(career(50, {}));
    EXPECT_EQ(none.first_purchase_flight, kNever);
    EXPECT_EQ(none.next_starter_minutes, kNever);
    EXPECT_EQ(none.longest_wait_minutes, 50);
    for (const Target& t : targets()) EXPECT_EQ(t.met(t.value(none)), t.name == "median flight (seconds)") << t.name;
}

}  // namespace
