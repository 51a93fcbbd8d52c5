/*
 * Renders careers and launch rows as CSV and Markdown and writes them into the report folder.
 * write_report makes the folders first, then writes a CSV per career, summary.csv, summary.md and
 * the charts, and stops at the first file that fails. summary_text measures each career and judges
 * the values against the policy's targets; its result opens summary.md and is also returned to
 * callers as text. Per-item figures rely on a career's `items` standing in the same order as
 * shop_items().
 */
#include "report.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "report_charts.h"
#include "shop_items.h"
#include "targets.h"

namespace {

// Infinity and NaN carry meaning here: infinity is a moment that was not reached, NaN a value with
// nothing to measure. Both become words before printf could write them as "inf" or "nan".
std::string fixed(double v, int digits = 1) {
    if (std::isinf(v)) return "never";
    if (std::isnan(v)) return "none";
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.*f", digits, v);
    return buf;
}

// A target's value as the table shows it.
std::string shown(const Target& t, double v, int digits) {
    // The median of yes/no values can fall between 0 and 1: two careers with 0 and 1 give 0.5,
    // which reads "yes". NaN goes on to `fixed` and reads "none".
    if (t.yes_no && !std::isnan(v)) return v >= 0.5 ? "yes" : "no";
    return fixed(v, digits);
}

// The median, lowest and highest of the careers' values; careers with nothing to measure left out.
std::array<double, 3> spread(std::vector<double> v) {
    // NaN has to go before the sort in `median` and before minmax_element, because it has no place
    // in an ordering. Infinite values stay, so the highest can read "never".
    v.erase(std::remove_if(v.begin(), v.end(), [](double x) { return std::isnan(x); }), v.end());
    if (v.empty()) return {kNone, kNone, kNone};
    const auto [lo, hi] = std::minmax_element(v.begin(), v.end());
    // `median` sorts its own copy, so `lo` and `hi` still point at the right elements of `v`.
    // Callers unpack the three by position: median, lowest, highest.
    return {median(v), *lo, *hi};
}

// Quotes a field only when a comma, quote or line break would split it, and doubles the quotes
// inside: a "b", c becomes "a ""b"", c".
std::string csv_field(const std::string& s) {
    if (s.find_first_of(",\"\n") == std::string::npos) return s;
    std::string out = "\"";
    for (const char ch : s) out += ch == '"' ? std::string("\"\"") : std::string(1, ch);
    return out + "\"";
}

bool write_file(const std::filesystem::path& path, const std::string& text, std::string& error) {
    // Binary mode keeps line ends as plain \n on every platform, and an older file of the same
    // name is replaced.
    std::ofstream out(path, std::ios::trunc | std::ios::binary);
    out << text;
    if (!out) error = "cannot write " + path.string();
    return static_cast<bool>(out);
}

std::string summary_csv(const std::vector<CareerResult>& careers) {
    // The first career's policy picks the target columns for the whole table, so the careers
    // passed in should share one policy.
    const std::vector<Target>& list = targets(careers.empty() ? "" : careers.front().policy);
    std::ostringstream o;
    o << "career,seed,flights,minutes,coins,diamonds";
    for (const Target& t : list) o << ',' << csv_field(t.name);
    for (const ShopItem& i : shop_items()) o << ',' << csv_field(i.name + " bought (minutes)");
    o << '\n';
    for (std::size_t k = 0; k < careers.size(); ++k) {
        const CareerResult& r = careers[k];
        const CareerMeasures m = measure(r);
        o << k + 1 << ',' << r.seed << ',' << r.flights.size() << ','
          << fixed(r.flights.empty() ? 0 : r.flights.back().minutes, 2) << ',' << r.saved_coins << ','
          << r.saved_diamonds;
        for (const Target& t : list) o << ',' << shown(t, t.value(m), 2);
        // The header took its item columns from shop_items(), so these cells line up only while
        // `items` has the same length and order.
        for (const ItemTimes& t : r.items) o << ',' << (t.bought.happened() ? fixed(t.bought.minutes, 2) : "never");
        o << '\n';
    }
    return o.str();
}

// Median over careers of a moment; "never" when fewer than half the careers reached it.
std::string median_moment(const std::vector<CareerResult>& careers, std::size_t item, bool bought, bool in_minutes) {
    // A career that did not get there counts as kNever instead of being left out, which would
    // flatter the median. Minutes 10, 20 and never give 20.0. With an even count the two middle
    // values are averaged, so 5, 8, never and never give "never".
    std::vector<double> v;
    for (const CareerResult& r : careers) {
        const ItemMoment& m = bought ? r.items[item].bought : r.items[item].affordable;
        v.push_back(m.happened() ? (in_minutes ? m.minutes : m.flight) : kNever);
    }
    return fixed(median(v), in_minutes ? 1 : 0);
}

// Six columns: each row appended below this head, for careers or for the launch table, has to fill
// or leave blank the same six cells.
constexpr const char* kTargetHead = "| target | limit | median | min | max | met by |\n|---|---|---|---|---|---|\n";

// The launch table's targets as rows of the target table: one value each, met or not.
std::string launch_target_rows(const std::vector<LaunchRow>& launch) {
    std::ostringstream s;
    for (const LaunchTarget& t : launch_targets()) {
        const double v = t.value(launch);
        // There is one value for the whole table, so min and max stay blank. NaN is kept from
        // `met` and counts as not met.
        s << "| " << t.name << " | " << t.limit << " | " << fixed(v, 2) << " | | | "
          << (!std::isnan(v) && t.met(v) ? "yes" : "no") << " |\n";
    }
    return s.str();
}

}  // namespace

