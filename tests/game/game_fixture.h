#pragma once
// The real game scene, headless, driven frame by frame with pointer input and operations.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "content/game_scene.h"
#include "engine/base/log.h"
#include "engine/render/render.h"
#include "engine/render/sprite.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_driver.h"
#include "game/core/ff.h"
#include "game/core/game_field.h"
#include "game/hero/gg.h"
#include "game/launcher/w2.h"

class GameFixture : public ::testing::Test {
protected:
    static constexpr float kFrame = engine::SceneDriver::kFrameSeconds;

    void SetUp() override {
        engine::set_log_quiet(true);
        engine::clear_log();
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        data_dir = std::filesystem::temp_directory_path() / ("flight-test-" + std::string(info->test_suite_name()) +
                                                             "-" + info->name() + "-" + std::to_string(::getpid()));
        std::filesystem::remove_all(data_dir);
        std::filesystem::create_directories(data_dir);
    }
    void TearDown() override {
        ads.reset();  // the controller holds the network until the scene goes
        scene.reset();
        std::filesystem::remove_all(data_dir);
    }

    // Builds the game; `before` may prepare the save file first (e.g. to equip another starter).
    // `more` adds to the scene before its first frame (the editor, say).
    void start_game(std::uint64_t seed = 1, const std::function<void()>& more = {}) {
        scene.reset();  // the previous game finishes its saves before this one loads
        scene = std::make_unique<engine::Scene>();
        driver.drive(*scene);
        scene->random().reseed(seed);
        scene->set_screen_size({1280, 720});
        sprites.load_manifest(FLIGHT_ASSET_DIR, "sprites.json");
        options.player = player;
        options.prefs = prefs;
        options.ads = ads;
        game_scene = content::build_game(*scene, sprites, data_dir.string(), options);
        c = scene->each<ff>().front();
        if (more) more();
        frames(1);  // start-up runs before the controller's first frame
    }

    // A flight through an empty sky, for cases about the flight itself: the designers' override
    // with a range that holds no row, so the spawner draws nothing.
    void sky_without_obstacles() {
        c->min_test_pref = 1;
        c->max_test_pref = 0;
    }
    static constexpr const char* kNoObstaclesOption = " --obstacle-rows 1:0";

    // The physics these cases were laid out for (a slow fall, a slippery, bouncy hero, one
    // physics step a frame, no air), so that they test the rules of contact and landing rather
    // than the shipped tuning; call before start_game.
    void use_rule_tuning() {
        use_tuning({{"gravity", 9.836},
                    {"hero_bounce", 0.3},
                    {"hero_friction", 0.05},
                    {"ground_friction", 0.05},
                    {"physics_steps", 1},
                    {"air_drag", 0},
                    {"air_damping", 0}});
    }
    // The shipped tuning without air, for cases that follow an impulse frame by frame.
    void use_still_air() { use_tuning({{"air_drag", 0}, {"air_damping", 0}}); }
    void use_tuning(const nlohmann::ordered_json& changes) {
        const auto path = data_dir / "test_tuning.json";
        auto tuning = nlohmann::ordered_json::parse(std::ifstream(std::string(FLIGHT_ASSET_DIR) + "/tuning.json"));
        tuning.update(changes);
        std::ofstream(path) << tuning.dump(2);
        options.tuning_file = path.string();
    }

    // Equips the starter with this id in the saved account before the game starts.
    void equip_starter_in_save(int id);

    void frames(int n) { driver.frames(n); }
    engine::Vec2 to_screen(engine::Vec2 world) const { return scene->main_camera()->world_to_screen(world); }
    void press(engine::Vec2 world) { driver.press(world); }
    void drag(engine::Vec2 world) { driver.drag(world); }
    void release() { driver.release(); }
    // Runs frames until `done` holds or `limit` frames have passed; returns the frames run.
    template <class Pred>
    int run_until(Pred done, int limit) {
        for (int i = 0; i < limit; ++i) {
            if (done()) return i;
            frames(1);
        }
        return limit;
    }

    // The centre of a UI object's rectangle on the screen.
    engine::Vec2 screen_centre(const engine::Object& ui) const;
    // A press and release at the centre of a UI object, as a player's tap on a button.
    void tap(const engine::Object& ui);

    // Puts the main camera somewhere; the world triggers of the next frame see it before the
    // camera follow moves it.
    void place_camera(engine::Vec3 world) { scene->main_camera()->object().set_position(world); }
    // A fixed box collider under the play field, for the hero to land on.
    engine::Object& place_block(const std::string& name, engine::Vec2 centre, engine::Vec2 size);
    // Launches at once (as a launcher would) and puts the hero at `where` with velocity `v`.
    void launch_at(engine::Vec2 where, engine::Vec2 v);
    // The first object at or under `root` whose button calls `operation`.
    static engine::Object* button_for(engine::Object& root, std::string_view operation);

    game* field() const { return c->game_cmp.get(); }
    engine::Object* hero_object() const { return field()->gg.get(); }
    gg* hero() const { return hero_object()->get<gg>(); }
    w2* launcher() const { return field()->w2.get(); }
    engine::Vec3 camera() const { return scene->main_camera()->object().position(); }

    std::filesystem::path data_dir;
    std::unique_ptr<engine::Scene> scene;
    engine::SpriteLibrary sprites;
    content::GameOptions options;  // what start_game hands to the game (another catalogue, ...)
    content::GameScene game_scene;
    settings prefs;                              // what the game is built with
    std::shared_ptr<engine::ads::Provider> ads;  // the advertising network; none by default
    ff* c = nullptr;
    engine::SceneDriver driver;
    engine::PointerInput& pointer = driver.pointer;  // what the next frame sees
    engine::audio::SoundPlayer* player = nullptr;    // set before start_game to hear what plays
};
