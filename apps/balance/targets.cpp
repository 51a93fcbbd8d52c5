/*
 * Boils careers and launch rows down to single numbers and holds the limits they are judged by.
 * `measure` reduces one career to a CareerMeasures, from which each Target reads one value and
 * tests it; a LaunchTarget does the same directly on the launch rows. A value with nothing to
 * measure travels as kNone, a NaN, and each test settles whether that passes. `targets` lays a
 * policy's own limits over the shared list, and the lists are built once and handed out by
 * reference.
 */
#include "targets.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "game/core/catalogue_ids.h"
#include "shop_items.h"

namespace {

// NaN fails comparisons such as <= and >=, so a target that should pass with nothing measured has
// to ask for it through this.
bool none(double v) { return std::isnan(v); }

// The fuse barrel draws its power at random, so it has to beat only the starters up to this one.
constexpr int kFuseBarrelBeatsUpTo = 2;

}  // namespace

// An even count averages the two middle values: 4 and 10 give 7. An empty list gives 0, not kNone,
// so callers that must tell the two apart check for emptiness first.
double median(std::vector<double> v) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    const std::size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

// Takes the nearest rank, so the result is a value that really occurred: a share of 0.95 over 10
// values is 9.5, rounded up to rank 10, the largest. The clamp keeps a share of 0 at the first
// value rather than at index -1.
double percentile(std::vector<double> v, double share) {
    if (v.empty()) return kNone;
    std::sort(v.begin(), v.end());
    const auto rank = static_cast<std::size_t>(std::ceil(share * static_cast<double>(v.size())));
    return v[std::clamp<std::size_t>(rank, 1, v.size()) - 1];
}

double coins_per_minute(const FlightRow& f) {
    // 50 coins over a 30 second cycle are 50 / 0.5 = 100 per minute. A cycle without length gives
    // 0 instead of a division by zero.
    return f.cycle_seconds > 0 ? static_cast<double>(f.paid) / (f.cycle_seconds / 60) : 0;
}

std::vector<std::pair<int, double>> coins_per_minute_by_starter(const CareerResult& r) {
    // The map sorts by starter id, so the order of first use is kept apart: flights with starters
    // 0, 2, 0, 1 come out as 0, 2, 1.
    std::vector<int> order;
    std::map<int, std::vector<double>> rates;
    for (const FlightRow& f : r.flights) {
        // Has to run before the next line, whose rates[...] creates the entry and would make each
        // starter look already seen.
        if (!rates.count(f.starter)) order.push_back(f.starter);
        rates[f.starter].push_back(coins_per_minute(f));
    }
    std::vector<std::pair<int, double>> out;
    for (int s : order) out.emplace_back(s, median(rates[s]));
    return out;
}

CareerMeasures measure(const CareerResult& r) {
    CareerMeasures m;
    std::vector<double> bought;
    std::map<int, int> per_flight;
    double all = 0;
    bool every_item = true;
    for (const ItemTimes& t : r.items) {
        if (!t.bought.happened()) {
            every_item = false;
            continue;
        }
        bought.push_back(t.bought.minutes);
        m.first_purchase_flight = std::min(m.first_purchase_flight, static_cast<double>(t.bought.flight));
        // Counts purchases that share a flight number and keeps the highest count: buys after
        // flights 3, 3 and 5 give 2.
        m.most_items_after_one_flight =
            std::max(m.most_items_after_one_flight, static_cast<double>(++per_flight[t.bought.flight]));
        all = std::max(all, t.bought.minutes);
    }
    // One item left unbought keeps the measure at its default, so a career that ended early does
    // not pass for a complete one.
    if (every_item) m.all_items_minutes = all;
    // `items` is not in order of purchase, so the times are sorted before gaps are taken.
    // Purchases at 4, 10 and 25 minutes give a longest wait of 15; the time before the first one
    // is not a gap.
    std::sort(bought.begin(), bought.end());
    for (std::size_t i = 1; i < bought.size(); ++i)
        m.longest_wait_minutes = std::max(m.longest_wait_minutes, bought[i] - bought[i - 1]);
    // While something is still unbought, the time since the last purchase counts as a wait too:
    // last purchase at 25, career over at 70, wait 45. With no purchase at all the whole career is
    // the wait.
    if (!every_item && !r.flights.empty()) {
        const double last = bought.empty() ? 0 : bought.back();
        m.longest_wait_minutes = std::max(m.longest_wait_minutes, r.flights.back().minutes - last);
    }

    std::vector<double> small, big, every;
    for (const FlightRow& f : r.flights) {
        (f.starter <= 3 ? small : big).push_back(f.seconds);
        every.push_back(f.seconds);
        m.capped_flights += f.capped ? 1 : 0;
    }
    // `median` would give 0 for an empty group, which reads as a measured flight of no length, so
    // the default stays instead. `percentile` handles an empty list itself.
    if (!small.empty()) m.median_flight_small_seconds = median(small);
    if (!big.empty()) m.median_flight_big_seconds = median(big);
    m.p95_flight_seconds = percentile(every, 0.95);

    // Starters are compared in the order the career first used them, and a tie is no rise: rates
    // of 100, 140 and 140 set the measure to 0.
    const auto rates = coins_per_minute_by_starter(r);
    for (std::size_t i = 1; i < rates.size(); ++i)
        if (!(rates[i].second > rates[i - 1].second)) m.coins_rise_with_starters = 0;
    if (r.spawns > 0)
        m.spawns_removed_first_frame_percent =
            100.0 * static_cast<double>(r.spawns_removed_first_frame) / static_cast<double>(r.spawns);
    return m;
}

