#include "engine/sdl/raster_cache.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>

#include "engine/log.h"

namespace {

namespace fs = std::filesystem;
using engine::sdl::RasterCache;
using SurfacePtr = std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)>;

constexpr std::uint64_t kPicture = 0x1234;
constexpr int kWidth = 19;

class RasterCacheTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::set_log_quiet(true);
        fs::remove_all(dir);
    }
    void TearDown() override { fs::remove_all(dir); }

    // A 19 x 7 picture whose every pixel is different.
    static SurfacePtr picture() {
        SurfacePtr s(SDL_CreateRGBSurfaceWithFormat(0, kWidth, 7, 32, SDL_PIXELFORMAT_ARGB8888), &SDL_FreeSurface);
        for (int y = 0; y < s->h; ++y)
            for (int x = 0; x < s->w; ++x)
                static_cast<Uint32*>(s->pixels)[y * s->pitch / 4 + x] = 0x80000000u | static_cast<Uint32>(y * 1000 + x);
        return s;
    }
    fs::path only_entry() const { return fs::directory_iterator(dir)->path(); }

    fs::path dir = fs::temp_directory_path() / ("raster-cache-test-" + std::to_string(::getpid()));
    RasterCache cache{dir.string()};
};

TEST_F(RasterCacheTest, AStoredRasterComesBackPixelForPixel) {
    EXPECT_EQ(cache.load(kPicture, kWidth), nullptr);  // nothing yet
    const SurfacePtr original = picture();
    cache.store(kPicture, kWidth, original.get());
    const SurfacePtr back(cache.load(kPicture, kWidth), &SDL_FreeSurface);
    ASSERT_NE(back, nullptr);
    ASSERT_EQ(back->w, original->w);
    ASSERT_EQ(back->h, original->h);
    for (int y = 0; y < back->h; ++y)
        for (int x = 0; x < back->w; ++x)
            ASSERT_EQ(static_cast<Uint32*>(back->pixels)[y * back->pitch / 4 + x],
                      static_cast<Uint32*>(original->pixels)[y * original->pitch / 4 + x]);
    // Another picture, or the same at another width, is another entry.
    EXPECT_EQ(cache.load(kPicture + 1, kWidth), nullptr);
    EXPECT_EQ(cache.load(kPicture, kWidth + 1), nullptr);
}

TEST_F(RasterCacheTest, DamagedOrForeignEntriesAreIgnoredAndWrittenAfresh) {
    struct Case {
        const char* what;
        std::function<void(const fs::path&)> damage;
    };
    const Case cases[] = {
        {"cut short", [](const fs::path& p) { fs::resize_file(p, fs::file_size(p) / 2); }},
        {"only half a header", [](const fs::path& p) { fs::resize_file(p, 10); }},
        {"empty", [](const fs::path& p) { fs::resize_file(p, 0); }},
        {"longer than its pixels",
         [](const fs::path& p) { std::ofstream(p, std::ios::app | std::ios::binary) << "xx"; }},
        {"not an entry at all", [](const fs::path& p) { std::ofstream(p, std::ios::trunc) << std::string(600, 'z'); }},
        {"made for another width",
         [&](const fs::path& p) {
             const SurfacePtr other = picture();
             RasterCache(dir.string()).store(kPicture, kWidth + 1, other.get());
             fs::rename(dir / fs::path(p).filename().string().replace(17, 2, "20"), p);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(dir);
        const SurfacePtr original = picture();
        cache.store(kPicture, kWidth, original.get());
        c.damage(only_entry());
        EXPECT_EQ(cache.load(kPicture, kWidth), nullptr);
        cache.store(kPicture, kWidth, original.get());
        const SurfacePtr again(cache.load(kPicture, kWidth), &SDL_FreeSurface);
        EXPECT_NE(again, nullptr);
    }
}

// A large flat picture takes a small part of its pixels' room; over the budget, the entries used
// longest ago go (a load is a use), and what the cache still has comes back whole.
TEST_F(RasterCacheTest, EntriesArePackedAndTheFolderKeptWithinItsBudget) {
    SurfacePtr flat(SDL_CreateRGBSurfaceWithFormat(0, 512, 256, 32, SDL_PIXELFORMAT_ARGB8888), &SDL_FreeSurface);
    SDL_FillRect(flat.get(), nullptr, 0xff3080c0u);
    cache.store(kPicture, 512, flat.get());
    const std::uintmax_t one = fs::file_size(only_entry());
    EXPECT_LT(one, 512u * 256u * 4u / 20u);

    RasterCache small(dir.string(), one * 3 + one / 2);  // room for three
    for (std::uint64_t p = 1; p <= 2; ++p) small.store(kPicture + p, 512, flat.get());
    const SurfacePtr used(small.load(kPicture, 512), &SDL_FreeSurface);  // the oldest, used again
    ASSERT_NE(used, nullptr);
    EXPECT_EQ(static_cast<Uint32*>(used->pixels)[300], 0xff3080c0u);
    small.store(kPicture + 3, 512, flat.get());
    std::uintmax_t total = 0;
    for (const auto& e : fs::directory_iterator(dir)) total += e.file_size();
    EXPECT_LE(total, one * 3 + one / 2);
    const SurfacePtr gone(small.load(kPicture + 1, 512), &SDL_FreeSurface);
    EXPECT_EQ(gone, nullptr) << "the entry used longest ago stays";
    for (std::uint64_t p : {0, 2, 3}) {
        const SurfacePtr kept(small.load(kPicture + p, 512), &SDL_FreeSurface);
        EXPECT_NE(kept, nullptr) << p;
    }
}

TEST_F(RasterCacheTest, WithoutAFolderNothingIsKept) {
    RasterCache none("");
    const SurfacePtr original = picture();
    none.store(kPicture, kWidth, original.get());
    EXPECT_EQ(none.load(kPicture, kWidth), nullptr);
}

}  // namespace
