/*
 * Breaks coloured runs into lines and finds the left edge of a line within a box.
 */
#include "engine/text_layout.h"

namespace engine {

std::vector<TextLine> split_lines(const std::vector<TextRun>& runs) {
    // Starts with one line, so no runs at all still give one empty line.
    std::vector<TextLine> lines(1);
    for (const TextRun& run : runs) {
        std::string::size_type start = 0;
        while (true) {
            const auto end = run.text.find('\n', start);
            const auto piece = run.text.substr(start, end == std::string::npos ? std::string::npos : end - start);
            // Skipping empty pieces while still adding lines turns "a\n\nb" into three lines, the
            // middle one empty.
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
        case TextAlign::left:
            return left;
        case TextAlign::centre:
            return left + (box_width - width) * 0.5f;
        case TextAlign::right:
            return left + box_width - width;
    }
    return left;
}

}  // namespace engine
