#include "engine/sdl/quad_batch.h"

#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

#include <SDL.h>
#include <gtest/gtest.h>

namespace {

using SurfacePtr = std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)>;
constexpr int kSide = 128;
constexpr int kCell = 16;

// Stars: single pixels and small blobs, on a clear field.
std::vector<std::uint32_t> stars() {
    std::vector<std::uint32_t> p(kSide * kSide, 0);
    for (int i = 0; i < 12; ++i) {
        const int x = (i * 37 + 5) % kSide, y = (i * 53 + 11) % kSide;
        for (int dy = 0; dy <= i % 3; ++dy)
            for (int dx = 0; dx <= i % 3; ++dx)
                p[static_cast<std::size_t>(((y + dy) % kSide) * kSide + (x + dx) % kSide)] =
                    0xff000000u | static_cast<std::uint32_t>(0x10203 * (i + 1));
    }
    return p;
}

// Draws the picture on a grey target, whole or in its pieces, over `screen`; `told` gives the
// batch the target's size, and `quads` reads how many quads it kept.
SurfacePtr draw(const std::vector<std::uint32_t>& pixels, const engine::PictureCover* cover, const engine::Quad& screen,
                bool told = false, std::size_t* quads = nullptr) {
    SurfacePtr target(SDL_CreateRGBSurfaceWithFormat(0, 200, 200, 32, SDL_PIXELFORMAT_ARGB8888), &SDL_FreeSurface);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(target.get());
    SDL_SetRenderDrawColor(renderer, 90, 90, 90, 255);
    SDL_RenderClear(renderer);
    SDL_Texture* texture =
        SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, kSide, kSide);
    SDL_UpdateTexture(texture, nullptr, pixels.data(), kSide * 4);
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    engine::sdl::TextureRegion region{texture};
    if (cover) {
        region.cut = !cover->whole;
        region.pieces = cover->pieces;
    }
    {
        engine::sdl::QuadBatch batch(renderer);
        if (told) batch.set_screen({static_cast<float>(target->w), static_cast<float>(target->h)});
        batch.add(region, screen, SDL_Color{255, 255, 255, 255});
        if (quads) *quads = batch.quads();
        batch.flush();
    }
    SDL_DestroyTexture(texture);
    SDL_DestroyRenderer(renderer);
    return target;
}

std::uint32_t pixel(const SDL_Surface& s, int x, int y) {
    return static_cast<const std::uint32_t*>(s.pixels)[y * s.pitch / 4 + x];
}

bool drawn(const SDL_Surface& s, int x, int y) {
    return x >= 0 && y >= 0 && x < s.w && y < s.h && pixel(s, x, y) != 0xff5a5a5a;
}

int drawn_pixels(const SDL_Surface& s) {
    int n = 0;
    for (int y = 0; y < s.h; ++y)
        for (int x = 0; x < s.w; ++x) n += drawn(s, x, y);
    return n;
}

int differing_pixels(const SDL_Surface& a, const SDL_Surface& b) {
    int n = 0;
    for (int y = 0; y < a.h; ++y)
        for (int x = 0; x < a.w; ++x) n += pixel(a, x, y) != pixel(b, x, y);
    return n;
}

// Drawn pixels of `a` with no drawn pixel of `b` at or next to them.
int strays(const SDL_Surface& a, const SDL_Surface& b) {
    int n = 0;
    for (int y = 0; y < a.h; ++y)
        for (int x = 0; x < a.w; ++x) {
            if (!drawn(a, x, y)) continue;
            bool near = false;
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx) near = near || drawn(b, x + dx, y + dy);
            n += !near;
        }
    return n;
}

}  // namespace

TEST(QuadBatch, APictureCutIntoItsPiecesLooksAsWhenDrawnWhole) {
    const std::vector<std::uint32_t> pixels = stars();
    const engine::PictureCover cover = engine::picture_cover(pixels.data(), kSide, kSide, kSide, kCell);
    ASSERT_FALSE(cover.whole);
    // Upright at its own size the pieces draw the very same pixels.
    const engine::Quad upright{{{20, 30}, {148, 30}, {148, 158}, {20, 158}}};
    const SurfacePtr whole = draw(pixels, nullptr, upright);
    EXPECT_GT(drawn_pixels(*whole), 40);
    EXPECT_EQ(differing_pixels(*whole, *draw(pixels, &cover, upright)), 0);

    // Flipped (corners in another order), and turned and enlarged: the software renderer rounds
    // big and small triangles apart, so each star lands on the same pixels or next to them.
    const float c = std::cos(0.5f) * 1.3f, s = std::sin(0.5f) * 1.3f;
    const engine::Vec2 o{90, 10};
    const struct {
        const char* name;
        engine::Quad screen;
    } cases[] = {
        {"flipped", {{{148, 30}, {20, 30}, {20, 158}, {148, 158}}}},
        {"turned",
         {{o,
           {o.x + c * kSide, o.y + s * kSide},
           {o.x + (c - s) * kSide, o.y + (s + c) * kSide},
           {o.x - s * kSide, o.y + c * kSide}}}},
    };
    for (const auto& k : cases) {
        const SurfacePtr a = draw(pixels, nullptr, k.screen), b = draw(pixels, &cover, k.screen);
        EXPECT_GT(drawn_pixels(*a), 40) << k.name;
        EXPECT_EQ(strays(*a, *b), 0) << k.name;
        EXPECT_EQ(strays(*b, *a), 0) << k.name;
    }
}

