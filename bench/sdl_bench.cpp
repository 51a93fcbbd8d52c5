// One SDL frame (draw + present) at 1280x720 with warm caches: 500 sprites, or a screen of UI
// labels and images; the start-up cost: opening the window and drawing the first frame; and a
// large sprite's raster read back from the disk cache, as a warm start does.
// Under CI: xvfb-run -a -s "-screen 0 1920x1080x24" sdl_bench
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "engine/base/log.h"
#include "engine/base/random.h"
#include "engine/render/render.h"
#include "engine/render/sprite.h"
#include "engine/scene/scene.h"
#include "engine/sdl/raster_cache.h"
#include "engine/sdl/sdl_backend.h"
#include "engine/ui/ui.h"

namespace {

const std::string kData = (std::filesystem::path(__FILE__).parent_path() / "data").string();
constexpr int kSprites = 500;

// A camera and kSprites sprites scattered over its view, turned, tinted and at mixed depths.
void fill_scene(engine::Scene& scene, engine::SpriteLibrary& sprites) {
    engine::Object& cam = scene.create("camera");
    cam.set_local_position({0, 0, -200});
    cam.add<engine::Camera>();
    const engine::Sprite kinds[] = {sprites.get("crate"), sprites.get("star")};
    engine::Random& random = scene.random();
    for (int i = 0; i < kSprites; ++i) {
        engine::Object& o = scene.create("sprite " + std::to_string(i));
        o.set_local_position({random.range(-19.0f, 19.0f), random.range(-11.0f, 11.0f), random.range(-5.0f, 5.0f)});
        o.set_local_rotation(random.range(0.0f, 360.0f));
        auto& r = o.add<engine::SpriteRenderer>();
        r.sprite = kinds[i % 2];
        r.flip_x = i % 3 == 0;
        r.color = {255, static_cast<std::uint8_t>(155 + i % 100), 255, 255};
    }
}

// A camera and a grid of kLabels panels, each an image with a markup label over it.
constexpr int kLabels = 60;
void fill_ui(engine::Scene& scene, engine::SpriteLibrary& sprites) {
    scene.create("camera").add<engine::Camera>();
    for (int i = 0; i < kLabels; ++i) {
        engine::Object& o = scene.create("panel " + std::to_string(i));
        auto& place = o.add<engine::UiRect>();
        place.anchor = place.pivot = {0, 0};
        place.offset = {10.0f + (i % 6) * 210.0f, 10.0f + (i / 6) * 70.0f};
        place.size = {200, 60};
        auto& image = o.add<engine::Image>();
        image.sprite = sprites.get("crate");
        image.fill_mode = engine::FillMode::horizontal;
        image.set_fill(0.5f + 0.05f * (i % 10));
        auto& text = o.add<engine::Text>();
        text.font_size = 22;
        text.set_text("Coins: <color=yellow>" + std::to_string(1000 + i) + "</color> rub");
    }
}

engine::sdl::WindowOptions bench_window() {
    engine::sdl::WindowOptions options;
    options.hidden = true;
    return options;
}

void BM_SdlFrame500Sprites(benchmark::State& state) {
    engine::SpriteLibrary sprites;
    sprites.load_manifest(kData, "sprites.json");
    engine::Scene scene;
    fill_scene(scene, sprites);
    engine::sdl::SdlBackend backend(bench_window(), sprites);
    if (!backend.ok()) {
        state.SkipWithError(("no window: " + backend.error()).c_str());
        return;
    }
    scene.set_screen_size(backend.poll().screen_size);
    backend.render(scene);  // warms the texture cache
    for (auto _ : state) backend.render(scene);
    state.SetItemsProcessed(state.iterations() * kSprites);
}
BENCHMARK(BM_SdlFrame500Sprites)->Unit(benchmark::kMillisecond);

void BM_SdlFrameUi(benchmark::State& state) {
    engine::SpriteLibrary sprites;
    sprites.load_manifest(kData, "sprites.json");
    engine::Scene scene;
    fill_ui(scene, sprites);
    engine::sdl::SdlBackend backend(bench_window(), sprites);
    if (!backend.ok()) {
        state.SkipWithError(("no window: " + backend.error()).c_str());
        return;
    }
    scene.set_screen_size(backend.poll().screen_size);
    backend.render(scene);  // draws the labels once
    for (auto _ : state) backend.render(scene);
}
BENCHMARK(BM_SdlFrameUi)->Unit(benchmark::kMillisecond);

void BM_SdlStartToFirstFrame(benchmark::State& state) {
    engine::SpriteLibrary sprites;
    sprites.load_manifest(kData, "sprites.json");
    engine::Scene scene;
    fill_scene(scene, sprites);
    for (auto _ : state) {
        engine::sdl::SdlBackend backend(bench_window(), sprites);
        if (!backend.ok()) {
            state.SkipWithError(("no window: " + backend.error()).c_str());
            return;
        }
        scene.set_screen_size(backend.poll().screen_size);
        backend.render(scene);
    }
}
BENCHMARK(BM_SdlStartToFirstFrame)->Unit(benchmark::kMillisecond)->Iterations(5);

// A 1024 x 1024 picture of flat colour with a disc in it: it packs to a small part of its pixels.
void BM_RasterCacheLoad(benchmark::State& state) {
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / "flight-raster-bench";
    engine::sdl::RasterCache cache(folder.string());
    SDL_Surface* picture = SDL_CreateRGBSurfaceWithFormat(0, 1024, 1024, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_FillRect(picture, nullptr, 0xff3080c0u);
    for (int y = 0; y < 1024; ++y)
        for (int x = 0; x < 1024; ++x)
            if ((x - 512) * (x - 512) + (y - 512) * (y - 512) < 300 * 300)
                static_cast<Uint32*>(picture->pixels)[y * picture->pitch / 4 + x] = 0x80ffffffu;
    cache.store(1, 1024, picture);
    SDL_FreeSurface(picture);
    for (auto _ : state) {
        SDL_Surface* back = cache.load(1, 1024);
        benchmark::DoNotOptimize(back);
        SDL_FreeSurface(back);
    }
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_RasterCacheLoad)->Unit(benchmark::kMillisecond);

// A first visit's many small pictures stored one after another into an empty cache: the folder
// is not listed again after each.
void BM_RasterCacheStoreMany(benchmark::State& state) {
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / "flight-raster-store-bench";
    SDL_Surface* picture = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_FillRect(picture, nullptr, 0xff3080c0u);
    const auto count = static_cast<std::uint64_t>(state.range(0));
    for (auto _ : state) {
        std::filesystem::remove_all(folder);
        engine::sdl::RasterCache cache(folder.string());
        for (std::uint64_t p = 0; p < count; ++p) cache.store(p, 64, picture);
    }
    SDL_FreeSurface(picture);
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_RasterCacheStoreMany)->Arg(100)->Arg(400)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
