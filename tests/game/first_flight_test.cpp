// A new player's first flight on the real game, launched at full power and never shot: it
// bounces along the ground, lasts long enough to be seen, and shows "tap to shoot" long enough to
// be read.
#include "game/core/ff_state.h"
#include "game_fixture.h"

namespace {

class FirstFlight : public GameFixture {
protected:
    // The crosshair, then fire at the top of the power swing.
    void fire_at_a_full_bar() {
        c->prc_canv();
        for (int i = 0; i < 600; ++i) {
            const bool rising = c->to > 0;
            frames(1);
            if (rising && c->to < 0) break;
        }
        c->boom();
    }
    std::string hint() const {
        nlohmann::ordered_json state;
        describe_controller(*c, state);
        return state["hint"].is_null() ? "" : state["hint"].get<std::string>();
    }
};

TEST_F(FirstFlight, APlainFirstFlightBouncesAtLeastThreeTimesAndRestsAfterFourSeconds) {
    // Seed 2's first flight ends in a net after 3.6 s: an obstacle that catches is the game's too.
    for (std::uint64_t seed : {1, 3, 4}) {
        SCOPED_TRACE(seed);
        scene.reset();                          // the last game's saves land first
        std::filesystem::remove_all(data_dir);  // a new player each time
        std::filesystem::create_directories(data_dir);
        start_game(seed);
        ASSERT_EQ(c->eq_cannon->id, 0);
        fire_at_a_full_bar();
        ASSERT_GT(run_until([&] { return c->game; }, 600), 0) << "no launch";
        ASSERT_TRUE(c->game);
        int flight_frames = 0, hint_frames = 0;
        for (; c->game && flight_frames < 60 * 120; ++flight_frames) {
            hint_frames += hint() == "tap_to_shoot" ? 1 : 0;
            frames(1);
        }
        ASSERT_FALSE(c->game) << "still flying after two minutes";
        const float seconds = static_cast<float>(flight_frames) * kFrame;
        EXPECT_GE(hero()->bounces(), 3) << "in a flight of " << seconds << " s";
        EXPECT_GE(seconds, 4.0f) << "with " << hero()->bounces() << " bounces";
        EXPECT_GE(static_cast<float>(hint_frames) * kFrame, 1.5f) << "\"tap to shoot\" on screen";
    }
}

}  // namespace
