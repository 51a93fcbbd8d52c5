/*
 * Checks that an SVG drawn in steps ends up as the picture SDL_image makes in one call, and that
 * input giving no picture is refused. The helper renders the reference; the test starts a banded
 * drawing of the same text, calls draw_band until it returns true, and only then gets a surface
 * from release. Size, format and the fourth byte of the pixels are compared, the last within a
 * tolerance.
 */
#include "engine/sdl/svg_bands.h"

#include <cstdlib>
#include <memory>
#include <string>

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

namespace {

using SurfacePtr = std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)>;

// Shapes that cross many bands' edges: a circle, a slanted polygon, a stroke and a gradient.
const char* const kPicture = R"svg(<svg xmlns="http://www.w3.org/2000/svg" width="300" height="150">
<defs><linearGradient id="g" x1="0" y1="0" x2="0" y2="1">
<stop offset="0" stop-color="#3080c0"/><stop offset="1" stop-color="#c08030"/></linearGradient></defs>
<rect x="10" y="5" width="120" height="140" fill="url(#g)"/>
<circle cx="200" cy="75" r="60" fill="#20a040" stroke="#102010" stroke-width="4"/>
<path d="M 140 140 L 290 10 L 295 40 Z" fill="#d02020" fill-opacity="0.6"/></svg>)svg";

// The stream reads the text's own bytes, so the text must outlive it. Height 0 keeps the picture's
// proportions: 300 x 150 at width 1200 gives 600 rows.
SurfacePtr whole(const std::string& text, int width) {
    SDL_RWops* rw = SDL_RWFromConstMem(text.data(), static_cast<int>(text.size()));
    SurfacePtr picture(IMG_LoadSizedSVG_RW(rw, width, 0), &SDL_FreeSurface);
    SDL_RWclose(rw);
    return picture;
}

// Drawn a band at a time, the picture comes out as SDL_image draws it in one go: the same size
// and layout, and the same pixels but for rounding along edges that cross a band's top.
TEST(SvgBands, APictureDrawnInBandsIsTheWholePicture) {
    for (const int width : {300, 1200, 2048}) {
        SCOPED_TRACE("width " + std::to_string(width));
        const SurfacePtr expected = whole(kPicture, width);
        ASSERT_NE(expected, nullptr);
        auto bands = engine::sdl::SvgBands::start(kPicture, width);
        ASSERT_NE(bands, nullptr);
        // Starts at 1 because the final call, the one returning true, skips the body; steps ends
        // as the number of draw_band calls.
        int steps = 1;
        while (!bands->draw_band()) {
            EXPECT_EQ(bands->release(), nullptr) << "handed over half drawn";
            ASSERT_LT(++steps, 10000);
        }
        const SurfacePtr picture(bands->release(), &SDL_FreeSurface);
        ASSERT_NE(picture, nullptr);
        EXPECT_EQ(picture->w, expected->w);
        EXPECT_EQ(picture->h, expected->h);
        EXPECT_EQ(picture->format->format, expected->format->format);
        // At 1200 x 600 this is 720000 / 65536, so at least 10 steps; at 300 x 150 it is 0.
        EXPECT_GE(steps, width * expected->h / (64 * 1024));  // the larger, the more bands
        if (width >= 1200) {
            EXPECT_GT(steps, 1);
        }
        int far_off = 0;
        for (int y = 0; y < picture->h; ++y) {
            const auto* got = static_cast<const Uint8*>(picture->pixels) + y * picture->pitch;
            const auto* want = static_cast<const Uint8*>(expected->pixels) + y * expected->pitch;
            for (int x = 0; x < picture->w; ++x)
                if (want[4 * x + 3] != 0 && std::abs(got[4 * x + 3] - want[4 * x + 3]) > 8) ++far_off;
        }
        // One pixel in a thousand may be off by more than 8, which is 45 at 300 x 150.
        EXPECT_LE(far_off, picture->w * picture->h / 1000) << "pixels whose cover differs";
    }
}

TEST(SvgBands, WhatIsNoPictureOfSomeSizeIsRefused) {
    for (const char* text :
         {"", "not a picture", R"(<svg xmlns="http://www.w3.org/2000/svg" width="0" height="0"/>)"}) {
        SCOPED_TRACE(text);
        // Clears any earlier error, so the text checked below comes from this start.
        SDL_ClearError();
        EXPECT_EQ(engine::sdl::SvgBands::start(text, 100), nullptr);
        EXPECT_STRNE(SDL_GetError(), "");
    }
    const char* fine = R"(<svg xmlns="http://www.w3.org/2000/svg" width="10" height="10"/>)";
    EXPECT_EQ(engine::sdl::SvgBands::start(fine, 0), nullptr) << "no width to draw at";
}

}  // namespace
