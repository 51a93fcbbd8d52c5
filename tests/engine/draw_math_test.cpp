/*
 * Checks the geometry of drawing as plain numbers, with no window or renderer. World positions
 * become pixels through a view, sprites and lines become quads of four corners, and quads are then
 * tested against the screen or measured. Most tests walk a table whose rows carry a name that is
 * printed on failure. World y grows upwards and screen y downwards, so the expected corners depend
 * on which of the two a test works in.
 */
#include "engine/render/draw_math.h"

#include <cmath>

#include <gtest/gtest.h>

using engine::Affine;
using engine::FillMode;
using engine::Quad;
using engine::Rect;
using engine::Vec2;

namespace {

// Compares corner by corner in order, so the right shape starting from another corner fails: the
// order is what ties a corner to its part of the picture.
void expect_quad(const Quad& got, const Quad& want, const std::string& what) {
    for (int i = 0; i < 4; ++i) {
        EXPECT_NEAR(got[i].x, want[i].x, 1e-4f) << what << ", corner " << i;
        EXPECT_NEAR(got[i].y, want[i].y, 1e-4f) << what << ", corner " << i;
    }
}

// Turns anticlockwise where y points up, then moves to `at`. With 90 degrees at (3, 4), the point
// (-1, 1) goes to (-1, -1) and lands on (2, 3).
Affine turned(float degrees, Vec2 at) {
    const float c = std::cos(degrees * engine::kDegToRad), s = std::sin(degrees * engine::kDegToRad);
    Affine m;
    m.a = c, m.b = s, m.c = -s, m.d = c, m.tx = at.x, m.ty = at.y;
    return m;
}

}  // namespace

TEST(DrawView, WorldPointsLandOnScreenPixels) {
    // The 10 is half the height seen: 400 px over 20 units gives 20 px a unit. The point (0, -5)
    // is 10 units left of and below the centre, hence 400 - 200 and 200 + 200.
    const engine::View view = engine::make_view({10, 5}, 10, {800, 400});
    EXPECT_FLOAT_EQ(view.pixels_per_unit, 20);
    EXPECT_EQ(view.to_screen({10, 5}), (Vec2{400, 200}));  // the centre
    EXPECT_EQ(view.to_screen({11, 6}), (Vec2{420, 180}));  // up is up on screen
    EXPECT_EQ(view.to_screen({0, -5}), (Vec2{200, 400}));  // bottom edge
    // A view of no height gives a scale of 0, not a division by zero.
    EXPECT_EQ(engine::make_view({}, 0, {800, 400}).pixels_per_unit, 0);
}

TEST(DrawSprite, PivotFlipsAndTurnsPlaceTheCorners) {
    Affine mirrored;
    mirrored.a = -1;
    struct Case {
        const char* what;
        Affine world;
        // The pivot is a fraction of the size from the bottom left, and it lands on the origin of
        // `world`. Size 2 with pivot 0.25 reaches from -0.5 to 1.5; flipped about the pivot, the
        // picture's left edge is at 0.5 and its right edge at -1.5.
        Vec2 size, pivot;
        bool flip_x, flip_y;
        Quad want;  // top left, top right, bottom right, bottom left of the picture
    } cases[] = {
        {"pivot at the bottom centre", Affine{}, {2, 1}, {0.5f, 0}, false, false, {{{-1, 1}, {1, 1}, {1, 0}, {-1, 0}}}},
        {"off-centre pivot",
         Affine{},
         {2, 1},
         {0.25f, 0},
         false,
         false,
         {{{-0.5f, 1}, {1.5f, 1}, {1.5f, 0}, {-0.5f, 0}}}},
        {"flip x mirrors about the pivot",
         Affine{},
         {2, 1},
         {0.25f, 0},
         true,
         false,
         {{{0.5f, 1}, {-1.5f, 1}, {-1.5f, 0}, {0.5f, 0}}}},
        {"flip y mirrors about the pivot",
         Affine{},
         {2, 1},
         {0.25f, 0},
         false,
         true,
         {{{-0.5f, -1}, {1.5f, -1}, {1.5f, 0}, {-0.5f, 0}}}},
        {"a negative scale mirrors like a flip",
         mirrored,
         {2, 1},
         {0.25f, 0},
         false,
         false,
         {{{0.5f, 1}, {-1.5f, 1}, {-1.5f, 0}, {0.5f, 0}}}},
        {"a flip and a negative scale cancel",
         mirrored,
         {2, 1},
         {0.25f, 0},
         true,
         false,
         {{{-0.5f, 1}, {1.5f, 1}, {1.5f, 0}, {-0.5f, 0}}}},
        {"turned a quarter about the pivot",
         turned(90, {3, 4}),
         {2, 2},
         {0.5f, 0.5f},
         false,
         false,
         {{{2, 3}, {2, 5}, {4, 5}, {4, 3}}}},
    };
    for (const Case& c : cases)
        expect_quad(engine::sprite_corners(c.world, c.size, c.pivot, c.flip_x, c.flip_y), c.want, c.what);
}

