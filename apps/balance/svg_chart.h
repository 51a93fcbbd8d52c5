#pragma once
// A small SVG writer for the report's charts: line charts and horizontal bar charts with axes,
// ticks, a legend and a title. Nothing but text is written, so any browser shows the files.
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace svg {

struct Line {
    std::string label;  // empty: not in the legend
    std::vector<std::pair<double, double>> points;
    std::string colour = "#3060c0";
    double width = 1.5;
    double opacity = 1;
};

struct LineChart {
    std::string title, x_label, y_label;
    std::vector<Line> lines;
    bool log_y = false;  // for numbers that grow by orders of magnitude; values <= 0 are left out
};

struct BarSeries {
    std::string label;
    std::string colour;
    std::vector<std::optional<double>> values;  // one per category; none: drawn as "never"
};

struct BarChart {
    std::string title, value_label;
    std::vector<std::string> categories;  // one row of bars each, top to bottom
    std::vector<BarSeries> series;        // side by side within a row
    bool log_x = false;
    std::string missing_text = "never";
};

std::string render(const LineChart& chart);
std::string render(const BarChart& chart);
// A number a person reads at a glance, as the ticks show it: 1.5k, 20M.
std::string short_number(double v);
// Colours of the report's series, by position.
const std::string& palette(std::size_t i);

}  // namespace svg
