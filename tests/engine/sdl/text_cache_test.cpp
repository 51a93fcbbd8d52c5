/*
 * Draws a text label, asks the cache for hundreds of other lines so that its shared page runs out
 * of room, then draws the first label again and expects the same pixels. Drawing goes through a
 * software renderer onto a surface in memory, from which labels are read back for comparison. The
 * fixture also counts how often the cache calls the function it was given.
 */
#include "engine/sdl/text_cache.h"

#include <cstdint>
#include <memory>
#include <string>

#include <SDL.h>
#include <SDL_ttf.h>
#include <gtest/gtest.h>

namespace {

using SurfacePtr = std::unique_ptr<SDL_Surface, engine::sdl::FreeSurface>;

class TextCacheTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(TTF_Init(), 0);
        renderer = SDL_CreateSoftwareRenderer(target.get());
        // The batch in shown is flushed before it returns, so nothing is pending when the cache
        // calls this and counting is enough.
        cache = std::make_unique<engine::sdl::TextCache>(renderer, [this] { ++flushes; });
    }
    // The cache goes first, while SDL_ttf and the renderer its textures belong to are still up.
    // The target surface is a member and outlives them all.
    void TearDown() override {
        cache.reset();
        SDL_DestroyRenderer(renderer);
        TTF_Quit();
    }

    // The label as drawn on a clear target, the size of the label.
    SurfacePtr shown(const engine::sdl::LabelTexture& label) {
        // Wipes the label drawn before, which would otherwise show through the new one.
        SDL_SetRenderDrawColor(renderer, 0, 0, 0, 0);
        SDL_RenderClear(renderer);
        engine::sdl::QuadBatch batch(renderer);
        const float w = static_cast<float>(label.width), h = static_cast<float>(label.height);
        batch.add(label.picture, {{{0, 0}, {w, 0}, {w, h}, {0, h}}}, SDL_Color{255, 255, 255, 255});
        batch.flush();
        SurfacePtr copy(SDL_CreateRGBSurfaceWithFormat(0, label.width, label.height, 32, SDL_PIXELFORMAT_ARGB8888));
        const SDL_Rect part{0, 0, label.width, label.height};
        SDL_RenderReadPixels(renderer, &part, SDL_PIXELFORMAT_ARGB8888, copy->pixels, copy->pitch);
        return copy;
    }

    // Goes by the size of a, so b must be at least as large.
    static int differing(const SDL_Surface& a, const SDL_Surface& b) {
        int n = 0;
        for (int y = 0; y < a.h; ++y)
            for (int x = 0; x < a.w; ++x)
                n += static_cast<const Uint32*>(a.pixels)[y * a.pitch / 4 + x] !=
                     static_cast<const Uint32*>(b.pixels)[y * b.pitch / 4 + x];
        return n;
    }

    SurfacePtr target{SDL_CreateRGBSurfaceWithFormat(0, 1200, 200, 32, SDL_PIXELFORMAT_ARGB8888)};
    SDL_Renderer* renderer = nullptr;
    int flushes = 0;
    std::unique_ptr<engine::sdl::TextCache> cache;
};

}  // namespace

TEST_F(TextCacheTest, LabelsKeepTheirPicturesWhenTheSharedPageIsPackedAfresh) {
    const engine::Color ink{250, 240, 200, 255};
    const engine::sdl::LabelTexture& first = cache->line("HEIGHT 5999.3", ink, 40);
    ASSERT_NE(first.picture.texture, nullptr);
    const SurfacePtr before = shown(first);
    // Hundreds of other lines, more than the page holds at once.
    for (int i = 0; i < 400; ++i) cache->line("distance " + std::to_string(i * 7919), ink, 40);
    EXPECT_GE(flushes, 1);  // what was collected from the page was drawn before it was emptied
    // Asks for the line again instead of using the earlier reference, as its glyphs may now lie
    // elsewhere on the page.
    const SurfacePtr after = shown(cache->line("HEIGHT 5999.3", ink, 40));
    EXPECT_EQ(differing(*before, *after), 0);
    // Not a blank picture either: the glyphs' pixels are there.
    SurfacePtr blank(SDL_CreateRGBSurfaceWithFormat(0, before->w, before->h, 32, SDL_PIXELFORMAT_ARGB8888));
    EXPECT_GT(differing(*before, *blank), 100);
}
