/*
 * Fills an atlas page from the top down in shelves, and repeats a picture's edge pixels into the
 * border around it.
 */
#include "engine/render/atlas_packing.h"

#include <algorithm>

namespace engine {

std::optional<PagePlace> ShelfPacker::place(int w, int h) {
    if (w <= 0 || h <= 0 || w > width_ || h > height_) return std::nullopt;
    for (Shelf& s : shelves_) {
        // A shelf 30 high takes heights 20 to 30: at 19, 57 falls short of 60 and the search goes
        // on.
        if (h <= s.height && h * 3 >= s.height * 2 && s.used + w <= width_) {
            const PagePlace at{s.used, s.y};
            s.used += w;
            return at;
        }
    }
    if (bottom_ + h > height_) return std::nullopt;
    shelves_.push_back({bottom_, h, w});
    bottom_ += h;
    return PagePlace{0, shelves_.back().y};
}

void ShelfPacker::clear() {
    shelves_.clear();
    bottom_ = 0;
}

void extrude_border(std::uint32_t* pixels, int pitch, int w, int h, int border) {
    if (w <= 0 || h <= 0) return;
    auto row = [&](int y) { return pixels + static_cast<std::ptrdiff_t>(y) * pitch; };
    for (int y = border; y < border + h; ++y) {
        std::uint32_t* r = row(y);
        std::fill(r, r + border, r[border]);
        std::fill(r + border + w, r + 2 * border + w, r[border + w - 1]);
    }
    // Copies whole rows after the sides are filled, borders included, so the corners get the
    // picture's corner pixels.
    for (int y = 0; y < border; ++y) {
        std::copy(row(border), row(border) + w + 2 * border, row(y));
        std::copy(row(border + h - 1), row(border + h - 1) + w + 2 * border, row(border + h + y));
    }
}

}  // namespace engine
