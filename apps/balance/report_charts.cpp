#include "report_charts.h"

#include <algorithm>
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
    for (const CareerResult& r : careers) all.push_back(points(r));
    for (std::size_t k = 0; k < all.size() && k < kDrawnCareers; ++k)
        chart.lines.push_back({k == 0 ? "one career each" : "", all[k], "#7090d0", 1, 0.35});
    // The median at each point index, placed at the median x of that index.
    std::size_t n = 0;
    for (const auto& p : all) n = std::max(n, p.size());
    svg::Line mid{"median of " + std::to_string(careers.size()) + " careers", {}, "#c03040", 2.5, 1};
    for (std::size_t i = 0; i < n; ++i) {
        std::vector<double> xs, ys;
        for (const auto& p : all)
            if (i < p.size()) xs.push_back(p[i].first), ys.push_back(p[i].second);
        if (xs.size() * 2 >= all.size()) mid.points.emplace_back(median(xs), median(ys));
    }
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
    for (std::size_t end = kWindow; end <= r.flights.size(); end += kWindow) {
        double coins = 0, seconds = 0;
        for (std::size_t i = end - kWindow; i < end; ++i) coins += static_cast<double>(r.flights[i].paid), seconds += r.flights[i].cycle_seconds;
        if (seconds > 0) p.emplace_back(r.flights[end - 1].minutes, coins / (seconds / 60));
    }
    return p;
}

svg::BarChart item_times(const std::vector<CareerResult>& careers, bool in_minutes) {
    svg::BarChart chart;
    chart.title = in_minutes ? "Minutes of play until each item (median over careers)"
                             : "Flights until each item (median over careers)";
    chart.value_label = in_minutes ? "minutes of play" : "flights";
    chart.log_x = true;
    svg::BarSeries affordable{"affordable", svg::palette(0), {}}, bought{"bought", svg::palette(1), {}};
    const auto& items = shop_items();
    for (std::size_t i = 0; i < items.size(); ++i) {
        chart.categories.push_back(items[i].name + " (" + std::to_string(items[i].price) + (items[i].diamonds ? " dol)" : ")"));
        for (auto* s : {&affordable, &bought}) {
            std::vector<double> v;
            for (const CareerResult& r : careers) {
                const ItemMoment& m = s == &bought ? r.items[i].bought : r.items[i].affordable;
                v.push_back(m.happened() ? (in_minutes ? m.minutes : m.flight) : kNever);
            }
            const double mid = median(v);
            s->values.push_back(std::isinf(mid) ? std::nullopt : std::optional<double>(mid));
        }
    }
    chart.series = {affordable, bought};
    return chart;
}

svg::BarChart flight_lengths(const std::vector<CareerResult>& careers) {
    constexpr double kBin = 2, kLast = 60;  // seconds; the last bin holds everything longer
    const std::size_t bins = static_cast<std::size_t>(kLast / kBin) + 1;
    std::vector<double> count(bins, 0);
    double total = 0;
    for (const CareerResult& r : careers)
        for (const FlightRow& f : r.flights) {
            count[std::min(bins - 1, static_cast<std::size_t>(std::max(0.0, f.seconds) / kBin))] += 1;
            total += 1;
        }
    svg::BarChart chart;
    chart.title = "Flight duration, launch to rest (share of all flights, %)";
    chart.value_label = "% of flights";
    svg::BarSeries s{"flights", svg::palette(2), {}};
    for (std::size_t b = 0; b < bins; ++b) {
        const int lo = static_cast<int>(kBin * static_cast<double>(b));
        chart.categories.push_back(b + 1 == bins ? std::to_string(lo) + " s and longer"
                                                 : std::to_string(lo) + " to " + std::to_string(lo + static_cast<int>(kBin)) + " s");
        s.values.push_back(total > 0 ? 100 * count[b] / total : 0);
    }
    chart.series = {s};
    return chart;
}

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

std::vector<std::pair<std::string, std::string>> report_charts(const std::vector<CareerResult>& careers) {
    return {
        {"distance.svg", svg::render(per_career(careers, "Distance per flight", "flight", "metres", distances))},
        {"coins_per_minute.svg", svg::render(per_career(careers, "Coins per minute of play (over " +
                                                                     std::to_string(kWindow) + " flights)",
                                                        "minutes of play", "coins per minute", coin_rate))},
        {"item_minutes.svg", svg::render(item_times(careers, true))},
        {"item_flights.svg", svg::render(item_times(careers, false))},
        {"flight_seconds.svg", svg::render(flight_lengths(careers))},
        {"obstacle_rows.svg", svg::render(obstacle_rows(careers))},
    };
}
