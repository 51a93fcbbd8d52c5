/*
 * Draws line and bar charts as complete SVG documents in a string. Each render function first
 * scans the data for its range, has fit round that range to an axis, and sets the axis's pixel
 * ends; after that the Axis maps values to positions for grid, labels and data alike. On
 * logarithmic axes values of zero or below cannot be placed, so they are kept out of the range as
 * well as off the scale. Output order matters, since later elements cover earlier ones.
 */
#include "svg_chart.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <sstream>

namespace svg {

namespace {

constexpr double kWidth = 960, kLeft = 90, kRight = 30, kTop = 50, kBottom = 60;

// Titles and labels go into XML text, where a bare & or < would make the file unreadable. Working
// character by character avoids escaping the & of an entity just written.
std::string escape(const std::string& s) {
    std::string out;
    for (const char ch : s) {
        switch (ch) {
            case '&': out += "&amp;"; break;
            case '<': out += "&lt;"; break;
            case '>': out += "&gt;"; break;
            case '"': out += "&quot;"; break;
            default: out += ch;
        }
    }
    return out;
}

std::string num(double v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.1f", v);
    return buf;
}

// Even ticks on a linear axis: steps of 1, 2 or 5 times a power of ten, about `count` of them.
std::vector<double> linear_ticks(double lo, double hi, int count) {
    // Written as a negation so that a NaN bound is caught as well as an empty range.
    if (!(hi > lo)) hi = lo + 1;
    // For 0 to 23 with count 6, raw is 3.83 and mag 1, so the step is 5 and the ticks are 0, 5,
    // 10, 15 and 20.
    const double raw = (hi - lo) / count;
    const double mag = std::pow(10.0, std::floor(std::log10(raw)));
    double step = mag;
    for (const double m : {1.0, 2.0, 5.0, 10.0})
        if (mag * m >= raw) {
            step = mag * m;
            break;
        }
    std::vector<double> ticks;
    // Starts at the first multiple of the step not below lo. The small tolerance keeps the last
    // tick when repeated addition has drifted just past hi, and a remainder next to zero is made
    // exactly 0.
    for (double t = std::ceil(lo / step) * step; t <= hi + step * 1e-9; t += step)
        ticks.push_back(std::fabs(t) < step * 1e-9 ? 0 : t);
    return ticks;
}

// One tick per power of ten, and at 2 and 5 times it when the axis spans few of them.
std::vector<double> log_ticks(double lo, double hi) {
    // From 10 to 1000 this gives 10, 20, 50, 100, 200, 500 and 1000; above a ratio of 1000 just
    // the powers of ten remain. `lo` must be positive.
    const bool fine = hi / lo <= 1000;
    std::vector<double> ticks;
    for (double t = std::pow(10.0, std::floor(std::log10(lo))); t <= hi * 1.0001; t *= 10)
        for (const double m : {1.0, 2.0, 5.0})
            if ((m == 1 || fine) && t * m >= lo * 0.9999 && t * m <= hi * 1.0001) ticks.push_back(t * m);
    return ticks;
}

// Maps data values to pixels along one axis.
struct Axis {
    double lo = 0, hi = 1;
    bool log = false;
    double from = 0, to = 1;  // pixels of lo and hi
    // Needs lo and hi to differ, which fit ensures, and a positive v on a log axis. On a log axis
    // from 10 to 1000 over pixels 0 to 200, the value 100 lands at 100. `from` may exceed `to`,
    // which flips the axis.
    double operator()(double v) const {
        const double a = log ? std::log10(lo) : lo, b = log ? std::log10(hi) : hi;
        const double x = log ? std::log10(v) : v;
        return from + (x - a) / (b - a) * (to - from);
    }
    std::vector<double> ticks() const { return log ? log_ticks(lo, hi) : linear_ticks(lo, hi, 6); }
};

// Data range of an axis, widened so that nothing sits on its edge.
Axis fit(double lo, double hi, bool log, bool from_zero) {
    Axis a;
    a.log = log;
    // Callers start with lo above hi, so a chart without data arrives here and gets a small
    // default range.
    if (!(lo <= hi)) lo = hi = log ? 1 : 0;
    if (log) {
        a.lo = std::pow(10.0, std::floor(std::log10(lo)));
        // Rounds out to whole powers of ten: 30 to 4000 becomes 10 to 10000. The tiny addition
        // lifts an exact power to the next one, so a maximum of 1000 also gets a top of 10000.
        a.hi = std::pow(10.0, std::ceil(std::log10(hi) + 1e-12));
        if (a.hi <= a.lo) a.hi = a.lo * 10;
        return a;
    }
    if (from_zero) lo = std::min(lo, 0.0);
    if (hi <= lo) hi = lo + 1;
    // The bounds move outwards to whole tick steps: 0 to 23 has step 5 and becomes 0 to 25.
    const std::vector<double> t = linear_ticks(lo, hi, 6);
    const double step = t.size() > 1 ? t[1] - t[0] : 1;
    a.lo = std::floor(lo / step) * step;
    a.hi = std::ceil(hi / step) * step;
    if (a.hi <= a.lo) a.hi = a.lo + step;
    return a;
}

// Opens the svg element and leaves it open; the render functions write the closing tag. The white
// rectangle comes first so that everything else lies on it.
void header(std::ostringstream& o, double height, const std::string& title) {
    o << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" << kWidth << "\" height=\"" << num(height)
      << "\" viewBox=\"0 0 " << kWidth << ' ' << num(height) << "\" font-family=\"sans-serif\" font-size=\"12\">\n"
      << "<rect width=\"100%\" height=\"100%\" fill=\"white\"/>\n"
      << "<text x=\"" << kWidth / 2 << "\" y=\"26\" text-anchor=\"middle\" font-size=\"16\" font-weight=\"bold\">"
      << escape(title) << "</text>\n";
}

void legend(std::ostringstream& o, const std::vector<std::pair<std::string, std::string>>& entries, double y) {
    double x = kLeft;
    for (const auto& [label, colour] : entries) {
        o << "<rect x=\"" << num(x) << "\" y=\"" << num(y - 9) << "\" width=\"12\" height=\"12\" fill=\"" << colour
          << "\"/>"
          << "<text x=\"" << num(x + 16) << "\" y=\"" << num(y + 1) << "\">" << escape(label) << "</text>\n";
        // Text width is not known here, so 7 pixels per character is an estimate: a six-letter
        // label moves the next entry on by 70.
        x += 28 + 7.0 * static_cast<double>(label.size());
    }
}

}  // namespace

std::string short_number(double v) {
    const double a = std::fabs(v);
    char buf[32];
    const char* suffix = "";
    double shown = v;
    if (a >= 1e9) shown = v / 1e9, suffix = "G";
    else if (a >= 1e6) shown = v / 1e6, suffix = "M";
    else if (a >= 1e4) shown = v / 1e3, suffix = "k";
    // Whole numbers are printed in full, since %.3g would turn 5000 into 5e+03. 12345 is scaled to
    // 12.345 and shown as "12.3k"; values below 10000 get no suffix.
    if (std::fabs(shown - std::round(shown)) < 1e-9) std::snprintf(buf, sizeof buf, "%.0f%s", shown, suffix);
    else std::snprintf(buf, sizeof buf, "%.3g%s", shown, suffix);
    return buf;
}

// Wraps round after the last colour, so index 6 gives the first one again.
const std::string& palette(std::size_t i) {
    static const std::vector<std::string> colours{"#3060c0", "#e07020", "#30a050", "#c03040", "#8050c0", "#909030"};
    return colours[i % colours.size()];
}

std::string render(const LineChart& chart) {
    constexpr double height = 480;
    double xlo = 1e300, xhi = -1e300, ylo = 1e300, yhi = -1e300;
    for (const Line& l : chart.lines)
        for (const auto& [x, y] : l.points) {
            // The same test guards the path below; a point skipped there but counted here would
            // stretch the axis for nothing.
            if (chart.log_y && !(y > 0)) continue;
            xlo = std::min(xlo, x), xhi = std::max(xhi, x);
            ylo = std::min(ylo, y), yhi = std::max(yhi, y);
        }
    Axis xa = fit(xlo, xhi, false, false);
    Axis ya = fit(ylo, yhi, chart.log_y, true);
    xa.from = kLeft, xa.to = kWidth - kRight;
    // SVG's y grows downwards, so the lowest value maps to the bottom edge at 420 and the highest
    // to 50.
    ya.from = height - kBottom, ya.to = kTop;

    std::ostringstream o;
    header(o, height, chart.title);
    for (const double t : ya.ticks()) {
        o << "<line x1=\"" << num(kLeft) << "\" x2=\"" << num(kWidth - kRight) << "\" y1=\"" << num(ya(t)) << "\" y2=\""
          << num(ya(t)) << "\" stroke=\"#e4e4e4\"/>"
          << "<text x=\"" << num(kLeft - 6) << "\" y=\"" << num(ya(t) + 4) << "\" text-anchor=\"end\">"
          << short_number(t) << "</text>\n";
    }
    for (const double t : xa.ticks())
        o << "<text x=\"" << num(xa(t)) << "\" y=\"" << num(height - kBottom + 18) << "\" text-anchor=\"middle\">"
          << short_number(t) << "</text>\n";
    o << "<rect x=\"" << num(kLeft) << "\" y=\"" << num(kTop) << "\" width=\"" << num(kWidth - kLeft - kRight)
      << "\" height=\"" << num(height - kTop - kBottom) << "\" fill=\"none\" stroke=\"#444\"/>\n";
    o << "<text x=\"" << num((kLeft + kWidth - kRight) / 2) << "\" y=\"" << num(height - 14)
      << "\" text-anchor=\"middle\">" << escape(chart.x_label) << "</text>\n";
    o << "<text transform=\"translate(18 " << num((kTop + height - kBottom) / 2)
      << ") rotate(-90)\" text-anchor=\"middle\">" << escape(chart.y_label) << "</text>\n";
    std::vector<std::pair<std::string, std::string>> entries;
    for (const Line& l : chart.lines) {
        std::string path;
        for (const auto& [x, y] : l.points) {
            if (chart.log_y && !(y > 0)) continue;
            // The first kept point moves the pen and later ones draw to it, so the line runs
            // straight across skipped points.
            path += (path.empty() ? "M" : " L") + num(xa(x)) + ' ' + num(ya(y));
        }
        // A line without drawable points gets neither a path nor a legend entry.
        if (path.empty()) continue;
        o << "<path d=\"" << path << "\" fill=\"none\" stroke=\"" << l.colour << "\" stroke-width=\"" << num(l.width)
          << "\" stroke-opacity=\"" << l.opacity << "\"/>\n";
        if (!l.label.empty()) entries.emplace_back(l.label, l.colour);
    }
    legend(o, entries, 42);
    o << "</svg>\n";
    return o.str();
}

std::string render(const BarChart& chart) {
    // Each series gets 8 pixels and each category a gap of 6, with 14 as the minimum: two series
    // make rows of 22, three make 30. The image grows with the number of categories.
    const double row = std::max<double>(14, 8.0 * static_cast<double>(chart.series.size()) + 6);
    const double height = kTop + 20 + row * static_cast<double>(chart.categories.size()) + kBottom;
    constexpr double left = 220;
    double hi = 0, lo = 1e300;
    for (const BarSeries& s : chart.series)
        for (const auto& v : s.values)
            if (v && (!chart.log_x || *v > 0)) hi = std::max(hi, *v), lo = std::min(lo, *v);
    Axis xa = fit(chart.log_x ? lo : 0, hi, chart.log_x, true);
    // Leaves 50 pixels beyond the plot for the number written after the longest bar.
    xa.from = left, xa.to = kWidth - kRight - 50;
    const double top = kTop + 20, bottom = top + row * static_cast<double>(chart.categories.size());

    std::ostringstream o;
    header(o, height, chart.title);
    for (const double t : xa.ticks())
        o << "<line x1=\"" << num(xa(t)) << "\" x2=\"" << num(xa(t)) << "\" y1=\"" << num(top) << "\" y2=\""
          << num(bottom) << "\" stroke=\"#e4e4e4\"/><text x=\"" << num(xa(t)) << "\" y=\"" << num(bottom + 16)
          << "\" text-anchor=\"middle\">" << short_number(t) << "</text>\n";
    o << "<text x=\"" << num((left + xa.to) / 2) << "\" y=\"" << num(bottom + 36) << "\" text-anchor=\"middle\">"
      << escape(chart.value_label) << "</text>\n";
    const double bar = (row - 6) / static_cast<double>(std::max<std::size_t>(1, chart.series.size()));
    for (std::size_t c = 0; c < chart.categories.size(); ++c) {
        const double y = top + row * static_cast<double>(c);
        o << "<text x=\"" << num(left - 8) << "\" y=\"" << num(y + row / 2 + 4) << "\" text-anchor=\"end\">"
          << escape(chart.categories[c]) << "</text>\n";
        for (std::size_t s = 0; s < chart.series.size(); ++s) {
            const auto& values = chart.series[s].values;
            const double by = y + 3 + bar * static_cast<double>(s);
            // A series shorter than the category list counts as missing its last values, and gets
            // the same text as an empty optional.
            const std::optional<double> v = c < values.size() ? values[c] : std::nullopt;
            if (!v) {
                o << "<text x=\"" << num(left + 4) << "\" y=\"" << num(by + bar - 1) << "\" font-size=\"10\" fill=\""
                  << chart.series[s].colour << "\">" << escape(chart.missing_text) << "</text>\n";
                continue;
            }
            // A log axis has no zero, so its bars start at the axis's low end. A value of zero or
            // below gets no length there, but its number is still printed.
            const double x0 = xa(chart.log_x ? xa.lo : 0);
            const double x1 = chart.log_x && !(*v > 0) ? x0 : xa(*v);
            o << "<rect x=\"" << num(x0) << "\" y=\"" << num(by) << "\" width=\"" << num(std::max(0.0, x1 - x0))
              << "\" height=\"" << num(std::max(1.0, bar - 1)) << "\" fill=\"" << chart.series[s].colour << "\"/>"
              << "<text x=\"" << num(x1 + 3) << "\" y=\"" << num(by + bar - 1) << "\" font-size=\"10\">"
              << short_number(*v) << "</text>\n";
        }
    }
    // The base line is drawn after the bars so that they do not cover it.
    o << "<line x1=\"" << num(left) << "\" x2=\"" << num(left) << "\" y1=\"" << num(top) << "\" y2=\"" << num(bottom)
      << "\" stroke=\"#444\"/>\n";
    std::vector<std::pair<std::string, std::string>> entries;
    for (const BarSeries& s : chart.series) entries.emplace_back(s.label, s.colour);
    legend(o, entries, 50);
    o << "</svg>\n";
    return o.str();
}

}  // namespace svg
