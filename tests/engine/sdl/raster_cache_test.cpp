#include "engine/sdl/raster_cache.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>

#include "engine/base/log.h"
#include "engine/sdl/raster_worker.h"

namespace {

namespace fs = std::filesystem;
using engine::sdl::RasterCache;
using SurfacePtr = std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)>;

constexpr std::uint64_t kPicture = 0x1234;
// Other numbers below follow from this width: 532 is 19 * 7 * 4, the picture's bytes, and "20" in
// a file name is this width plus one.
constexpr int kWidth = 19;

class RasterCacheTest : public ::testing::Test {
protected:
    // Clears what an earlier process with the same number may have left. The cache member is
    // already built by now, so a test's first store has to work with its folder missing.
    void SetUp() override {
        engine::set_log_quiet(true);
        fs::remove_all(dir);
    }
    void TearDown() override { fs::remove_all(dir); }

    // A 19 x 7 picture whose every pixel is different.
    static SurfacePtr picture() {
        // With x below 1000, y * 1000 + x gives no value twice: the pixel at x 3, y 2 holds 2003.
        // The half-set alpha lets a lost alpha byte show up too.
        SurfacePtr s(SDL_CreateRGBSurfaceWithFormat(0, kWidth, 7, 32, SDL_PIXELFORMAT_ARGB8888), &SDL_FreeSurface);
        for (int y = 0; y < s->h; ++y)
            for (int x = 0; x < s->w; ++x)
                static_cast<Uint32*>(s->pixels)[y * s->pitch / 4 + x] = 0x80000000u | static_cast<Uint32>(y * 1000 + x);
        return s;
    }
    // Takes the first entry the folder lists, so exactly one must be there; in an empty folder
    // there would be nothing to dereference. The path is returned by value because the iterator
    // holding it is a temporary.
    fs::path only_entry() const { return fs::directory_iterator(dir)->path(); }
    // Walks each surface by its own pitch, since rows may be padded differently. Both must have
    // 32-bit pixels of the same format, as raw values are compared. A failed ASSERT leaves this
    // function but not the test that called it.
    static void expect_same_pixels(const SDL_Surface* back, const SDL_Surface* original) {
        ASSERT_NE(back, nullptr);
        ASSERT_EQ(back->w, original->w);
        ASSERT_EQ(back->h, original->h);
        for (int y = 0; y < back->h; ++y)
            for (int x = 0; x < back->w; ++x)
                ASSERT_EQ(static_cast<const Uint32*>(back->pixels)[y * back->pitch / 4 + x],
                          static_cast<const Uint32*>(original->pixels)[y * original->pitch / 4 + x]);
    }

    // Must stay declared before the cache, whose initializer reads it. The process number keeps
    // test programs running side by side out of each other's folder.
    fs::path dir = fs::temp_directory_path() / ("raster-cache-test-" + std::to_string(::getpid()));
    RasterCache cache{dir.string()};
};

TEST_F(RasterCacheTest, AStoredRasterComesBackPixelForPixel) {
    EXPECT_EQ(cache.load(kPicture, kWidth), nullptr);  // nothing yet
    const SurfacePtr original = picture();
    cache.store(kPicture, kWidth, original.get());
    const SurfacePtr back(cache.load(kPicture, kWidth), &SDL_FreeSurface);
    expect_same_pixels(back.get(), original.get());
    // Another picture, or the same at another width, is another entry.
    EXPECT_EQ(cache.load(kPicture + 1, kWidth), nullptr);
    EXPECT_EQ(cache.load(kPicture, kWidth + 1), nullptr);

    // Noise packs to about its own size, far more room than a sprite's packing starts with.
    SurfacePtr noise(SDL_CreateRGBSurfaceWithFormat(0, 256, 128, 32, SDL_PIXELFORMAT_ARGB8888), &SDL_FreeSurface);
    // The fixed seed gives the same noise on every run, and unsigned overflow simply wraps. The
    // loop fills the buffer as one run of 256 * 128 pixels, 131072 bytes.
    std::uint32_t state = 12345;
    for (int i = 0; i < noise->h * noise->pitch / 4; ++i) {
        state = state * 1664525u + 1013904223u;
        static_cast<Uint32*>(noise->pixels)[i] = state;
    }
    cache.store(kPicture + 2, 256, noise.get());
    const SurfacePtr noise_back(cache.load(kPicture + 2, 256), &SDL_FreeSurface);
    expect_same_pixels(noise_back.get(), noise.get());
}