std::string launch_summary_text(const BalanceOptions& o, const std::vector<LaunchRow>& launch) {
    std::ostringstream s;
    // Both ends of the seed range are included: 20 seeds from 1 read "1 to 20".
    s << "# Balance: launch table only, seeds " << o.seed << " to " << o.seed + kLaunchSeeds - 1 << "\n\n"
      << kTargetHead << launch_target_rows(launch) << "\n"
      << launch_table_text(launch);
    return s.str();
}

std::string career_csv(const CareerResult& r) {
    std::ostringstream o;
    // The 25 names here and the values streamed below are matched by position only, so a new
    // column has to go into the same place in both.
    o << "flight,starter,gun,fill,distance_m,record_m,new_record,top,flight_s,bounces,ground_s,round_s,play_min,paid,"
         "pickups,diamonds,"
         "diamonds_paid,"
         "spent,spent_diamonds,coins,diamond_balance,actions,capped,caught,bought\n";
    for (const FlightRow& f : r.flights)
        o << f.flight << ',' << f.starter << ',' << f.gun << ',' << fixed(f.fill, 3) << ',' << f.distance << ','
          << f.record << ',' << (f.new_record ? 1 : 0) << ',' << fixed(f.top, 1) << ',' << fixed(f.seconds, 2) << ','
          << f.bounces << ',' << fixed(f.ground_seconds, 2) << ',' << fixed(f.cycle_seconds, 2) << ','
          << fixed(f.minutes, 3) << ',' << f.paid << ',' << f.pickups << ',' << f.diamonds << ',' << f.diamonds_paid
          << ',' << f.spent << ',' << f.spent_diamonds << ',' << f.coins << ',' << f.diamond_balance << ',' << f.actions
          << ',' << (f.capped ? 1 : 0) << ',' << (f.caught ? 1 : 0) << ',' << csv_field(f.bought) << '\n';
    return o.str();
}

std::string summary_text(const BalanceOptions& o, const std::vector<CareerResult>& careers,
                         const std::vector<LaunchRow>& launch) {
    std::ostringstream s;
    // Careers use consecutive seeds from `o.seed`, so 8 careers from seed 1 read "1 to 8".
    s << "# Balance: " << o.policy << ", " << careers.size() << " careers of " << o.flights << " flights, seeds "
      << o.seed << " to " << o.seed + careers.size() - 1 << "\n\n";
    std::vector<CareerMeasures> m;
    for (const CareerResult& r : careers) m.push_back(measure(r));
    s << kTargetHead;
    for (const Target& t : targets(o.policy)) {
        std::vector<double> v;
        int met = 0;
        // Each career is judged by its own value, not by the median. A target whose test accepts
        // NaN counts a career with nothing to measure as met, while `spread` leaves that career
        // out of the three figures.
        for (const CareerMeasures& c : m) v.push_back(t.value(c)), met += t.met(t.value(c)) ? 1 : 0;
        const auto [mid, lo, hi] = spread(v);
        s << "| " << t.name << " | " << t.limit << " | " << shown(t, mid, 1) << " | " << shown(t, lo, 1) << " | "
          << shown(t, hi, 1) << " | " << met << "/" << careers.size() << " |\n";
    }
    s << launch_target_rows(launch);
    const auto rows = total_rows(careers);
    std::string never;
    // A row counts as never spawned only when both altitude bands are zero over all careers; it is
    // listed by its index, the same number as in summary.md's row table.
    for (std::size_t i = 0; i < rows.size(); ++i)
        if (rows[i][0] + rows[i][1] == 0) never += (never.empty() ? "" : ", ") + std::to_string(i);
    std::int64_t caught = 0, flights = 0;
    for (const CareerResult& r : careers)
        for (const FlightRow& f : r.flights) caught += f.caught ? 1 : 0, ++flights;
    s << "| flights ended in a catch | | " << caught << " of " << flights << " | | | |\n";
    s << "| obstacle rows never spawned | none | "
      << (rows.empty()    ? "no catalogue"
          : never.empty() ? "none"
                          : never)
      << " | | |\n";
    return s.str();
}

