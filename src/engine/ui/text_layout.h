#pragma once
// Laying out a label's coloured runs: lines split at '\n' and aligned inside a box, and the
// size a label is drawn at so that its text fits its box.
#include <vector>

#include "engine/ui/ui.h"

namespace engine {

using TextLine = std::vector<TextRun>;

// Splits runs at '\n' into lines (an empty line stays, as an empty list); each piece keeps its
// run's colour, and empty pieces are dropped.
std::vector<TextLine> split_lines(const std::vector<TextRun>& runs);

// The left edge of something `width` wide aligned inside [left, left + box_width].
float aligned_left(float left, float box_width, float width, TextAlign align);

// How big runs of text come out drawn at a pixel size: the width of the widest line and the
// height of all lines, in pixels. The window measures with the font it draws with.
class TextMeasure {
public:
    virtual ~TextMeasure() = default;
    virtual Vec2 size(const std::vector<TextRun>& runs, int pixel_size) = 0;
};

// A measure without a font, near enough DejaVu Sans: for runs that draw nothing.
class EstimatedTextMeasure final : public TextMeasure {
public:
    Vec2 size(const std::vector<TextRun>& runs, int pixel_size) override;
};

struct FittedText {
    int pixel_size = 0;  // 0: nothing to draw
    Rect rect;           // where the drawn text lies, whole pixels inside the box
};

// The label drawn in `box`: at its font size scaled by `ui_scale`, or smaller until the text fits
// the box's whole pixels; aligned across as the label says and centred from top to bottom.
FittedText fit_text(const Text& text, const Rect& box, float ui_scale, TextMeasure& measure);

}  // namespace engine
