/*
 * Checks the shelf packer and the border filler behind an atlas page. The packer tests hand
 * pictures to a 100x100 page one after another, so each answer depends on the calls before it. The
 * border test spreads the edge pixels of a 2x2 picture one pixel outwards.
 */
#include "engine/render/atlas_packing.h"

#include <vector>

#include <gtest/gtest.h>

using engine::PagePlace;
using engine::ShelfPacker;

TEST(ShelfPacker, PlacesWithoutOverlapUntilFull) {
    ShelfPacker packer(100, 100);
    struct Placed {
        int x, y, w, h;
    };
    std::vector<Placed> placed;
    // The eight areas add up to 10900 px, more than the page's 10000, so at least one has to be
    // refused and skipped.
    const int sizes[][2] = {{40, 30}, {40, 25}, {30, 30}, {60, 50}, {50, 50}, {20, 10}, {100, 20}, {10, 10}};
    for (const auto& s : sizes) {
        const auto at = packer.place(s[0], s[1]);
        if (!at) continue;
        EXPECT_GE(at->x, 0);
        EXPECT_GE(at->y, 0);
        EXPECT_LE(at->x + s[0], 100);
        EXPECT_LE(at->y + s[1], 100);
        for (const Placed& p : placed) {
            // Touching edges count as apart: a picture at x 40 clears one that covers 0 to 40.
            const bool apart = at->x >= p.x + p.w || p.x >= at->x + s[0] || at->y >= p.y + p.h || p.y >= at->y + s[1];
            EXPECT_TRUE(apart) << s[0] << "x" << s[1] << " overlaps " << p.w << "x" << p.h;
        }
        placed.push_back({at->x, at->y, s[0], s[1]});
    }
    EXPECT_GE(placed.size(), 5u);
    EXPECT_FALSE(packer.place(101, 1)) << "wider than the page";
    EXPECT_FALSE(packer.place(0, 5)) << "empty";
    // Ends only because place refuses at last: no more than 100 such squares fit the page.
    while (packer.place(10, 10)) {}
    EXPECT_FALSE(packer.place(1, 1)) << "full";
    packer.clear();
    const auto again = packer.place(100, 100);
    ASSERT_TRUE(again);
    EXPECT_EQ(again->x, 0);
    EXPECT_EQ(again->y, 0);
}

TEST(ShelfPacker, ShortPicturesShareAShelf) {
    ShelfPacker packer(100, 100);
    packer.place(30, 30);
    const auto second = packer.place(30, 24);
    ASSERT_TRUE(second);
    EXPECT_EQ(second->y, 0) << "fits the first shelf";
    EXPECT_EQ(second->x, 30);
    // The first shelf still has 40 px of width free, so only the height can send this picture
    // further down.
    const auto tiny = packer.place(10, 8);
    ASSERT_TRUE(tiny);
    EXPECT_EQ(tiny->y, 30) << "too short for the 30 px shelf: would waste most of it";
}

TEST(ExtrudeBorder, EdgePixelsFillTheBorder) {
    // A 2x2 picture inside a border of 1: a, b / c, d.
    constexpr int kPitch = 5;  // wider than the 4 px padded row
    // Column 4 lies past the padded row and must stay 0.
    std::vector<std::uint32_t> px(kPitch * 4, 0);
    px[1 * kPitch + 1] = 0xA;
    px[1 * kPitch + 2] = 0xB;
    px[2 * kPitch + 1] = 0xC;
    px[2 * kPitch + 2] = 0xD;
    engine::extrude_border(px.data(), kPitch, 2, 2, 1);
    const std::uint32_t want[4][5] = {
        {0xA, 0xA, 0xB, 0xB, 0}, {0xA, 0xA, 0xB, 0xB, 0}, {0xC, 0xC, 0xD, 0xD, 0}, {0xC, 0xC, 0xD, 0xD, 0}};
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < kPitch; ++x) EXPECT_EQ(px[y * kPitch + x], want[y][x]) << x << "," << y;
}
