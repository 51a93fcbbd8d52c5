#include "engine/render/picture_cover.h"

#include <algorithm>

namespace engine {
namespace {

// Cut only where at most this share of the picture's cells is kept: below it, the pixels
// saved outweigh the extra rectangles to draw.
constexpr float kMostKept = 0.75f;
// And only into this many rectangles at most.
constexpr std::size_t kMostPieces = 2048;

struct Span {
    int x0, x1, y0, y1;  // in cells, ends excluded
};

}  // namespace

PictureCover picture_cover(const std::uint32_t* pixels, int pitch, int w, int h, int cell) {
    PictureCover cover;
    if (w <= 0 || h <= 0 || cell <= 0) return cover;
    const int cols = (w + cell - 1) / cell, rows = (h + cell - 1) / cell;
    std::vector<unsigned char> kept(static_cast<std::size_t>(cols) * static_cast<std::size_t>(rows), 0);
    for (int y = 0; y < h; ++y) {
        const std::uint32_t* row = pixels + static_cast<std::ptrdiff_t>(y) * pitch;
        for (int x = 0; x < w; ++x) {
            if ((row[x] >> 24) == 0) continue;
            // The cells a sample within one pixel of this one falls in.
            const int cx0 = std::max(0, x - 1) / cell, cx1 = std::min(w - 1, x + 1) / cell;
            const int cy0 = std::max(0, y - 1) / cell, cy1 = std::min(h - 1, y + 1) / cell;
            for (int cy = cy0; cy <= cy1; ++cy)
                for (int cx = cx0; cx <= cx1; ++cx) kept[static_cast<std::size_t>(cy * cols + cx)] = 1;
        }
    }
    const auto kept_cells = static_cast<float>(std::count(kept.begin(), kept.end(), 1));
    if (kept_cells > kMostKept * static_cast<float>(kept.size())) return cover;

    // Runs of kept cells along each row; a run exactly below one of the row above extends it.
    std::vector<Span> done, open;
    for (int cy = 0; cy < rows; ++cy) {
        std::vector<Span> next;
        for (int cx = 0; cx < cols;) {
            if (!kept[static_cast<std::size_t>(cy * cols + cx)]) {
                ++cx;
                continue;
            }
            const int x0 = cx;
            while (cx < cols && kept[static_cast<std::size_t>(cy * cols + cx)]) ++cx;
            const auto above =
                std::find_if(open.begin(), open.end(), [&](const Span& s) { return s.x0 == x0 && s.x1 == cx; });
            if (above != open.end()) {
                next.push_back({x0, cx, above->y0, cy + 1});
                open.erase(above);
            } else {
                next.push_back({x0, cx, cy, cy + 1});
            }
        }
        done.insert(done.end(), open.begin(), open.end());
        open = std::move(next);
    }
    done.insert(done.end(), open.begin(), open.end());
    if (done.size() > kMostPieces) return cover;

    cover.whole = false;
    const float fw = static_cast<float>(w), fh = static_cast<float>(h);
    for (const Span& s : done)
        cover.pieces.push_back({static_cast<float>(s.x0 * cell) / fw, static_cast<float>(s.y0 * cell) / fh,
                                static_cast<float>(std::min(w, s.x1 * cell)) / fw,
                                static_cast<float>(std::min(h, s.y1 * cell)) / fh});
    return cover;
}

}  // namespace engine