namespace {

// The targets every policy's careers share; a policy's own limits replace some of them.
std::vector<Target> shared_targets() {
    // `limit` is only the text shown and the last function is the real test, so the two change
    // together. Tests without `none` fail on NaN, and a closing `true` makes the value print as
    // yes or no.
    return {
        {"median flight, starters 0-3 (seconds)", "<= 45",
         [](const CareerMeasures& m) { return m.median_flight_small_seconds; },
         [](double v) { return none(v) || v <= 45; }},
        {"median flight, starters 4-5 (seconds)", "<= 100",
         [](const CareerMeasures& m) { return m.median_flight_big_seconds; },
         [](double v) { return none(v) || v <= 100; }},
        {"95th percentile flight (seconds)", "<= 150", [](const CareerMeasures& m) { return m.p95_flight_seconds; },
         [](double v) { return none(v) || v <= 150; }},
        {"flights at the frame cap", "0", [](const CareerMeasures& m) { return m.capped_flights; },
         [](double v) { return v == 0; }},
        {"first purchase (flight)", "2 to 5", [](const CareerMeasures& m) { return m.first_purchase_flight; },
         [](double v) { return v >= 2 && v <= 5; }},
        {"most items bought after one flight", "<= 2",
         [](const CareerMeasures& m) { return m.most_items_after_one_flight; }, [](double v) { return v <= 2; }},
        {"longest wait between purchases (minutes)", "<= 30",
         [](const CareerMeasures& m) { return m.longest_wait_minutes; }, [](double v) { return v <= 30; }},
        {"every item (minutes)", "<= 480", [](const CareerMeasures& m) { return m.all_items_minutes; },
         [](double v) { return v <= 480; }},
        {"coins per minute rise with each starter", "yes",
         [](const CareerMeasures& m) { return m.coins_rise_with_starters; }, [](double v) { return v == 1; }, true},
        {"spawns removed in their first frame (%)", "<= 10",
         [](const CareerMeasures& m) { return m.spawns_removed_first_frame_percent; },
         [](double v) { return none(v) || v <= 10; }},
    };
}

// The shared targets with the limits of `own` in place of those of the same name.
std::vector<Target> with_limits(std::vector<Target> list, const std::vector<Target>& own) {
    // Entries are matched by their exact name, and one that matches nothing has no effect. Only
    // the limit and its test are replaced; `value` stays the shared one, which is why the
    // overrides can pass nullptr for it.
    for (Target& t : list)
        for (const Target& o : own)
            if (o.name == t.name) t.limit = o.limit, t.met = o.met;
    return list;
}

double launch_value(const std::vector<LaunchRow>& rows, int starter, double LaunchRow::*column) {
    for (const LaunchRow& r : rows)
        if (r.starter == starter) return r.*column;
    return kNone;
}

}  // namespace

