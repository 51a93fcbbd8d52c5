#pragma once
// Laying out a label's coloured runs: lines split at '\n' and aligned inside a box.
#include <vector>

#include "engine/ui.h"

namespace engine {

using TextLine = std::vector<TextRun>;

// Splits runs at '\n' into lines (an empty line stays, as an empty list); each piece keeps its
// run's colour, and empty pieces are dropped.
std::vector<TextLine> split_lines(const std::vector<TextRun>& runs);

// The left edge of something `width` wide aligned inside [left, left + box_width].
float aligned_left(float left, float box_width, float width, TextAlign align);

}  // namespace engine
