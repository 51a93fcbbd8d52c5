#include "engine/sdl/texture_cache.h"

#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include <SDL.h>
#include <gtest/gtest.h>

#include "engine/base/log.h"
#include "engine/sdl/quad_batch.h"

namespace {

namespace fs = std::filesystem;
using SurfacePtr = std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)>;

constexpr std::uint32_t kGrey = 0xff5a5a5au;  // the target's clear colour
constexpr std::uint32_t kBlue = 0xff3080c0u;  // the picture's only colour
constexpr std::uint32_t kMagenta = 0xffff00ffu;

class TextureCacheTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::set_log_quiet(true);
        fs::remove_all(dir);
        fs::create_directories(dir);
        std::ofstream(dir / "blue.svg") << R"(<svg xmlns="http://www.w3.org/2000/svg" width="40" height="20">)"
                                           R"(<rect width="40" height="20" fill="#3080c0"/></svg>)";
        std::ofstream(dir / "sprites.json") << R"({"blue": {"file": "blue.svg", "size": [40, 20]},)"
                                               R"( "gone": {"file": "gone.svg", "size": [40, 20]}})";
        ASSERT_TRUE(library.load_manifest(dir.string(), "sprites.json"));
        renderer = SDL_CreateSoftwareRenderer(target.get());
    }
    void TearDown() override {
        cache.reset();
        SDL_DestroyRenderer(renderer);
        fs::remove_all(dir);
    }
    void make_cache(bool threaded) {
        cache = std::make_unique<engine::sdl::TextureCache>(renderer, library, 4096, nullptr, "", threaded);
    }

    // The colour the region shows in the middle of a 40 x 20 quad on a grey target.
    std::uint32_t shown(const engine::sdl::TextureRegion& region) {
        SDL_SetRenderDrawColor(renderer, 0x5a, 0x5a, 0x5a, 255);
        SDL_RenderClear(renderer);
        engine::sdl::QuadBatch batch(renderer);
        batch.add(region, {{{0, 0}, {40, 0}, {40, 20}, {0, 20}}}, SDL_Color{255, 255, 255, 255});
        batch.flush();
        return static_cast<const std::uint32_t*>(target->pixels)[10 * target->pitch / 4 + 20];
    }

    fs::path dir = fs::temp_directory_path() / ("texture-cache-test-" + std::to_string(::getpid()));
    engine::SpriteLibrary library;
    SurfacePtr target{SDL_CreateRGBSurfaceWithFormat(0, 64, 32, 32, SDL_PIXELFORMAT_ARGB8888), &SDL_FreeSurface};
    SDL_Renderer* renderer = nullptr;
    std::unique_ptr<engine::sdl::TextureCache> cache;
};

// With a worker thread a picture is made as it is first drawn (a first frame, a screenshot,
// comes out whole). Without threads no picture is made while it is drawn: that frame shows
// nothing of it, and the frames' own share of picture work (collect) makes it. A file that
// cannot be read shows the same way, then as the magenta placeholder.
TEST_F(TextureCacheTest, WithoutThreadsAPictureIsMadeInTheFramesShareNotWhileDrawn) {
    struct Case {
        const char* sprite;
        bool threaded;
        std::uint32_t first, after_collect;
    };
    for (const Case& c : {Case{"blue", true, kBlue, kBlue}, Case{"blue", false, kGrey, kBlue},
                          Case{"gone", true, kMagenta, kMagenta}, Case{"gone", false, kGrey, kMagenta}}) {
        SCOPED_TRACE(std::string(c.sprite) + (c.threaded ? ", threaded" : ", without threads"));
        make_cache(c.threaded);
        const engine::Sprite sprite = library.get(c.sprite);
        EXPECT_EQ(shown(cache->get(sprite, {40, 20})), c.first);
        EXPECT_EQ(cache->ready(sprite, {40, 20}), c.threaded);
        cache->collect(1000);
        EXPECT_TRUE(cache->ready(sprite, {40, 20}));
        EXPECT_EQ(shown(cache->get(sprite, {40, 20})), c.after_collect);
    }
}

