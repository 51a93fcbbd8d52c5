// A flight on the real scene: camera follow, the end of a flight at an exact standstill, the
// flight HUD, and whole flights from each starter's own controls to the game over.
#include <cmath>
#include <fstream>
#include <sys/wait.h>

#include <nlohmann/json.hpp>

#include "game/core/hud_text.h"
#include "game/launcher/w1_2.h"
#include "game_fixture.h"

namespace {

class Flight : public GameFixture {
protected:
    // A launched hero held in place: with the time scale at 0 and no freeze running, physics
    // leaves the velocity as set while frames go on.
    void launch_held(engine::Vec2 where, engine::Vec2 v) {
        launch_at(where, v);
        scene->set_time_scale(0);
    }
    engine::Vec2 velocity() const { return field()->ggrg->velocity(); }
    engine::Object* visual() const { return hero_object()->child(0); }
    engine::Sprite face() const { return hero_object()->find_in_children<engine::SpriteRenderer>()->sprite; }
};

TEST_F(Flight, TheCameraFollowsTheHeroButNeverShowsBelowTheGround) {
    start_game();
    for (float y : {-3.5f, -0.25f, 0.0f, 0.25f, 40.0f, 3000.0f}) {
        SCOPED_TRACE(y);
        c->rebut_canv();
        launch_held({20, y}, {2, 1});
        frames(1);
        EXPECT_EQ(camera(), (engine::Vec3{23, std::max(y, 0.0f), -200}));
        EXPECT_EQ(c->visota->text(), metres_text(std::max(y, 0.0f)));
        EXPECT_EQ(c->dlina->text(), "11.5м");
    }
}

TEST_F(Flight, OnlyAnExactlyZeroVelocityEndsTheFlight) {
    start_game();
    launch_held({20, 50}, {1e-45f, 0});
    visual()->set_local_rotation(40);
    frames(5);
    EXPECT_TRUE(c->game);
    EXPECT_EQ(velocity(), (engine::Vec2{1e-45f, 0}));
    EXPECT_FALSE(c->rebut_bool);

    field()->ggrg->set_velocity({0, 0});
    frames(1);
    EXPECT_FALSE(c->game);
    EXPECT_TRUE(c->rebut_bool);  // the game over has begun
    // The resting pose: upright, the resting face, a flat collider, on the ground line, frozen.
    EXPECT_EQ(visual()->local_rotation(), 0);
    EXPECT_EQ(face(), c->mnogo_huev[0].pod_hui[7]);
    EXPECT_EQ(hero_object()->get<engine::BoxCollider>()->size, (engine::Vec2{2, 0.7f}));
    EXPECT_EQ(hero_object()->local_position().y, -3.5f);
    EXPECT_NEAR(hero_object()->local_position().x, 20, 1e-4);
    EXPECT_EQ(field()->ggrg->constraints(), engine::Constraints::all_frozen);
}

TEST_F(Flight, AHeldHeroKeepsItsPoseWhenTheFlightEnds) {
    start_game();
    launch_held({20, 50}, {0, 0});
    c->ship = true;
    visual()->set_local_rotation(40);
    const engine::Sprite before = face();
    const engine::Vec3 where = hero_object()->local_position();
    frames(1);
    EXPECT_FALSE(c->game);
    EXPECT_TRUE(c->rebut_bool);
    EXPECT_FALSE(c->ship);  // the game over lets go
    EXPECT_EQ(visual()->local_rotation(), 40);
    EXPECT_EQ(face(), before);
    EXPECT_EQ(hero_object()->get<engine::BoxCollider>()->size, (engine::Vec2{2.2f, 2.2f}));
    EXPECT_EQ(hero_object()->local_position(), where);
    EXPECT_NE(field()->ggrg->constraints(), engine::Constraints::all_frozen);
}

// What one whole flight showed.
struct FlightLog {
    engine::Vec2 launch_velocity;  // right after the launch
    engine::Vec2 expected_launch;  // power × fill along the launch direction
    float first_step_x = 0;        // how far the hero went in the frame after the launch
    int frames = 0;                // from the launch to the end of the flight
    bool ended = false;
};

class WholeFlight : public Flight, public ::testing::WithParamInterface<int> {
protected:
    // Each starter's own controls, as a player works them, up to the frame the hero leaves.
    void launch_by_hand(int id) {
        switch (id) {
            case 1: {  // slingshot: pull the pouch down and back, let go
                const engine::Vec2 pouch = launcher()->object().find_in_children<w1_2>()->object().position().xy();
                press(pouch);
                for (int k = 1; k <= 10; ++k)
                    drag(pouch + (engine::Vec2{-7.5f, -3.0f} - pouch) * (0.1f * static_cast<float>(k)));
                release();
                break;
            }
            case 4:  // fuse barrel: press the keg and wait for the fuse
                press(launcher()->gun_rot->position().xy());
                break;
            default: {  // cannons: aim, catch the swing near full, fire
                if (id == 2 || id == 3) pointer.position = to_screen({40, 30});
                c->prc_canv();
                frames(20);
                if (id == 5) {
                    c->paw_ind->set_fill(1);
                    c->to = 0;
                } else {
                    run_until([&] { return c->to > 0 && c->paw_ind->fill() >= 0.9f; }, 600);
                }
                frames(1);
                c->boom();
            }
        }
        run_until([&] { return c->game; }, 600);
    }

