/*
 * Checks how wide a picture is rasterized for the size it is drawn at. The drawn size and aspect
 * give the width needed to look sharp, which is rounded up to a ladder of widths unless a cached
 * raster will do. The last test runs a whole zoom through that choice.
 */
#include "engine/render/raster_size.h"

#include <algorithm>
#include <vector>

#include <gtest/gtest.h>

namespace {

constexpr int kMax = 4096;

}  // namespace

// Rungs grow by the fourth root of two, about 1.19: 16.5 is past 16 and gets 19, 65 is past 64 and
// gets 76.
TEST(RasterBucket, RoundsUpToAQuarterOctaveLadder) {
    struct Case {
        float pixels;
        int bucket;
    } cases[] = {{0, 16}, {1, 16}, {16, 16}, {16.5f, 19}, {32, 32}, {33, 38}, {64, 64}, {65, 76}, {5000, kMax}};
    for (const Case& c : cases) EXPECT_EQ(engine::raster_bucket(c.pixels, kMax), c.bucket) << c.pixels;
}

TEST(RasterBucket, IsSharpAndAtMostAFifthLargerAcrossSizes) {
    int previous = 0;
    for (float need = 16; need <= kMax; need += 0.5f) {
        const int bucket = engine::raster_bucket(need, kMax);
        EXPECT_GE(bucket, need);
        // The extra 1 leaves room for rounding rungs to whole pixels.
        EXPECT_LE(bucket, need * 1.2f + 1) << need;
        EXPECT_GE(bucket, previous) << need;
        previous = bucket;
    }
}

// Height counts as width times aspect: 100 high at aspect 4 needs 400. An axis beyond twice the
// maximum stops counting: 650000 * 0.5 is, so 260 * 10 * 0.5 = 1300 decides.
TEST(RasterNeed, SharpAlongBothAxesUnlessOneIsSmearedAnyway) {
    struct Case {
        const char* what;
        engine::Vec2 pixels;
        float aspect, scale, need;
    } cases[] = {
        {"wider than tall", {200, 10}, 4, 1, 200},
        {"squeezed across: the height decides", {200, 100}, 4, 1, 400},
        {"at a raster scale", {200, 10}, 4, 0.5f, 100},
        {"past the largest raster but not by twice", {8000, 100}, 10, 1, 8000},
        {"stretched far along: sharp down only", {650000, 260}, 10, 0.5f, 1300},
        {"stretched far down: sharp across only", {300, 90000}, 1, 1, 300},
    };
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(engine::raster_need(c.pixels, c.aspect, c.scale, kMax), c.need) << c.what;
}

// A cached width serves from the need up to just under twice it: 128 does for 65, but 64 is too
// large for 32.
TEST(RasterPick, ReusesACachedWidthThatIsSharpButNotWasteful) {
    struct Case {
        const char* what;
        std::vector<int> cached;
        float need;
        int width;
    } cases[] = {
        {"nothing cached", {}, 60, 64},
        {"cached and sharp enough", {64}, 60, 64},
        {"cached too small", {64}, 70, 76},
        {"cached twice the need or more", {64}, 32, 32},
        {"the smallest that fits", {256, 128, 76}, 70, 76},
        {"a larger one within twice", {128}, 65, 128},
        {"capped at the largest texture", {}, 9000, kMax},
        {"capped and cached", {kMax}, 9000, kMax},
    };
    for (const Case& c : cases) EXPECT_EQ(engine::pick_raster_width(c.cached, c.need, kMax), c.width) << c.what;
}

TEST(RasterPick, SmoothZoomRasterizesRarely) {
    // A camera zooming a 50 px sprite to 800 px and back, one frame per percent of zoom.
    std::vector<int> cached;
    int made = 0;
    auto draw = [&](float need) {
        const int width = engine::pick_raster_width(cached, need, kMax);
        EXPECT_GE(width, need);
        if (std::find(cached.begin(), cached.end(), width) == cached.end()) {
            cached.push_back(width);
            ++made;
        }
    };
    for (float need = 50; need < 800; need *= 1.01f) draw(need);
    const int zooming_in = made;
    // Sixteen steps touch 17 rungs, counting the one the zoom starts on.
    EXPECT_LE(zooming_in, 17);  // one per quarter octave: four octaves
    for (float need = 800; need > 50; need /= 1.01f) draw(need);
    EXPECT_EQ(made, zooming_in) << "the rasters made on the way in serve the way out";
}
