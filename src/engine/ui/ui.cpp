/*
 * Places UI rectangles on the screen, turns label markup into coloured runs and passes button
 * presses on to their targets. Rectangles are worked out afresh from the parents at each call,
 * while runs are parsed only when a label's text changes.
 */
#include "engine/ui/ui.h"

#include <algorithm>
#include <cstdlib>
#include <utility>

#include "engine/base/log.h"
#include "engine/scene/object.h"
#include "engine/scene/scene.h"

namespace engine {

// The smaller ratio wins, so a layout made for the reference size fits both ways: twice the width
// but 1.5 times the height gives 1.5.
float UiRect::ui_scale() const {
    const Vec2 screen = scene().screen_size();
    return std::min(screen.y / kUiReferenceHeight, screen.x / kUiReferenceWidth);
}

// The nearest ancestor with a UiRect is the parent, found by recursion; those without one are
// passed over, and with none the whole screen serves.
Rect UiRect::screen_rect() const {
    const float k = ui_scale();
    Rect parent_rect{0, 0, scene().screen_size().x, scene().screen_size().y};
    for (Object* p = object().parent(); p; p = p->parent())
        if (auto* r = p->get<UiRect>()) {
            parent_rect = r->screen_rect();
            break;
        }
    if (stretch) return parent_rect;
    const float w = size.x * k, h = size.y * k;
    // The pivot is the point of this rectangle put on the anchor. With a parent 800 wide at 0,
    // anchor 0.5, offset 10, scale 1, width 100 and pivot 0.5, ax is 410 and the left edge 360.
    const float ax = parent_rect.x + anchor.x * parent_rect.w + offset.x * k;
    const float ay = parent_rect.y + anchor.y * parent_rect.h + offset.y * k;
    return {ax - pivot.x * w, ay - pivot.y * h, w, h};
}

void Image::set_fill(float f) { fill_ = std::clamp(f, 0.0f, 1.0f); }

void Text::set_text(std::string text) {
    // Setting the same text again keeps the version, so fit_text can go on using its stored fit.
    if (text == text_) return;
    text_ = std::move(text);
    runs_ = parse_markup(text_, color);
    ++version_;
}

// `out` is written only when the result is true.
bool colour_by_name(std::string_view name, Color& out) {
    static const std::pair<std::string_view, Color> named[] = {
        {"red", {255, 0, 0, 255}},      {"green", {0, 128, 0, 255}},     {"blue", {0, 0, 255, 255}},
        {"yellow", {255, 255, 0, 255}}, {"white", {255, 255, 255, 255}}, {"black", {0, 0, 0, 255}},
        {"orange", {255, 165, 0, 255}}, {"cyan", {0, 255, 255, 255}},    {"magenta", {255, 0, 255, 255}},
        {"grey", {128, 128, 128, 255}}, {"gray", {128, 128, 128, 255}},  {"lime", {0, 255, 0, 255}},
    };
    for (const auto& [n, c] : named)
        if (n == name) {
            out = c;
            return true;
        }
    if (name.size() == 7 && name[0] == '#') {
        char* end = nullptr;
        const std::string hex(name.substr(1));
        const unsigned long v = std::strtoul(hex.c_str(), &end, 16);
        if (end && *end == '\0') {
            // Each cast keeps the low byte: #ff8000 gives 255, 128, 0.
            out = {static_cast<std::uint8_t>(v >> 16), static_cast<std::uint8_t>(v >> 8), static_cast<std::uint8_t>(v),
                   255};
            return true;
        }
    }
    return false;
}

// "a<color=red>b</color>c" gives a in `base`, b in red, c in `base`. Tags nest; one left open
// colours the rest, and an unknown colour or a stray closing tag stays as plain text.
std::vector<TextRun> parse_markup(const std::string& text, Color base) {
    std::vector<TextRun> runs;
    auto emit = [&](std::string_view piece, Color c, bool coloured) {
        if (piece.empty()) return;
        // Neighbours that look alike are joined, so a run ends only where the colour or the flag
        // changes.
        if (!runs.empty() && runs.back().coloured == coloured && runs.back().color == c) {
            runs.back().text += piece;
            return;
        }
        runs.push_back({std::string(piece), c, coloured});
    };
    std::vector<Color> stack;  // open colour tags, innermost last
    std::size_t i = 0, plain_from = 0;
    auto current = [&] { return stack.empty() ? base : stack.back(); };
    while (i < text.size()) {
        if (text.compare(i, 7, "<color=") == 0) {
            const auto close = text.find('>', i);
            Color c;
            if (close != std::string::npos && colour_by_name(std::string_view(text).substr(i + 7, close - i - 7), c)) {
                // Emitted before the push, so text ahead of the tag keeps the outer colour.
                emit(std::string_view(text).substr(plain_from, i - plain_from), current(), !stack.empty());
                stack.push_back(c);
                i = plain_from = close + 1;
                continue;
            }
        } else if (!stack.empty() && text.compare(i, 8, "</color>") == 0) {
            emit(std::string_view(text).substr(plain_from, i - plain_from), current(), true);
            stack.pop_back();
            i = plain_from = i + 8;
            continue;
        }
        ++i;
    }
    emit(std::string_view(text).substr(plain_from), current(), !stack.empty());
    return runs;
}

void Button::press() {
    if (!interactable) return;
    const Scene& scene = object().scene();
    Object* t = target.get();
    // The scene hears of the press only when the target carried out the operation; a missing
    // target and a refused call both end in the log line.
    if (t && t->call(operation, argument)) return scene.button_pressed();
    log_error_once("button \"" + object().path() +
                   "\": " + (t ? "\"" + t->path() + "\" has no operation \"" : "its target is gone, operation \"") +
                   operation + "\"");
}

}  // namespace engine
