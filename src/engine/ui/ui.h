#pragma once
// Screen-space UI: rectangles laid out against the screen, images with a fill amount,
// text labels with colour markup and buttons bound to named operations.
#include <string>
#include <cstdint>
#include <vector>

#include "engine/base/math.h"
#include "engine/render/sprite.h"
#include "engine/scene/component.h"

namespace engine {

// UI is authored for a screen of 1280 x 720 reference pixels. A screen scales it by its height,
// or by its width when it is narrower than 16:9 (so a 4:3 screen has more room from top to
// bottom instead of less from side to side); a wider one gives more room between anchored
// elements.
constexpr float kUiReferenceHeight = 720.0f;
constexpr float kUiReferenceWidth = 1280.0f;

struct Rect {
    float x = 0, y = 0, w = 0, h = 0;  // screen pixels, origin top left
    bool contains(Vec2 p) const { return p.x >= x && p.x <= x + w && p.y >= y && p.y <= y + h; }
};

// Places its object on screen: the pivot point of a box of `size` (reference pixels) sits at
// the anchor point of the parent's rectangle (or the screen) shifted by `offset`.
// Anchors and pivots run from (0, 0) top left to (1, 1) bottom right.
class UiRect final : public ComponentOf<UiRect> {
public:
    Vec2 anchor{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 offset;
    Vec2 size{100, 100};
    // A press inside it goes no further: not to buttons under it, nor to the world behind.
    bool catches_presses = false;
    // Covers the whole of the parent's rectangle (or the screen), whatever its shape; anchor,
    // pivot, offset and size are then unused.
    bool stretch = false;
    // Part of the flight's heads-up display, with everything under it (the layout report says so).
    bool hud = false;
    Rect screen_rect() const;
    float ui_scale() const;  // screen pixels per reference pixel
};

enum class FillMode { none, horizontal, vertical };

class Image final : public ComponentOf<Image> {
public:
    Sprite sprite = nullptr;
    Color color;
    FillMode fill_mode = FillMode::none;
    // Its picture hides whatever lies wholly under it (a panel); the layout report leaves that out.
    bool opaque = false;
    float fill() const { return fill_; }
    void set_fill(float f);  // kept within 0..1

private:
    float fill_ = 1.0f;
};

// One run of text in one colour, as parsed from `<color=NAME>...</color>` markup.
struct TextRun {
    std::string text;
    Color color;
    bool coloured = false;  // false: the label's own colour
};

enum class TextAlign { left, centre, right };

class Text final : public ComponentOf<Text> {
public:
    const std::string& text() const { return text_; }  // the raw text, markup included
    void set_text(std::string text);
    const std::vector<TextRun>& runs() const { return runs_; }
    std::uint64_t version() const { return version_; }  // changes only when the text does

    float font_size = 32;  // reference pixels; the largest size, smaller when the text would not fit
    Color color;
    TextAlign align = TextAlign::centre;

    // The last fit (see fit_text), kept while the text and its box stay the same.
    struct Fit {
        std::uint64_t version = ~std::uint64_t{0};
        float box_w = -1, box_h = -1, box_x = 0, box_y = 0;
        int nominal = 0;
        TextAlign align = TextAlign::centre;
        const void* measure = nullptr;
        int pixel_size = 0;
        Rect rect;
    };
    mutable Fit fit;

private:
    std::string text_;
    std::vector<TextRun> runs_;
    std::uint64_t version_ = 0;
};

// Parses colour markup; unknown colour names and unmatched tags are kept as plain text.
std::vector<TextRun> parse_markup(const std::string& text, Color base);
// Colour names the markup knows (red, green, blue, yellow, white, black, orange, ...) and #RRGGBB.
bool colour_by_name(std::string_view name, Color& out);

// A press and release inside the rectangle calls `operation` with `argument` on `target`.
class Button final : public ComponentOf<Button> {
public:
    ObjRef target;
    std::string operation;
    int argument = 0;
    bool interactable = true;
    void press();  // as a click would
};

}  // namespace engine