bool write_report(const std::string& dir, const BalanceOptions& o, const std::vector<CareerResult>& careers,
                  const std::vector<LaunchRow>& launch, std::string& error) {
    namespace fs = std::filesystem;
    // With an error_code create_directories reports failure instead of throwing, and a folder that
    // already exists is no failure, so a report can go over an earlier one.
    std::error_code ec;
    fs::create_directories(fs::path(dir) / "careers", ec);
    fs::create_directories(fs::path(dir) / "charts", ec);
    if (ec) {
        error = "cannot make the report folder " + dir + ": " + ec.message();
        return false;
    }
    // Files count from 1, so career_3.csv belongs to the line with 3 in the career column of
    // summary.csv.
    for (std::size_t k = 0; k < careers.size(); ++k)
        if (!write_file(fs::path(dir) / "careers" / ("career_" + std::to_string(k + 1) + ".csv"),
                        career_csv(careers[k]), error))
            return false;
    if (!write_file(fs::path(dir) / "summary.csv", summary_csv(careers), error)) return false;

    std::ostringstream md;
    md << summary_text(o, careers, launch) << "\n"
       << launch_table_text(launch) << "\n## Items (median over careers)\n\n"
       << "| item | price | affordable (min) | affordable (flight) | bought (min) | bought (flight) |\n"
       << "|---|---|---|---|---|---|\n";
    const auto& items = shop_items();
    for (std::size_t i = 0; i < items.size(); ++i)
        md << "| " << items[i].name << " | " << items[i].price << (items[i].diamonds ? " dol" : " rub") << " | "
           << median_moment(careers, i, false, true) << " | " << median_moment(careers, i, false, false) << " | "
           << median_moment(careers, i, true, true) << " | " << median_moment(careers, i, true, false) << " |\n";
    const auto rows = total_rows(careers);
    // The 550 in these headings matches SpawnTally::kThreshold but is plain text, so a change
    // there has to be repeated here.
    md << "\n## Obstacle rows spawned (all careers)\n\n| row | name | below 550 | 550 and up |\n|---|---|---|---|\n";
    // Names come from the first career alone. The summed rows are as long as the longest career's
    // list, so an index past the names gets a blank cell.
    const std::vector<std::string>* names = careers.empty() ? nullptr : &careers.front().row_names;
    for (std::size_t i = 0; i < rows.size(); ++i)
        md << "| " << i << " | " << (names && i < names->size() ? (*names)[i] : "") << " | " << rows[i][0] << " | "
           << rows[i][1] << " |\n";
    md << "\nCharts: charts/*.svg. Flights: careers/career_N.csv.\n";
    if (!write_file(fs::path(dir) / "summary.md", md.str(), error)) return false;

    for (const auto& [name, svg] : report_charts(careers))
        if (!write_file(fs::path(dir) / "charts" / name, svg, error)) return false;
    return true;
}

bool write_launch_report(const std::string& dir, const BalanceOptions& o, const std::vector<LaunchRow>& launch,
                         std::string& error) {
    std::error_code ec;
    // Only the folder itself is made, as this report has neither career files nor charts.
    std::filesystem::create_directories(dir, ec);
    if (ec) {
        error = "cannot make the report folder " + dir + ": " + ec.message();
        return false;
    }
    return write_file(std::filesystem::path(dir) / "summary.md", launch_summary_text(o, launch), error);
}