const std::vector<Target>& targets(const std::string& policy) {
    // `shared` has to come first, since the other two lists are built from copies of it. Policies
    // without limits of their own, and an empty name, get `shared` itself.
    static const std::vector<Target> shared = shared_targets();
    static const std::vector<Target> careful =
        with_limits(shared, {{"median flight, starters 0-3 (seconds)", "8 to 45", nullptr,
                              [](double v) { return none(v) || (v >= 8 && v <= 45); }},
                             {"median flight, starters 4-5 (seconds)", "15 to 100", nullptr,
                              [](double v) { return none(v) || (v >= 15 && v <= 100); }}});
    static const std::vector<Target> plain = with_limits(
        shared, {{"median flight, starters 0-3 (seconds)", ">= 4", nullptr, [](double v) { return none(v) || v >= 4; }},
                 {"first purchase (flight)", "<= 5", nullptr, [](double v) { return v <= 5; }}});
    if (policy == "careful") return careful;
    if (policy == "plain") return plain;
    return shared;
}

// Finds the weakest step up in price: each starter is compared with the cheaper ones and the
// lowest ratio wins. At prices 0 and 100 with 30 and 45 metres the ratio is 1.5. Without a pair to
// compare the result is kNone.
double lowest_launch_ratio(const std::vector<LaunchRow>& rows) {
    // How many times b's metres a's are; a throw beats no throw at all by any ratio.
    auto over = [](double a, double b) { return b > 0 ? a / b : a > 0 ? kNever : 0; };
    double lowest = kNone;
    auto note = [&](double ratio) { lowest = std::isnan(lowest) ? ratio : std::min(lowest, ratio); };
    for (const LaunchRow& a : rows)
        for (const LaunchRow& b : rows) {
            // Each pair turns up in both orders; the one with the cheaper starter as `a` is
            // dropped here, so the ratio is always the dearer one's metres over the cheaper one's.
            if (a.starter == b.starter || a.price < b.price) continue;
            // This eases only what the fuse barrel itself must beat. As `b` it is still compared,
            // so a dearer starter has to out-throw it.
            if (a.starter == starter::fuse_barrel && b.starter > kFuseBarrelBeatsUpTo) continue;
            if (a.price > b.price) note(over(a.metres, b.metres));
            // One price: whichever throws farther has to clear the other; each pair once.
            else if (a.starter < b.starter) note(std::max(over(a.metres, b.metres), over(b.metres, a.metres)));
        }
    return lowest;
}

const std::vector<LaunchTarget>& launch_targets() {
    static const std::vector<LaunchTarget> list{
        {"launch table: starter 0, median seconds", ">= 4",
         [](const std::vector<LaunchRow>& r) { return launch_value(r, 0, &LaunchRow::seconds); },
         [](double v) { return v >= 4; }},
        {"launch table: starter 0, median metres", ">= 25",
         [](const std::vector<LaunchRow>& r) { return launch_value(r, 0, &LaunchRow::metres); },
         [](double v) { return v >= 25; }},
        {"launch table: starter 0, median bounces", ">= 3",
         [](const std::vector<LaunchRow>& r) { return launch_value(r, 0, &LaunchRow::bounces); },
         [](double v) { return v >= 3; }},
        {"launch table: fewest median bounces of a starter", ">= 2",
         [](const std::vector<LaunchRow>& r) {
             // NaN stands for "no row yet", so the first row replaces it whatever its count. An
             // empty table returns NaN, which fails the >= 2 test.
             double fewest = kNone;
             for (const LaunchRow& row : r) fewest = std::isnan(fewest) ? row.bounces : std::min(fewest, row.bounces);
             return fewest;
         },
         [](double v) { return v >= 2; }},
        {"launch table: lowest ratio of median metres to a cheaper starter's", ">= 1.3", lowest_launch_ratio,
         [](double v) { return v >= 1.3; }},
    };
    return list;
}

std::vector<std::array<std::int64_t, 2>> total_rows(const std::vector<CareerResult>& careers) {
    std::vector<std::array<std::int64_t, 2>> sum;
    for (const CareerResult& r : careers) {
        // Careers may carry row lists of different lengths; the sum grows to the longest, and rows
        // a career lacks add nothing.
        if (sum.size() < r.rows.size()) sum.resize(r.rows.size(), {0, 0});
        for (std::size_t i = 0; i < r.rows.size(); ++i) sum[i][0] += r.rows[i][0], sum[i][1] += r.rows[i][1];
    }
    return sum;
}