// Packed a few bytes at a time, as a browser's frames do: nothing is there until the last step,
// then the very same entry; a packing given up on leaves nothing.
TEST_F(RasterCacheTest, AnEntryPackedInSlicesIsWrittenWholeAtItsLastStep) {
    const SurfacePtr original = picture();
    {
        // One step of 100 covers less than the picture's 532 bytes, so this packing goes out of
        // scope unfinished. The load at the end of the test checks that it left no entry.
        RasterCache::Packing dropped = cache.packing(kPicture + 1, kWidth, original.get());
        dropped.step(100);
    }
    RasterCache::Packing packing = cache.packing(kPicture, kWidth, original.get());
    ASSERT_FALSE(packing.done());
    int steps = 0;
    for (; !packing.done(); ++steps) {
        // Looked at before each step, so it sees the folder after every step but the last. The
        // folder may be missing or empty; exists comes first because is_empty throws on a missing
        // path.
        EXPECT_FALSE(fs::exists(dir) && !fs::is_empty(dir)) << "written before its last step";
        packing.step(50);
    }
    // 532 / 50 is 10 in whole numbers, a lower bound that fails if a step packs much more than it
    // was told to.
    EXPECT_GE(steps, 532 / 50);
    const SurfacePtr back(cache.load(kPicture, kWidth), &SDL_FreeSurface);
    expect_same_pixels(back.get(), original.get());
    EXPECT_EQ(cache.load(kPicture + 1, kWidth), nullptr);
}

// Without threads the worker makes the picture when asked, and packs it for the cache only
// when asked again, a slice at a time; the next start then finds it there.
TEST_F(RasterCacheTest, AWorkerWithoutThreadsKeepsItsRastersLater) {
    fs::create_directories(dir);
    const fs::path svg = dir / "square.svg";
    std::ofstream(svg) << R"(<svg xmlns="http://www.w3.org/2000/svg" width="40" height="20">)"
                          R"(<rect width="40" height="20" fill="#3080c0"/><circle cx="10" cy="10" r="6"/></svg>)";
    const fs::path folder = dir / "cache";
    RasterCache disk(folder.string());
    engine::sdl::RasterWorker worker(disk, false);
    EXPECT_FALSE(worker.pack_some());
    worker.post({"square.svg", svg.string(), 400, false});
    engine::sdl::RasterWorker::Done made;
    EXPECT_FALSE(worker.take(made)) << "made before it was given the time";
    while (!worker.take(made)) ASSERT_TRUE(worker.make_some());
    const SurfacePtr picture(made.picture, &SDL_FreeSurface);
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->w, 400);
    EXPECT_FALSE(fs::exists(folder)) << "packed while the picture was being made";
    int slices = 0;
    while (worker.pack_some()) ++slices;
    EXPECT_GE(slices, 1);
    const SurfacePtr kept(disk.load(made.hash, 400), &SDL_FreeSurface);
    SurfacePtr argb(SDL_ConvertSurfaceFormat(picture.get(), SDL_PIXELFORMAT_ARGB8888, 0), &SDL_FreeSurface);
    expect_same_pixels(kept.get(), argb.get());
}

TEST_F(RasterCacheTest, DamagedOrForeignEntriesAreIgnoredAndWrittenAfresh) {
    struct Case {
        const char* what;
        // A std::function rather than a plain function pointer, because the last case captures the
        // fixture to reach its folder.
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
             // Stores an entry for width 20, then moves it over the one for 19. Characters 17 and
             // 18 of the name are the width's digits, so replacing them gives the new entry's
             // name. The file then has the right name but was made for another width.
             RasterCache(dir.string()).store(kPicture, kWidth + 1, other.get());
             fs::rename(dir / fs::path(p).filename().string().replace(17, 2, "20"), p);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Starts each case from an empty folder, so that only_entry finds the entry just stored.
        fs::remove_all(dir);
        const SurfacePtr original = picture();
        cache.store(kPicture, kWidth, original.get());
        c.damage(only_entry());
        EXPECT_EQ(cache.load(kPicture, kWidth), nullptr);
        // The damaged file is still in place here, so this store must replace it for the next load
        // to succeed.
        cache.store(kPicture, kWidth, original.get());
        const SurfacePtr again(cache.load(kPicture, kWidth), &SDL_FreeSurface);
        EXPECT_NE(again, nullptr);
    }
}

// The peak memory of this process so far, in bytes.
std::size_t peak_memory() {
    rusage use{};
    getrusage(RUSAGE_SELF, &use);
    return static_cast<std::size_t>(use.ru_maxrss) * 1024;
}

