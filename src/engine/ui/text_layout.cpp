/*
 * Splits labels into lines, estimates their size without a font, and finds the largest size tried
 * at which a label fits its box. fit_text asks the given measure for sizes, places the result with
 * aligned_left and keeps it in the label's own `fit`, so an unchanged label is not measured again.
 */
#include "engine/ui/text_layout.h"

#include <algorithm>
#include <cmath>

namespace engine {

std::vector<TextLine> split_lines(const std::vector<TextRun>& runs) {
    std::vector<TextLine> lines(1);
    for (const TextRun& run : runs) {
        std::string::size_type start = 0;
        while (true) {
            const auto end = run.text.find('\n', start);
            const auto piece = run.text.substr(start, end == std::string::npos ? std::string::npos : end - start);
            if (!piece.empty()) lines.back().push_back({piece, run.color, run.coloured});
            if (end == std::string::npos) break;
            lines.emplace_back();
            start = end + 1;
        }
    }
    return lines;
}

float aligned_left(float left, float box_width, float width, TextAlign align) {
    switch (align) {
        case TextAlign::left: return left;
        case TextAlign::centre: return left + (box_width - width) * 0.5f;
        case TextAlign::right: return left + box_width - width;
    }
    return left;
}

Vec2 EstimatedTextMeasure::size(const std::vector<TextRun>& runs, int pixel_size) {
    float widest = 0;
    const std::vector<TextLine> lines = split_lines(runs);
    for (const TextLine& line : lines) {
        std::size_t glyphs = 0;
        for (const TextRun& run : line)
            for (const char ch : run.text) glyphs += (static_cast<unsigned char>(ch) & 0xC0) != 0x80;  // UTF-8 starts
        // Three glyphs at size 10 come to 18.6, rounded up to 19 wide; one line is 11.7, so 12
        // high.
        widest = std::max(widest, 0.62f * static_cast<float>(pixel_size) * static_cast<float>(glyphs));
    }
    return {std::ceil(widest), std::ceil(1.17f * static_cast<float>(pixel_size) * static_cast<float>(lines.size()))};
}

FittedText fit_text(const Text& text, const Rect& box, float ui_scale, TextMeasure& measure) {
    const int nominal = static_cast<int>(std::lround(text.font_size * ui_scale));
    Text::Fit& f = text.fit;
    // Everything the result depends on is compared here, so a new input to the fit must be added
    // both to this test and to the record below.
    if (f.version == text.version() && f.box_w == box.w && f.box_h == box.h && f.box_x == box.x && f.box_y == box.y &&
        f.nominal == nominal && f.align == text.align && f.measure == &measure)
        return {f.pixel_size, f.rect};
    // Recorded with size 0 before the early returns, so a label with nothing to draw is remembered
    // too.
    f = {text.version(), box.w, box.h, box.x, box.y, nominal, text.align, &measure, 0, {}};
    if (nominal < 1 || text.runs().empty()) return {};
    // Whole pixels keep the glyphs crisp, so the text is placed inside the box's whole pixels.
    const float left = std::ceil(box.x), top = std::ceil(box.y);
    // A box from 10.4 to 30.4 has its whole pixels from 11 to 30, so 19 are usable.
    const float inner_w = std::floor(box.x + box.w) - left, inner_h = std::floor(box.y + box.h) - top;
    int size = nominal;
    Vec2 drawn = measure.size(text.runs(), size);
    if (drawn.x > inner_w || drawn.y > inner_h) {
        // Glyphs do not scale exactly with the size: start near the fit and step down.
        const float k = std::min(drawn.x > 0 ? inner_w / drawn.x : 1.0f, drawn.y > 0 ? inner_h / drawn.y : 1.0f);
        // Text 100 wide at size 20 in 75 pixels gives k = 0.75 and a first try at 15. The bounds
        // keep it below the size that failed, but at least 1.
        size = std::max(1, std::min(nominal - 1, static_cast<int>(std::floor(static_cast<float>(nominal) * k))));
        drawn = measure.size(text.runs(), size);
        while (size > 1 && (drawn.x > inner_w || drawn.y > inner_h)) drawn = measure.size(text.runs(), --size);
    }
    if (drawn.x <= 0 || drawn.y <= 0) return {};
    const float x = std::floor(aligned_left(left, inner_w, drawn.x, text.align));
    const float y = std::floor(top + (inner_h - drawn.y) * 0.5f);
    f.pixel_size = size;
    // At size 1 the text may still be larger than the box; it then starts at the left or top edge
    // and runs over the far side.
    f.rect = {std::max(left, x), std::max(top, y), drawn.x, drawn.y};
    return {f.pixel_size, f.rect};
}

}  // namespace engine