TEST(DrawLine, BandIsWidthThickAroundTheSegment) {
    expect_quad(engine::band_corners({0, 0}, {4, 0}, 2), {{{0, 1}, {4, 1}, {4, -1}, {0, -1}}}, "along x");
    // The segment is 3 across and 4 up, so 5 long; corners 0 and 3 share an end and lie one width
    // apart.
    const Quad slanted = engine::band_corners({1, 1}, {4, 5}, 0.5f);
    EXPECT_NEAR((slanted[0] - slanted[3]).length(), 0.5f, 1e-5f);
    EXPECT_NEAR((slanted[1] - slanted[0]).length(), 5.0f, 1e-5f);
    // A segment of no length has no direction to widen across, so all corners fall on the point
    // instead of becoming NaN.
    expect_quad(engine::band_corners({2, 2}, {2, 2}, 1), {{{2, 2}, {2, 2}, {2, 2}, {2, 2}}}, "no length");
}

TEST(DrawCulling, QuadsTouchingTheScreenAreKept) {
    const Vec2 screen{100, 50};
    struct Case {
        const char* what;
        Rect rect;
        bool kept;
    } cases[] = {
        {"inside", {10, 10, 20, 20}, true},
        {"across the left edge", {-15, 10, 20, 20}, true},
        {"across the bottom right corner", {90, 40, 20, 20}, true},
        {"left of the screen", {-30, 10, 20, 20}, false},
        {"right of the screen", {101, 10, 20, 20}, false},
        {"above", {10, -25, 20, 20}, false},
        {"below", {10, 51, 20, 20}, false},
        {"larger than the screen", {-100, -100, 400, 400}, true},
    };
    // The last row has no corner on the screen and still counts, so testing the corners one by one
    // would not do.
    for (const Case& c : cases) EXPECT_EQ(engine::on_screen(engine::rect_corners(c.rect), screen), c.kept) << c.what;
    // A turned quad whose corners are all off screen but whose box is not is kept (cheap test, drawn clipped).
    EXPECT_TRUE(engine::on_screen({{{-5, 25}, {50, -5}, {105, 25}, {50, 55}}}, screen));
    // Within a margin around the screen, and just past it.
    EXPECT_TRUE(engine::on_screen(engine::rect_corners({-30, 10, 20, 20}), screen, 10));
    // The rect ends at x -10, so a margin of 10 just touches it and 9 falls short.
    EXPECT_FALSE(engine::on_screen(engine::rect_corners({-30, 10, 20, 20}), screen, 9));
    EXPECT_TRUE(engine::on_screen(engine::rect_corners({10, 60, 20, 20}), screen, 10));
}

TEST(DrawSprite, DrawnSizeIgnoresTurning) {
    const Quad q = engine::sprite_corners(turned(37, {5, 5}), {3, 2}, {0.5f, 0.5f}, true, false);
    // The size comes from the lengths of the sides; the box around this turned quad would be about
    // 3.6 wide, not 3.
    const Vec2 size = engine::drawn_size(q);
    EXPECT_NEAR(size.x, 3, 1e-5f);
    EXPECT_NEAR(size.y, 2, 1e-5f);
}

TEST(DrawFill, FillCutsThePictureAndThePlaceAlike) {
    const Rect r{10, 20, 200, 100};
    struct Case {
        const char* what;
        FillMode mode;
        float fill;
        Rect dst;
        // The part of the picture kept, as fractions from its top left.
        float u0, v0, u1, v1;
    } cases[] = {
        {"no fill mode draws it all", FillMode::none, 0.3f, r, 0, 0, 1, 1},
        {"horizontal keeps the left part", FillMode::horizontal, 0.25f, {10, 20, 50, 100}, 0, 0, 0.25f, 1},
        {"vertical keeps the bottom part", FillMode::vertical, 0.25f, {10, 95, 200, 25}, 0, 0.75f, 1, 1},
        {"empty", FillMode::horizontal, 0, {10, 20, 0, 100}, 0, 0, 0, 1},
        {"above one is full", FillMode::vertical, 1.5f, r, 0, 0, 1, 1},
        {"below zero is empty", FillMode::vertical, -1, {10, 120, 200, 0}, 0, 1, 1, 1},
    };
    for (const Case& c : cases) {
        // Place and picture are cut by the same share, so nothing is stretched. A vertical fill of
        // 0.25 keeps 25 of 100 px: the top moves from 20 to 95 while the bottom stays at 120, and
        // v starts at 0.75. The fill is held to 0..1 first, so -1 leaves a strip of no height at
        // 120.
        const engine::FillCut cut = engine::fill_cut(r, c.mode, c.fill);
        EXPECT_FLOAT_EQ(cut.dst.x, c.dst.x) << c.what;
        EXPECT_FLOAT_EQ(cut.dst.y, c.dst.y) << c.what;
        EXPECT_FLOAT_EQ(cut.dst.w, c.dst.w) << c.what;
        EXPECT_FLOAT_EQ(cut.dst.h, c.dst.h) << c.what;
        EXPECT_FLOAT_EQ(cut.u0, c.u0) << c.what;
        EXPECT_FLOAT_EQ(cut.v0, c.v0) << c.what;
        EXPECT_FLOAT_EQ(cut.u1, c.u1) << c.what;
        EXPECT_FLOAT_EQ(cut.v1, c.v1) << c.what;
    }
}