// Drawn larger (the page's pixel ratio changed, say), the picture it had stands in until the
// sharper one is made, rather than leaving a gap.
TEST_F(TextureCacheTest, WithoutThreadsTheRasterItHasStandsInForASharperOne) {
    make_cache(false);
    const engine::Sprite sprite = library.get("blue");
    cache->get(sprite, {40, 20});
    cache->collect(1000);
    const engine::sdl::TextureRegion small = cache->get(sprite, {40, 20});
    const engine::sdl::TextureRegion meanwhile = cache->get(sprite, {400, 200});
    EXPECT_FALSE(cache->ready(sprite, {400, 200}));
    EXPECT_EQ(meanwhile.texture, small.texture);
    EXPECT_EQ(meanwhile.u1, small.u1);
    EXPECT_EQ(shown(meanwhile), kBlue);
    cache->collect(1000);
    ASSERT_TRUE(cache->ready(sprite, {400, 200}));
    const engine::sdl::TextureRegion sharp = cache->get(sprite, {400, 200});
    EXPECT_TRUE(sharp.texture != small.texture || sharp.u1 != small.u1) << "still the small raster";
    EXPECT_EQ(shown(sharp), kBlue);
}

// A frame that has taken longer than a frame already makes no picture, but the next one does
// even if it is as long: on a slow device pictures still come, every other frame.
TEST_F(TextureCacheTest, WithoutThreadsALongFrameLeavesItsPicturesToTheNext) {
    make_cache(false);
    const engine::Sprite sprite = library.get("blue");
    cache->get(sprite, {40, 20});
    cache->collect(1000, 100);
    EXPECT_FALSE(cache->ready(sprite, {40, 20}));
    cache->collect(1000, 100);
    EXPECT_TRUE(cache->ready(sprite, {40, 20}));
    cache->get(sprite, {400, 200});
    cache->collect(1000, 100);
    EXPECT_FALSE(cache->ready(sprite, {400, 200}));
    cache->collect(1000, 5);
    EXPECT_TRUE(cache->ready(sprite, {400, 200}));
}

// Without threads a large picture is drawn a band at a time, a step in each frame's share of
// picture work, instead of holding one frame for all of it; once whole it shows as drawn.
TEST_F(TextureCacheTest, WithoutThreadsALargePictureIsMadeOverSeveralFrames) {
    make_cache(false);
    const engine::Sprite sprite = library.get("blue");
    const engine::Vec2 large{2000, 1000};
    cache->get(sprite, large);
    int frames = 0;
    while (!cache->ready(sprite, large) && frames < 1000) {
        cache->collect(0.001);  // a share too small for more than one step
        ++frames;
    }
    EXPECT_GE(frames, 1000 / 32) << "made in fewer steps than its bands";
    EXPECT_EQ(shown(cache->get(sprite, large)), kBlue);
}

// A large picture (a texture of its own) not drawn for a while goes, and comes back from the
// disk cache when it shows again: soon with a worker thread, which brings it back ahead; without
// threads the frame that needs it would, so it stays as long as a small one, and then goes too.
TEST_F(TextureCacheTest, ALargePictureNotDrawnGoesSoonerOnlyWithThreads) {
    struct Case {
        bool threaded;
        int frames_kept;
    };
    for (const Case& c : {Case{true, 120}, Case{false, 600}}) {
        SCOPED_TRACE(c.threaded ? "threaded" : "without threads");
        make_cache(c.threaded);
        const engine::Sprite sprite = library.get("blue");
        const engine::Vec2 large{2000, 1000};  // wider than an atlas page
        cache->get(sprite, large);
        cache->collect(1000);
        ASSERT_TRUE(cache->ready(sprite, large));
        cache->get(sprite, large);
        int frames = 0;
        while (cache->ready(sprite, large) && frames < 1000) {
            cache->end_frame();
            ++frames;
        }
        EXPECT_GE(frames, c.frames_kept);
        EXPECT_LE(frames, c.frames_kept + 60);  // looked at once a second
    }
}

}  // namespace
