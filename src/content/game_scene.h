#pragma once
// Builds the game's scene: templates, the controller, the UI. The runner calls it once.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/audio/sound_player.h"
#include "engine/ads/advert.h"
#include "engine/input/input_script.h"
#include "engine/scene/scene.h"
#include "engine/render/sprite.h"
#include "game/settings/settings.h"

namespace content {

struct GameScene {
    // Adds the game's own members to the runner's state object.
    std::function<void(nlohmann::ordered_json&)> describe;
    // What keeps the game from starting (a broken catalogue), one line each; empty when it can.
    std::vector<std::string> errors;
    // False when not even the editor, which opens a broken catalogue, can run: the tuning numbers
    // were unusable (the scene was not built at all), or the sound file is no JSON document.
    bool built = true;
    // A friend's flight to play back (GameOptions::watch_code): its input by frame from the first
    // frame, whether it is still playing, and the screen size it was flown on for the coming frame;
    // empty without one.
    std::vector<engine::InputAction> watch_input;
    std::function<bool()> playing_back;
    std::function<engine::Vec2()> watch_screen;
};

// What the runner or a test gives the game at start-up besides the shipped files.
struct GameOptions {
    std::string catalogue_file;                                          // empty: the shipped obstacle catalogue
    std::optional<std::pair<std::int32_t, std::int32_t>> obstacle_rows;  // in place of the tuning's override
    engine::audio::SoundPlayer* player = nullptr;  // plays the sounds; none: silent (sounds are still recorded)
    settings prefs;                                // this run's settings: the advert unit ids
    // The settings file as the runner read it at start-up, for the controller to keep; none: the
    // game reads it from the data folder. Read once, so a damaged file is set aside and said once.
    std::optional<settings> saved_prefs;
    std::shared_ptr<engine::ads::Provider> ads;  // the advertising network; none: no adverts
    std::string tuning_file{};                   // empty: the shipped tuning.json
    // The player gets its sounds at the second frame, rendered beside the first (a window's
    // start); otherwise before build_game returns.
    bool sounds_after_first_frame = false;
    // A flight's code to watch from the start; one that cannot be played is said in the log and
    // the game starts as ever.
    std::string watch_code{};
};

// The game's build in parts (the field and the catalogue, the sounds and the camera, the
// screens), so that a page can run each in a task of its own; the scene is the same as one
// build_game makes. The scene and the sprites must outlive it.
class GameBuild {
public:
    static constexpr int kParts = 3;
    GameBuild(engine::Scene& scene, engine::SpriteLibrary& sprites, std::string data_dir, GameOptions options);
    ~GameBuild();
    // Builds the next part; does nothing once all are built or the scene could not be.
    void next();
    // The built game, once every part has been built.
    GameScene take();

    struct State;  // what the parts share

private:
    std::unique_ptr<State> state_;
    int built_parts_ = 0;
};

GameScene build_game(engine::Scene& scene, engine::SpriteLibrary& sprites, const std::string& data_dir,
                     const GameOptions& options = {});

}  // namespace content