TEST(QuadBatch, PiecesBesideTheScreenAreDroppedAndWhatShowsStays) {
    const std::vector<std::uint32_t> pixels = stars();
    const engine::PictureCover cover = engine::picture_cover(pixels.data(), kSide, kSide, kSide, kCell);
    // Hanging over the target's right and bottom edges (200 pixels square), enlarged.
    const engine::Quad hanging{{{110, 90}, {302, 90}, {302, 282}, {110, 282}}};
    std::size_t all = 0, kept = 0;
    const SurfacePtr a = draw(pixels, &cover, hanging, false, &all);
    const SurfacePtr b = draw(pixels, &cover, hanging, true, &kept);
    EXPECT_GT(drawn_pixels(*a), 20);
    EXPECT_EQ(differing_pixels(*a, *b), 0);
    EXPECT_LT(kept, all);
    EXPECT_GT(kept, 0u);
    // Wholly beside it, nothing is kept.
    draw(pixels, nullptr, {{{201, 0}, {260, 0}, {260, 50}, {201, 50}}}, true, &kept);
    EXPECT_EQ(kept, 0u);
}

TEST(QuadBatch, RunsOfATextureGatherOnlyWhatNothingInBetweenCovers) {
    // Three see-through plain pictures in turn, some overlapping: drawn one by one as added, and
    // collected into runs, the blends must come out in the same order.
    SDL_Surface* targets[2] = {
        SDL_CreateRGBSurfaceWithFormat(0, 120, 60, 32, SDL_PIXELFORMAT_ARGB8888),
        SDL_CreateRGBSurfaceWithFormat(0, 120, 60, 32, SDL_PIXELFORMAT_ARGB8888),
    };
    const struct {
        int texture;
        float x0, y0, x1, y1;
    } quads[] = {
        {0, 0, 0, 30, 30},   {1, 40, 0, 70, 30},  {0, 50, 10, 80, 40},  // over the second: stays after it
        {0, 5, 35, 25, 55},  {2, 10, 20, 60, 50}, {1, 0, 10, 20, 40},   // over the fourth and fifth
        {2, 90, 0, 119, 59}, {0, 85, 5, 100, 20}, {1, 100, 30, 115, 45},
    };
    const Uint32 colours[3] = {0x80ff2000u, 0x6020ff40u, 0xa04060ffu};
    for (int pass = 0; pass < 2; ++pass) {
        SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(targets[pass]);
        SDL_SetRenderDrawColor(renderer, 90, 90, 90, 255);
        SDL_RenderClear(renderer);
        SDL_Texture* textures[3];
        for (int t = 0; t < 3; ++t) {
            const std::vector<Uint32> plain(16, colours[t]);
            textures[t] = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, 4, 4);
            SDL_UpdateTexture(textures[t], nullptr, plain.data(), 16);
            SDL_SetTextureBlendMode(textures[t], SDL_BLENDMODE_BLEND);
        }
        {
            engine::sdl::QuadBatch batch(renderer);
            for (const auto& q : quads) {
                batch.add(engine::sdl::TextureRegion{textures[q.texture]},
                          {{{q.x0, q.y0}, {q.x1, q.y0}, {q.x1, q.y1}, {q.x0, q.y1}}}, SDL_Color{255, 255, 255, 255});
                if (pass == 0) batch.flush();
            }
            batch.flush();
        }
        for (SDL_Texture* t : textures) SDL_DestroyTexture(t);
        SDL_DestroyRenderer(renderer);
    }
    EXPECT_GT(drawn_pixels(*targets[0]), 3000);
    EXPECT_EQ(differing_pixels(*targets[0], *targets[1]), 0);
    for (SDL_Surface* t : targets) SDL_FreeSurface(t);
}
