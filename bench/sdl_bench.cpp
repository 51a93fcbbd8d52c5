// One SDL frame (draw + present) at 1280x720 with warm caches: 500 sprites, or a screen of UI
// labels and images; and the start-up cost: opening the window and drawing the first frame.
// Under CI: xvfb-run -a -s "-screen 0 1920x1080x24" sdl_bench
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "engine/log.h"
#include "engine/random.h"
#include "engine/render.h"
#include "engine/scene.h"
#include "engine/sdl/sdl_backend.h"
#include "engine/sprite.h"
#include "engine/ui.h"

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

}  // namespace

BENCHMARK_MAIN();
