#pragma once
// Runs the game frame by frame, headless or in a window, with scripted and recorded input.
#include <fstream>
#include <memory>
#include <vector>

#include "content/game_scene.h"
#include "engine/input_script.h"
#include "engine/scene.h"
#include "options.h"

namespace engine::sdl {
class SdlBackend;
}

class Runner {
public:
    Runner(const RunOptions& options, engine::Scene& scene, std::vector<engine::InputAction> script);
    ~Runner();
    // Builds the game, runs it to the end and writes the requested files. Returns the exit status.
    int run(engine::SpriteLibrary& sprites, engine::sdl::SdlBackend* window, engine::audio::SoundPlayer* player);

private:
    void apply_script(engine::PointerInput& pointer);
    void record(const engine::InputAction& action);
    void record_pointer(const engine::PointerInput& before, const engine::PointerInput& now);
    bool call_anywhere(const std::string& operation, int argument);
    nlohmann::ordered_json state() const;
    bool done() const;

    const RunOptions& options_;
    engine::Scene& scene_;
    std::vector<engine::InputAction> script_;
    std::size_t next_action_ = 0;
    content::GameScene game_;
    std::ofstream trace_, record_;
};
