/*
 * Readies a scene for the runner: random seed, screen size and text measure first, then the sprite
 * manifest, whose failure alone stops the start.
 */
#include "scene_setup.h"

#include <chrono>

#include "engine/sdl/ttf_measure.h"

bool set_up_scene(const RunOptions& options, engine::Scene& scene, engine::SpriteLibrary& sprites, std::string& error) {
    // A seed of 0 counts as given; only an absent one falls back to the clock.
    scene.random().reseed(
        options.seed.value_or(static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count())));
    scene.set_screen_size({static_cast<float>(options.width), static_cast<float>(options.height)});
    scene.set_text_measure(engine::sdl::TtfMeasure::open());
    if (sprites.load_manifest(options.assets, "sprites.json")) return true;
    error = "the sprites of " + options.assets + " cannot be loaded (the log says why)";
    return false;
}
