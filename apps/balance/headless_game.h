#pragma once
// The real game scene, built in its own data folder and played by a program: frames at the
// game's fixed step, a pointer in world coordinates, and operations called by name the way the
// scene's buttons call them.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "content/game_scene.h"
#include "engine/render/sprite.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_driver.h"
#include "game/core/account.h"

class ff;

class HeadlessGame {
public:
    static constexpr float kFrameSeconds = engine::SceneDriver::kFrameSeconds;

    // Builds the game from the assets in `asset_dir` (sprites, tuning, catalogue) on a new data
    // folder, removed again with this object: empty, or holding `account` as its save.
    HeadlessGame(std::uint64_t seed, const std::string& asset_dir, const ff_records::acc* account = nullptr);
    ~HeadlessGame();
    HeadlessGame(const HeadlessGame&) = delete;
    HeadlessGame& operator=(const HeadlessGame&) = delete;

    void frames(int n) { driver_.frames(n); }
    // A press, a move of the held pointer and a release, each one frame, at world points.
    void press(engine::Vec2 world) { driver_.press(world); }
    void drag(engine::Vec2 world) { driver_.drag(world); }
    void release() { driver_.release(); }
    // Calls the operation on the first object that has it, as a bound button would; false when
    // no object in the scene has it.
    bool call(std::string_view operation, int argument = 0) { return driver_.call(operation, argument); }

    ff& controller() const { return *controller_; }
    engine::Scene& scene() const { return *scene_; }
    const std::filesystem::path& data_dir() const { return data_dir_; }
    std::uint64_t frame_count() const;

private:
    std::filesystem::path data_dir_;
    std::unique_ptr<engine::Scene> scene_;
    engine::SpriteLibrary sprites_;
    content::GameScene game_;
    ff* controller_ = nullptr;
    engine::SceneDriver driver_;
};
