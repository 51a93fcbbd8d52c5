// Play without a pointer: one-button launches, the keys and a controller's buttons, the focus
// ring over the panels.
#include <cmath>

#include "game_fixture.h"
#include "game/controls/player_controls.h"
#include "game/core/catalogue_ids.h"
#include "game/launcher/w1_2.h"

namespace {

using Device = engine::KeyEvent::Device;

class Controls : public GameFixture {
protected:
    player_controls& controls() { return *scene->each<player_controls>().front(); }
    // A key (or a controller's button) pressed for one frame and let go in the next.
    void key(const std::string& name, Device device = Device::keyboard) {
        hold(name, device);
        let_go(name, device);
    }
    void hold(const std::string& name, Device device = Device::keyboard) {
        scene->set_keys({{device, name, true}});
        frames(1);
    }
    void let_go(const std::string& name, Device device = Device::keyboard) {
        scene->set_keys({{device, name, false}});
        frames(1);
    }
    std::string focused() {
        const engine::Button* b = controls().focused();
        return b ? b->object().name() : "";
    }
    // Arrows `arrow` until the focus is on the button named `name` (at most ten steps).
    void focus_on(const std::string& name, const std::string& arrow) {
        for (int i = 0; i < 10 && focused() != name; ++i) key(arrow);
        ASSERT_EQ(focused(), name);
    }
    bool shown(const engine::ObjRef& o) const { return o && o->active(); }
    // A press somewhere on the play area, clear of every button.
    void press_play_area() {
        pointer.position = {640, 420};
        pointer.down = pointer.held = true;
        frames(1);
    }
    // As the settings switch does; the play area takes presses from the next frame on.
    void one_button_play() {
        c->prefs.one_button = true;
        frames(1);
    }
    float fill() const { return c->paw_ind->fill(); }
    static constexpr float kDiagonal = 0.70710678f;
    // The camera's x at the end of a flight of starter `id` launched by hand: a cannon at full
    // power along (1, 1) (the best angle of the sighted ones), the slingshot's pouch dragged as
    // far back as it goes, the fuse barrel pressed.
    float flight_by_hand(int id) {
        start_game(1);
        sky_without_obstacles();
        if (id == starter::slingshot) {
            const engine::Object& pouch = launcher()->object().find_in_children<w1_2>()->object();
            press(pouch.position().xy());
            drag({-30, -30});
            release();
        } else if (id == starter::fuse_barrel) {
            press(launcher()->object().position().xy() + engine::Vec2{0, -1.6f});
        } else {
            c->paw_ind->set_fill(1);
            c->eq_cannon->vec = c->eq_cannon->pricel ? engine::Vec3{kDiagonal, kDiagonal, 0} : engine::Vec3{1, 1, 1};
            c->boom_after();
            // The firing animation's event would launch a second time.
            if (auto* firing = launcher()->object().find_in_children<engine::Animator>()) firing->enabled = false;
        }
        run_until([&] { return c->game; }, 400);
        EXPECT_TRUE(c->game) << "launched by hand";
        until_game_over(4000);
        return camera().x;
    }
    int until_game_over(int limit = 30000) {
        return run_until([&] { return c->rebut_bool; }, limit);
    }
};

}  // namespace

// Each launcher with one press and release on the play area: a cannon held until its power is
// near full, the slingshot and the fuse barrel at once. Every flight goes as far as the same
// launcher worked by hand at full power in the best direction.
TEST_F(Controls, OneButtonLaunchesEveryLauncherAsFarAsByHand) {
    for (int id = 0; id < 6; ++id) {
        SCOPED_TRACE("starter " + std::to_string(id));
        equip_starter_in_save(id);
        start_game(1);
        one_button_play();
        sky_without_obstacles();
        press_play_area();
        EXPECT_FALSE(shown(c->menu)) << "the press outside the title's buttons leaves the title";
        const bool cannon = id != starter::slingshot && id != starter::fuse_barrel;
        if (cannon) {
            EXPECT_TRUE(c->prc);
            // The swing runs while the press is held: down from full, back up again.
            run_until([&] { return fill() < 0.5f; }, 200);
            run_until([&] { return fill() >= 0.97f; }, 200);
        }
        if (c->eq_cannon->pricel) {
            EXPECT_NEAR(c->eq_cannon->vec.x, kDiagonal, 1e-3);
            EXPECT_NEAR(c->eq_cannon->vec.y, kDiagonal, 1e-3);
        }
        release();
        run_until([&] { return c->game; }, 200);
        ASSERT_TRUE(c->game) << "launched";
        until_game_over(4000);
        const float one_button = camera().x;

        const float by_hand = flight_by_hand(id);
        EXPECT_GT(by_hand, 4.0f);
        EXPECT_GE(one_button, 0.9f * by_hand) << "by hand " << by_hand;
    }
}

TEST_F(Controls, OneButtonPlayWaitsForItsSwitch) {
    start_game(1);
    press_play_area();
    release();
    EXPECT_FALSE(c->prc) << "without one-button play a press on the play area aims nothing";
    start_game(1);
    one_button_play();
    press_play_area();
    EXPECT_TRUE(c->prc);
}

