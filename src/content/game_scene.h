#pragma once
// Builds the game's scene: templates, the controller, the UI. The runner calls it once.
#include <functional>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/audio/sound_player.h"
#include "engine/scene.h"
#include "engine/sprite.h"

namespace content {

struct GameScene {
    // Adds the game's own members to the runner's state object.
    std::function<void(nlohmann::ordered_json&)> describe;
};

// `player` plays the sounds; without one the game is silent (its sounds are still recorded).
GameScene build_game(engine::Scene& scene, engine::SpriteLibrary& sprites, const std::string& data_dir,
                     engine::audio::SoundPlayer* player = nullptr);

}  // namespace content
