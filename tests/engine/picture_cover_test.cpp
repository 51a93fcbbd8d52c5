#include "engine/render/picture_cover.h"

#include <cstdint>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

namespace {

constexpr int kCell = 16;

struct Picture {
    int w, h;
    std::vector<std::uint32_t> pixels;
    Picture(int width, int height) : w(width), h(height), pixels(static_cast<std::size_t>(width * height), 0) {}
    void dot(int x, int y, std::uint32_t argb = 0x40ffffffu) { pixels[static_cast<std::size_t>(y * w + x)] = argb; }
    engine::PictureCover cover() const { return engine::picture_cover(pixels.data(), w, w, h, kCell); }
};

bool inside(const engine::UvRect& r, float u, float v) { return u >= r.u0 && u <= r.u1 && v >= r.v0 && v <= r.v1; }

int covering(const engine::PictureCover& c, float u, float v) {
    int n = 0;
    for (const engine::UvRect& r : c.pieces) n += inside(r, u, v);
    return n;
}

}  // namespace

TEST(PictureCover, PiecesHoldEveryPixelThatShowsAndItsNeighboursOnly) {
    // A sparse field of faint dots, some of them on the edge of a cell or of the picture.
    Picture p(160, 96);
    const std::vector<std::pair<int, int>> dots = {{3, 4}, {15, 40}, {16, 41}, {47, 0}, {159, 95}, {100, 63}, {64, 64}};
    for (auto [x, y] : dots) p.dot(x, y);
    const engine::PictureCover c = p.cover();
    ASSERT_FALSE(c.whole);
    float area = 0;
    for (const engine::UvRect& r : c.pieces) {
        EXPECT_LT(r.u0, r.u1);
        EXPECT_LT(r.v0, r.v1);
        area += (r.u1 - r.u0) * (r.v1 - r.v0);
    }
    for (auto [x, y] : dots)
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx) {
                // The middle of the pixel and of its neighbours: a filtered sample there reads the dot.
                const float u = (static_cast<float>(x + dx) + 0.5f) / static_cast<float>(p.w);
                const float v = (static_cast<float>(y + dy) + 0.5f) / static_cast<float>(p.h);
                if (u < 0 || u > 1 || v < 0 || v > 1) continue;
                EXPECT_GE(covering(c, u, v), 1) << x + dx << "," << y + dy;
            }
    // Far from every dot nothing is drawn, and the pieces do not overlap.
    EXPECT_EQ(covering(c, 120.5f / 160, 20.5f / 96), 0);
    EXPECT_LT(area, 0.4f);
    for (std::size_t i = 0; i < c.pieces.size(); ++i)
        for (std::size_t j = i + 1; j < c.pieces.size(); ++j) {
            const engine::UvRect &a = c.pieces[i], &b = c.pieces[j];
            const bool apart = a.u1 <= b.u0 || b.u1 <= a.u0 || a.v1 <= b.v0 || b.v1 <= a.v0;
            EXPECT_TRUE(apart) << i << " and " << j;
        }
}

TEST(PictureCover, ClearAndFullPictures) {
    Picture clear(64, 64);
    const engine::PictureCover nothing = clear.cover();
    EXPECT_FALSE(nothing.whole);
    EXPECT_TRUE(nothing.pieces.empty());

    // Something in most cells: cutting would save little, so it is drawn whole.
    Picture busy(64, 64);
    for (int y = 0; y < 64; y += 8)
        for (int x = 0; x < 64; x += 8) busy.dot(x, y);
    EXPECT_TRUE(busy.cover().whole);

    // Opaque below a cell's edge, clear above: one piece, reaching a cell higher for the samples
    // just above the edge.
    Picture ground(64, 64);
    for (int y = 48; y < 64; ++y)
        for (int x = 0; x < 64; ++x) ground.dot(x, y, 0xff336633u);
    const engine::PictureCover lower = ground.cover();
    ASSERT_FALSE(lower.whole);
    ASSERT_EQ(lower.pieces.size(), 1u);
    EXPECT_FLOAT_EQ(lower.pieces[0].u0, 0);
    EXPECT_FLOAT_EQ(lower.pieces[0].u1, 1);
    EXPECT_FLOAT_EQ(lower.pieces[0].v0, 32.0f / 64);
    EXPECT_FLOAT_EQ(lower.pieces[0].v1, 1);
}