    void fly(int id, FlightLog& log) {
        launch_by_hand(id);
        EXPECT_TRUE(c->game) << "no launch";
        log.launch_velocity = field()->ggrg->velocity();
        log.expected_launch = c->eq_cannon->vec.xy() * (c->eq_cannon->power * c->paw_ind->fill());
        const float x0 = hero_object()->position().x;
        frames(1);
        log.first_step_x = hero_object()->position().x - x0;
        std::string last_distance = c->dlina->text();
        for (log.frames = 1; log.frames < kFrameCap && c->game; ++log.frames) {
            frames(1);
            const engine::Vec3 h = hero_object()->position();
            ASSERT_EQ(camera(), (engine::Vec3{h.x + 3, std::max(h.y, 0.0f), -200})) << "frame " << log.frames;
            if (c->spam) {
                ASSERT_EQ(c->dlina->text(), metres_text(camera().x)) << "frame " << log.frames;
                ASSERT_EQ(c->visota->text(), metres_text(camera().y)) << "frame " << log.frames;
                last_distance = c->dlina->text();
            }
        }
        log.ended = !c->game;
        EXPECT_EQ(c->dlina->text(), last_distance);  // the HUD stops with the flight
    }

    static constexpr int kFrameCap = 200000;
};

TEST_P(WholeFlight, FromLaunchToRest) {
    const int id = GetParam();
    equip_starter_in_save(id);
    start_game(7);
    ASSERT_EQ(c->eq_cannon->id, id);
    FlightLog log;
    ASSERT_NO_FATAL_FAILURE(fly(id, log));

    // Launched at full strength: the first step already carries the whole speed.
    EXPECT_NEAR(log.launch_velocity.x, log.expected_launch.x, 1e-3f * std::fabs(log.expected_launch.x) + 1e-4f);
    // The slingshot lets go before the frame's physics step, so gravity may have had one step.
    const float one_step_of_gravity = std::fabs(scene->physics().settings().gravity.y) * kFrame * 1.01f;
    EXPECT_NEAR(log.launch_velocity.y, log.expected_launch.y,
                1e-3f * std::fabs(log.expected_launch.y) + one_step_of_gravity);
    EXPECT_NEAR(log.first_step_x, log.launch_velocity.x * kFrame,
                0.01f + 0.01f * std::fabs(log.launch_velocity.x * kFrame));
    if (id == 5) {
        EXPECT_EQ(log.launch_velocity, (engine::Vec2{500, 500}));
    }

    ASSERT_TRUE(log.ended) << "still flying after " << kFrameCap << " frames";
    EXPECT_FALSE(c->game);
    EXPECT_EQ(field()->ggrg->velocity(), (engine::Vec2{0, 0}));
    EXPECT_EQ(field()->ggrg->constraints(), engine::Constraints::all_frozen);
    const float rest_x = camera().x;
    frames(200);  // the game over shows its panel after 3 seconds
    EXPECT_EQ(c->n_dist->text(), std::to_string(*whole_metres(rest_x)) + "m");
}

INSTANTIATE_TEST_SUITE_P(EachStarter, WholeFlight, ::testing::Range(0, 6));

TEST(FlightTrace, EveryLineCarriesTheFlightHudTilesAndHeroCounters) {
    namespace fs = std::filesystem;
    const fs::path dir = fs::temp_directory_path() / ("flight-trace-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir / "data");
    std::ofstream(dir / "play.txt") << "5 call prc_canv\n40 call boom\n";
    const std::string cmd = std::string(FLIGHT_BIN) + " --headless --frames 300 --seed 5 --data-dir " +
                            (dir / "data").string() + " --input " + (dir / "play.txt").string() + " --trace " +
                            (dir / "trace.jsonl").string() + " >/dev/null 2>&1";
    const int status = std::system(cmd.c_str());
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);

    std::ifstream in(dir / "trace.jsonl");
    int lines = 0, in_flight = 0;
    for (std::string line; std::getline(in, line); ++lines) {
        SCOPED_TRACE(lines);
        auto s = nlohmann::json::parse(line);  // not const: a missing key reads as null
        for (const char* label : {"visota", "dlina", "rybl", "doll"})
            EXPECT_TRUE(s["labels"][label].is_string()) << label;
        for (const char* row : {"ground", "fons"}) {
            EXPECT_EQ(s["tiles"][row]["count"], 3) << row;
            EXPECT_TRUE(s["tiles"][row]["newest_x"].is_number()) << row;
        }
        EXPECT_EQ(s["tiles"]["centre"].size(), 3u);
        EXPECT_TRUE(s["tiles"]["to_cosm"].is_number_integer());
        EXPECT_TRUE(s["hero"]["r"].is_number());
        EXPECT_TRUE(s["hero"]["t"].is_number());
        EXPECT_TRUE(s["hero"]["bounces"].is_number_integer());
        EXPECT_TRUE(s["hero"]["ground_seconds"].is_number());
        if (s["flags"]["spam"] == true) {
            ++in_flight;
            EXPECT_EQ(s["labels"]["dlina"], metres_text(s["camera"]["position"][0].get<float>()));
        }
    }
    EXPECT_EQ(lines, 300);
    EXPECT_GT(in_flight, 0);
    fs::remove_all(dir);
}

}  // namespace
