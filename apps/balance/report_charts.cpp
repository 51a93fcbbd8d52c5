/*
 * Condenses the careers into line and bar charts and returns them as SVG texts with file names.
 * Each builder gathers plain numbers, reduces them over careers or sums them over flights, and
 * fills a chart structure; svg::render then does all the drawing. Several builders share helpers:
 * per_career draws two curves from different point functions, and starters_flown sets the
 * categories of both starter charts. Item charts index a career's items by position in
 * shop_items(), so the two orders must match.
 */
#include "report_charts.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "shop_items.h"
#include "svg_chart.h"
#include "targets.h"

namespace {

constexpr std::size_t kDrawnCareers = 12;  // thin lines drawn per chart; more only add ink
constexpr int kWindow = 20;                // flights per point of the coin-rate curve

// One faint line per career (the first few) and a bold line of the median over careers.
svg::LineChart per_career(const std::vector<CareerResult>& careers, std::string title, std::string x, std::string y,
                          std::vector<std::pair<double, double>> (*points)(const CareerResult&)) {
    svg::LineChart chart{std::move(title), std::move(x), std::move(y), {}, true};
    std::vector<std::vector<std::pair<double, double>>> all;
    // Points are computed for all careers, also those past the drawing limit, because the median
    // below uses them all.
    for (const CareerResult& r : careers) all.push_back(points(r));
    // Just the first line carries a label: the renderer leaves empty labels out of the legend, so
    // the whole group shows as one entry.
    for (std::size_t k = 0; k < all.size() && k < kDrawnCareers; ++k)
        chart.lines.push_back({k == 0 ? "one career each" : "", all[k], "#7090d0", 1, 0.35});
    // The median at each point index, placed at the median x of that index.
    std::size_t n = 0;
    // Careers can have different numbers of points; the longest sets how far the median loop runs.
    for (const auto& p : all) n = std::max(n, p.size());
    svg::Line mid{"median of " + std::to_string(careers.size()) + " careers", {}, "#c03040", 2.5, 1};
    for (std::size_t i = 0; i < n; ++i) {
        std::vector<double> xs, ys;
        for (const auto& p : all)
            if (i < p.size()) xs.push_back(p[i].first), ys.push_back(p[i].second);
        // The median stops where fewer than half the careers still have a point, so that a few
        // long careers do not shape its tail. Of 5 careers, 3 are enough (6 >= 5) and 2 are not (4
        // < 5).
        if (xs.size() * 2 >= all.size()) mid.points.emplace_back(median(xs), median(ys));
    }
    // SVG paints in document order, so the median goes last to lie on top of the faint lines.
    chart.lines.push_back(std::move(mid));
    return chart;
}

std::vector<std::pair<double, double>> distances(const CareerResult& r) {
    std::vector<std::pair<double, double>> p;
    for (const FlightRow& f : r.flights) p.emplace_back(f.flight, static_cast<double>(f.distance));
    return p;
}

// Coins brought in per minute of play over windows of flights, at the window's end.
std::vector<std::pair<double, double>> coin_rate(const CareerResult& r) {
    std::vector<std::pair<double, double>> p;
    // The windows do not overlap, and an unfinished one at the end is left out: 50 flights give
    // points at flights 20 and 40, and the last 10 are not drawn.
    for (std::size_t end = kWindow; end <= r.flights.size(); end += kWindow) {
        double coins = 0, seconds = 0;
        // Coins and time are summed before dividing, so a long round weighs more than a short one,
        // which an average of single rates would not do.
        for (std::size_t i = end - kWindow; i < end; ++i)
            coins += static_cast<double>(r.flights[i].paid), seconds += r.flights[i].cycle_seconds;
        // A window without time has no rate and gives no point. 600 coins in 120 seconds make 300
        // per minute, placed at the minutes of the window's last flight.
        if (seconds > 0) p.emplace_back(r.flights[end - 1].minutes, coins / (seconds / 60));
    }
    return p;
}

// Serves both item charts; `in_minutes` switches the titles and which part of each moment is read.
svg::BarChart item_times(const std::vector<CareerResult>& careers, bool in_minutes) {
    svg::BarChart chart;
    chart.title = in_minutes ? "Minutes of play until each item (median over careers)"
                             : "Flights until each item (median over careers)";
    chart.value_label = in_minutes ? "minutes of play" : "flights";
    chart.log_x = true;
    svg::BarSeries affordable{"affordable", svg::palette(0), {}}, bought{"bought", svg::palette(1), {}};
    const auto& items = shop_items();
    for (std::size_t i = 0; i < items.size(); ++i) {
        chart.categories.push_back(items[i].name + " (" + std::to_string(items[i].price) +
                                   (items[i].diamonds ? " dol)" : ")"));
        // Going through pointers lets one loop body fill both series, each getting one value per
        // item so that it stays in step with the categories.
        for (auto* s : {&affordable, &bought}) {
            std::vector<double> v;
            for (const CareerResult& r : careers) {
                const ItemMoment& m = s == &bought ? r.items[i].bought : r.items[i].affordable;
                // Careers that never reached the item stay in as kNever. Leaving them out would
                // make a rarely reached item look early.
                v.push_back(m.happened() ? (in_minutes ? m.minutes : m.flight) : kNever);
            }
            const double mid = median(v);
            // An infinite median has no place on an axis; an empty optional makes the renderer
            // write its missing-value text instead of a bar.
            s->values.push_back(std::isinf(mid) ? std::nullopt : std::optional<double>(mid));
        }
    }
    // The series are copied into the chart here, so they have to be full by now.
    chart.series = {affordable, bought};
    return chart;
}

// A bin width of 1, 2 or 5 times a power of ten that covers `span` in at most `bins` bins.
double bin_width(double span, int bins) {
    // The floor of 1 on the span keeps the logarithm finite when all flights last 0 seconds. A
    // span of 95 in 30 bins gives raw 3.17 and mag 1; 1 and 2 are too small, so the width is 5.
    const double raw = std::max(span, 1.0) / bins;
    const double mag = std::pow(10.0, std::floor(std::log10(raw)));
    for (const double m : {1.0, 2.0, 5.0})
        if (mag * m >= raw) return mag * m;
    // Reached when raw lies above 5 times mag: a raw width of 7 becomes 10.
    return mag * 10;
}

// Bins up to the 99th percentile of all flights, so the bars show where flights lie; the rest,
// if any, share one last bar.
svg::BarChart flight_lengths(const std::vector<CareerResult>& careers) {
    constexpr int kBins = 30;
    std::vector<double> seconds;
    // Negative durations are raised to 0, because they are turned into an unsigned bin index
    // below.
    for (const CareerResult& r : careers)
        for (const FlightRow& f : r.flights) seconds.push_back(std::max(0.0, f.seconds));
    const double top = seconds.empty() ? 0 : *std::max_element(seconds.begin(), seconds.end());
    const double width = bin_width(seconds.empty() ? 0 : percentile(seconds, 0.99), kBins);
    // The extra bin holds a value lying exactly on a bin edge. With width 5 and a longest flight
    // of 400 s, 81 bins would be needed; the next line cuts them to 31, the last one starting at
    // 150 s.
    const auto covered = static_cast<std::size_t>(std::floor(top / width)) + 1;
    const std::size_t bins = std::min<std::size_t>(covered, kBins + 1);
    std::vector<double> count(bins, 0);
    // Flights past the last bin are counted in it: with width 5 and 31 bins, 200 s gives index 40,
    // which becomes 30.
    for (const double s : seconds) count[std::min(bins - 1, static_cast<std::size_t>(s / width))] += 1;
    svg::BarChart chart;
    chart.title = "Flight duration, launch to rest (share of all flights, %)";
    chart.value_label = "% of flights";
    svg::BarSeries series{"flights", svg::palette(2), {}};
    auto text = [](double v) { return svg::short_number(v); };
    for (std::size_t b = 0; b < bins; ++b) {
        const double lo = width * static_cast<double>(b);
        // The open-ended label appears just when bins were cut off; otherwise the last bin is an
        // ordinary range.
        chart.categories.push_back(b + 1 == bins && covered > bins ? text(lo) + " s and longer"
                                                                   : text(lo) + " to " + text(lo + width) + " s");
        series.values.push_back(seconds.empty() ? 0 : 100 * count[b] / static_cast<double>(seconds.size()));
    }
    chart.series = {series};
    return chart;
}

// The starters in the order careers first launched from them.
std::vector<int> starters_flown(const std::vector<CareerResult>& careers) {
    // A linear search keeps the order of first appearance, which a sorted set would lose; the list
    // of starters is short.
    std::vector<int> order;
    for (const CareerResult& r : careers)
        for (const auto& [starter, rate] : coins_per_minute_by_starter(r))
            if (std::find(order.begin(), order.end(), starter) == order.end()) order.push_back(starter);
    return order;
}

svg::BarChart coins_by_starter(const std::vector<CareerResult>& careers) {
    svg::BarChart chart;
    chart.title = "Coins per minute of play by equipped starter (each career's median; over careers)";
    chart.value_label = "coins per minute";
    chart.log_x = true;
    svg::BarSeries low{"lowest career", svg::palette(0), {}}, mid{"median career", svg::palette(1), {}},
        high{"highest career", svg::palette(3), {}};
    for (const int starter : starters_flown(careers)) {
        chart.categories.push_back(starter_name(starter));
        // Never empty after the loop: `starter` came from the same per-career rates that are
        // searched here. The minimum and maximum below depend on that.
        std::vector<double> v;
        for (const CareerResult& r : careers)
            for (const auto& [s, rate] : coins_per_minute_by_starter(r))
                if (s == starter) v.push_back(rate);
        low.values.push_back(*std::min_element(v.begin(), v.end()));
        mid.values.push_back(median(v));
        high.values.push_back(*std::max_element(v.begin(), v.end()));
    }
    chart.series = {low, mid, high};
    return chart;
}

// Where the coins came from: a metre a coin, pickups in flight, the new-record bonus.
svg::BarChart coin_sources(const std::vector<CareerResult>& careers) {
    svg::BarChart chart;
    chart.title = "Share of coins from distance, pickups and the record, by equipped starter (all careers, %)";
    chart.value_label = "% of the coins earned";
    const std::vector<int> starters = starters_flown(careers);
    std::vector<std::array<double, 3>> sums(starters.size() + 1, {0, 0, 0});  // the last: every flight
    for (const CareerResult& r : careers)
        for (const FlightRow& f : r.flights) {
            // The three parts add up to f.paid. With 1500 paid, 200 from pickups and a distance of
            // 1000, the record part is 300. For a capped flight distance counts as 0, so all that
            // was paid beyond the pickups falls into the third part.
            const double distance = f.capped ? 0 : static_cast<double>(f.distance);
            const std::array<double, 3> parts{distance, static_cast<double>(f.pickups),
                                              static_cast<double>(f.paid - f.pickups) - distance};
            const auto at =
                static_cast<std::size_t>(std::find(starters.begin(), starters.end(), f.starter) - starters.begin());
            // Each flight is added to its starter's sums and to the final entry, which becomes the
            // "every flight" bar.
            for (std::size_t k = 0; k < 3; ++k) sums[at][k] += parts[k], sums.back()[k] += parts[k];
        }
    svg::BarSeries distance{"distance", svg::palette(2), {}}, pickups{"pickups", svg::palette(1), {}},
        record{"record", svg::palette(4), {}};
    for (std::size_t i = 0; i < sums.size(); ++i) {
        chart.categories.push_back(i < starters.size() ? starter_name(starters[i]) : "every flight");
        const double total = sums[i][0] + sums[i][1] + sums[i][2];
        // A starter that earned nothing gets zero shares instead of a division by zero.
        distance.values.push_back(total > 0 ? 100 * sums[i][0] / total : 0);
        pickups.values.push_back(total > 0 ? 100 * sums[i][1] / total : 0);
        record.values.push_back(total > 0 ? 100 * sums[i][2] / total : 0);
    }
    chart.series = {distance, pickups, record};
    return chart;
}

// Draws the same totals as the table in summary.md. Labels always carry the row index, so a row
// without a name can still be identified.
svg::BarChart obstacle_rows(const std::vector<CareerResult>& careers) {
    svg::BarChart chart;
    chart.title = "Obstacles spawned per catalogue row, hero below 550 and from 550 up (all careers)";
    chart.value_label = "obstacles spawned";
    svg::BarSeries below{"below 550", svg::palette(0), {}}, above{"550 and up", svg::palette(3), {}};
    const auto rows = total_rows(careers);
    const std::vector<std::string>* names = careers.empty() ? nullptr : &careers.front().row_names;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        chart.categories.push_back("row " + std::to_string(i) + (names && i < names->size() ? " " + (*names)[i] : ""));
        below.values.push_back(static_cast<double>(rows[i][0]));
        above.values.push_back(static_cast<double>(rows[i][1]));
    }
    chart.series = {below, above};
    return chart;
}

}  // namespace

// The names are bare file names, which write_report places in the charts folder. The two item
// charts differ in their unit alone.
std::vector<std::pair<std::string, std::string>> report_charts(const std::vector<CareerResult>& careers) {
    return {
        {"distance.svg", svg::render(per_career(careers, "Distance per flight", "flight", "metres", distances))},
        {"coins_per_minute.svg",
         svg::render(per_career(careers, "Coins per minute of play (over " + std::to_string(kWindow) + " flights)",
                                "minutes of play", "coins per minute", coin_rate))},
        {"item_minutes.svg", svg::render(item_times(careers, true))},
        {"item_flights.svg", svg::render(item_times(careers, false))},
        {"flight_seconds.svg", svg::render(flight_lengths(careers))},
        {"coins_by_starter.svg", svg::render(coins_by_starter(careers))},
        {"coin_sources.svg", svg::render(coin_sources(careers))},
        {"obstacle_rows.svg", svg::render(obstacle_rows(careers))},
    };
}