// Without one-button play Space is the crosshair, then the fire button; in flight a shot.
TEST_F(Controls, SpaceAimsThenFiresThenShoots) {
    start_game(1);
    sky_without_obstacles();
    key("space");
    EXPECT_TRUE(c->prc);
    EXPECT_FALSE(shown(c->menu));
    frames(30);
    EXPECT_TRUE(c->prc) << "letting go fires nothing";
    key("space");
    EXPECT_FALSE(c->prc);
    run_until([&] { return c->game; }, 200);
    ASSERT_TRUE(c->game);
    const std::int32_t shots = c->eq_weap->to_pul;
    key("a", Device::pad);  // a controller's A is Space
    EXPECT_EQ(c->eq_weap->to_pul, shots - 1);
}

TEST_F(Controls, NumberKeysAndShouldersUseThePowerUpsPauseStopsThem) {
    start_game(1);
    sky_without_obstacles();
    c->account->all_stuf[slot::big_boost].max_pul = 3;
    c->rebut_canv();
    launch_at({0, 20}, {30, 10});
    const std::int32_t boosts = c->account->all_stuf[slot::small_boost].to_pul;
    key("1");
    EXPECT_EQ(c->account->all_stuf[slot::small_boost].to_pul, boosts - 1);
    key("5");
    EXPECT_EQ(c->account->all_stuf[slot::big_boost].max_pul, 2);
    key("rightshoulder", Device::pad);
    EXPECT_EQ(c->account->all_stuf[slot::big_boost].max_pul, 1);
    key("p");
    EXPECT_TRUE(c->paus_bool);
    key("5");
    EXPECT_EQ(c->account->all_stuf[slot::big_boost].max_pul, 1) << "nothing is used while paused";
    key("start", Device::pad);
    EXPECT_FALSE(c->paus_bool);
    key("escape");
    EXPECT_TRUE(c->paus_bool) << "Escape pauses a flight as the back button does";
}

// Every panel worked to the end by keys alone: the title's settings, a flight, the game-over
// panel, a purchase in the shop and back, playing again, the pause menu's settings.
TEST_F(Controls, EveryPanelIsWorkedByKeysAlone) {
    start_game(1);
    sky_without_obstacles();
    c->account->coin = 1000000;
    EXPECT_FALSE(controls().ring_shown()) << "no ring before a key is used";

    // The title: the arrows show the ring on its buttons; its settings open and close.
    key("right");
    EXPECT_TRUE(controls().ring_shown());
    focus_on("settings", "right");
    key("return");
    ASSERT_TRUE(shown(c->settings_canv));
    EXPECT_EQ(focused(), "sound");
    key("right");
    EXPECT_EQ(focused(), "music");
    key("return");
    EXPECT_FALSE(c->prefs.music);
    key("escape");
    EXPECT_FALSE(shown(c->settings_canv));
    EXPECT_TRUE(shown(c->menu));

    // A flight by Space: the ring on the title has the focus, so Enter plays, then aim and fire.
    focus_on("play", "left");
    key("return");
    EXPECT_FALSE(shown(c->menu));
    EXPECT_FALSE(controls().ring_shown()) << "no panel in a flight";
    key("space");
    frames(20);
    key("space");
    ASSERT_NE(until_game_over(), 30000);
    run_until([&] { return shown(c->game_over_canv); }, 400);
    ASSERT_TRUE(shown(c->game_over_canv));
    frames(1);  // the controls find the panel in their next frame

    // The game-over panel: the focus starts on playing again; the shop is to the right.
    EXPECT_EQ(focused(), "again");
    EXPECT_TRUE(controls().ring_shown());
    focus_on("shop", "right");
    key("return");
    ASSERT_TRUE(shown(c->fon));
    frames(1);
    frames(1);
    EXPECT_EQ(focused(), "tab_0");
    key("down");
    EXPECT_EQ(focused(), "power_up_0") << "the first row's icon";
    key("right");
    EXPECT_EQ(focused(), "action");
    const std::int64_t coins = c->account->coin;
    key("a", Device::pad);  // A presses the focused button of a panel
    EXPECT_LT(c->account->coin, coins) << "bought";
    key("b", Device::pad);  // B is back: out of the shop to the game-over panel
    EXPECT_FALSE(shown(c->fon));
    ASSERT_TRUE(shown(c->game_over_canv));

    // Play again, then the pause menu's settings.
    focus_on("again", "left");
    key("return");
    EXPECT_FALSE(shown(c->game_over_canv));
    key("space");
    key("space");
    run_until([&] { return c->spam; }, 200);
    key("p");
    ASSERT_TRUE(shown(c->paus_menu));
    frames(1);
    focus_on("settings", "up");
    key("return");
    ASSERT_TRUE(shown(c->settings_canv));
    focus_on("done", "down");
    key("return");
    EXPECT_FALSE(shown(c->settings_canv));
    EXPECT_TRUE(shown(c->paus_menu));
    focus_on("resume", "left");
    key("return");
    EXPECT_FALSE(c->paus_bool);
}