// A header that claims a far larger picture than its entry holds (a phone would be killed for
// the memory) is found out for the cost of the entry itself.
TEST_F(RasterCacheTest, AHeaderClaimingAHugePictureCostsNoMoreThanItsEntry) {
    struct Case {
        const char* what;
        std::uint32_t width, height;
    };
    constexpr int kWide = 2048;
    // The smaller claim first: the peak is the process's so far.
    const Case cases[] = {{"height", kWide, 16384}, {"width and height", 16384, 16384}};
    SurfacePtr strip(SDL_CreateRGBSurfaceWithFormat(0, kWide, 2, 32, SDL_PIXELFORMAT_ARGB8888), &SDL_FreeSurface);
    std::uint32_t state = 99;
    for (int i = 0; i < strip->h * strip->pitch / 4; ++i) {
        state = state * 1664525u + 1013904223u;
        static_cast<Uint32*>(strip->pixels)[i] = state;
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(dir);
        cache.store(kPicture, kWide, strip.get());
        {
            std::fstream entry(only_entry(), std::ios::in | std::ios::out | std::ios::binary);
            entry.seekp(20);  // after the magic, the format, the picture's hash and the width asked for
            entry.write(reinterpret_cast<const char*>(&c.width), 4);
            entry.write(reinterpret_cast<const char*>(&c.height), 4);
        }
        const std::size_t before = peak_memory();
        EXPECT_EQ(cache.load(kPicture, kWide), nullptr);
        EXPECT_LT(peak_memory() - before, std::size_t{16} << 20);
    }
    // A picture rasterized a pixel wider than asked (the size is rounded up) is a sound entry.
    const SurfacePtr wider(SDL_CreateRGBSurfaceWithFormat(0, kWidth + 1, 7, 32, SDL_PIXELFORMAT_ARGB8888),
                           &SDL_FreeSurface);
    cache.store(kPicture, kWidth, wider.get());
    const SurfacePtr back(cache.load(kPicture, kWidth), &SDL_FreeSurface);
    expect_same_pixels(back.get(), wider.get());
}

// A large flat picture takes a small part of its pixels' room; over the budget, the entries used
// longest ago go (a load is a use), and what the cache still has comes back whole.
TEST_F(RasterCacheTest, EntriesArePackedAndTheFolderKeptWithinItsBudget) {
    SurfacePtr flat(SDL_CreateRGBSurfaceWithFormat(0, 512, 256, 32, SDL_PIXELFORMAT_ARGB8888), &SDL_FreeSurface);
    SDL_FillRect(flat.get(), nullptr, 0xff3080c0u);
    cache.store(kPicture, 512, flat.get());
    // The size of one packed entry is the measure for the budget below. Unpacked, the pixels take
    // 524288 bytes, so it must stay under 26214.
    const std::uintmax_t one = fs::file_size(only_entry());
    EXPECT_LT(one, 512u * 256u * 4u / 20u);

    // The extra half leaves room for small differences in size, yet a fourth entry still goes
    // over. The first entry was written through the other cache object, so this one has to count
    // what it finds in the folder.
    RasterCache small(dir.string(), one * 3 + one / 2);  // room for three
    for (std::uint64_t p = 1; p <= 2; ++p) small.store(kPicture + p, 512, flat.get());
    const SurfacePtr used(small.load(kPicture, 512), &SDL_FreeSurface);  // the oldest, used again
    ASSERT_NE(used, nullptr);
    EXPECT_EQ(static_cast<Uint32*>(used->pixels)[300], 0xff3080c0u);
    // The fourth entry brings the total to about 4 against a budget of 3.5. Since picture 0 was
    // just loaded, picture 1 is now the one used longest ago and has to go, leaving 0, 2 and 3.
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

// A window run killed while it wrote an entry leaves its temporary; the next run on the folder
// clears it, unless another game holds the folder (the file may be that game's, half written).
TEST_F(RasterCacheTest, TemporariesOfAKilledWriterGoAtTheNextStart) {
    const SurfacePtr original = picture();
    cache.store(kPicture, kWidth, original.get());
    const fs::path entry = only_entry();
    const fs::path left = entry.string() + ".tmp.4242.0";
    std::ofstream(left) << "half an entry";

    const int held = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY);
    ASSERT_GE(held, 0);
    ASSERT_EQ(::flock(held, LOCK_EX | LOCK_NB), 0);
    RasterCache{dir.string()};
    EXPECT_TRUE(fs::exists(left)) << "removed while another game holds the folder";
    ::close(held);

    const RasterCache next{dir.string()};
    EXPECT_FALSE(fs::exists(left));
    const SurfacePtr back(next.load(kPicture, kWidth), &SDL_FreeSurface);
    expect_same_pixels(back.get(), original.get());
}

TEST_F(RasterCacheTest, WithoutAFolderNothingIsKept) {
    RasterCache none("");
    const SurfacePtr original = picture();
    none.store(kPicture, kWidth, original.get());
    EXPECT_EQ(none.load(kPicture, kWidth), nullptr);
}

}  // namespace
