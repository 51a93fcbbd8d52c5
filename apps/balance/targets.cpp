#include "targets.h"

#include <algorithm>

#include "shop_items.h"

double median(std::vector<double> v) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    const std::size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

CareerMeasures measure(const CareerResult& r) {
    CareerMeasures m;
    std::vector<double> bought;
    double starters = 0, all = 0;
    bool every_starter = true, every_item = true;
    for (const ItemTimes& t : r.items) {
        const ShopItem* item = find_item(t.list_id);
        const bool starter = item && item->is_starter();
        if (!t.bought.happened()) {
            every_item = false;
            every_starter = every_starter && !starter;
            continue;
        }
        bought.push_back(t.bought.minutes);
        m.first_purchase_flight = std::min(m.first_purchase_flight, static_cast<double>(t.bought.flight));
        all = std::max(all, t.bought.minutes);
        if (starter) {
            starters = std::max(starters, t.bought.minutes);
            m.next_starter_minutes = std::min(m.next_starter_minutes, t.bought.minutes);
        }
    }
    if (every_starter) m.all_starters_minutes = starters;
    if (every_item) m.all_items_minutes = all;
    std::sort(bought.begin(), bought.end());
    for (std::size_t i = 1; i < bought.size(); ++i) m.longest_wait_minutes = std::max(m.longest_wait_minutes, bought[i] - bought[i - 1]);
    if (!every_item && !r.flights.empty()) {
        const double last = bought.empty() ? 0 : bought.back();
        m.longest_wait_minutes = std::max(m.longest_wait_minutes, r.flights.back().minutes - last);
    }
    std::vector<double> seconds;
    for (const FlightRow& f : r.flights) seconds.push_back(f.seconds);
    m.median_flight_seconds = median(seconds);
    return m;
}

const std::vector<Target>& targets() {
    static const std::vector<Target> list{
        {"first purchase (flight)", "<= 5", [](const CareerMeasures& m) { return m.first_purchase_flight; },
         [](double v) { return v <= 5; }},
        {"first new starter (minutes)", "<= 30", [](const CareerMeasures& m) { return m.next_starter_minutes; },
         [](double v) { return v <= 30; }},
        {"every starter (minutes)", "<= 300", [](const CareerMeasures& m) { return m.all_starters_minutes; },
         [](double v) { return v <= 300; }},
        {"every item (minutes)", "<= 600", [](const CareerMeasures& m) { return m.all_items_minutes; },
         [](double v) { return v <= 600; }},
        {"longest wait between purchases (minutes)", "<= 45",
         [](const CareerMeasures& m) { return m.longest_wait_minutes; }, [](double v) { return v <= 45; }},
        {"median flight (seconds)", "8 to 40", [](const CareerMeasures& m) { return m.median_flight_seconds; },
         [](double v) { return v >= 8 && v <= 40; }},
    };
    return list;
}

std::vector<std::array<std::int64_t, 2>> total_rows(const std::vector<CareerResult>& careers) {
    std::vector<std::array<std::int64_t, 2>> sum;
    for (const CareerResult& r : careers) {
        if (sum.size() < r.rows.size()) sum.resize(r.rows.size(), {0, 0});
        for (std::size_t i = 0; i < r.rows.size(); ++i) sum[i][0] += r.rows[i][0], sum[i][1] += r.rows[i][1];
    }
    return sum;
}
