// The first-flight hints: which one shows when, that each goes once done, that this is kept in
// the settings (never in the save file), and that the settings bring them back.
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

#include "game/core/catalogue_ids.h"
#include "game/core/ff_state.h"
#include "game/guide/hint_guide.h"
#include "game/guide/hint_rules.h"
#include "game/launcher/w1_2.h"
#include "game/settings/settings_panel.h"
#include "game_fixture.h"
#include "test_helpers.h"

namespace {

// Calls the chooser directly with made-up situations, without a scene, so precedence between hints
// is tested apart from the game. The later tests cover how a real flight reaches these situations.
TEST(HintRules, TheHintFollowsTheMomentAndWhatIsDone) {
    const std::vector<std::string> none,
        all{"aim_fire", "pull_release", "press_barrel", "one_press", "tap_to_shoot", "power_ups"};
    struct Case {
        const char* name;
        hint_situation now;
        std::vector<std::string> done;
        std::string_view want;
    };
    // The braces fill the situation by position: launcher waiting, hero flying, menu up, starter
    // id, shots left, power-ups owned, then optionally one-button play and launch already
    // triggered. Fields left out take their defaults, so inserting a field in the middle would
    // silently shift the rows. Two rows differ only subtly: with 0 shots and 2 power-ups a flying
    // hero gets the power-up hint, but a lit fuse gets none, as the hero is not out yet.
    const Case cases[] = {
        {"a cannon waiting", {true, false, false, starter::cannon, 6, 2}, none, hint::aim_fire},
        {"a sighted cannon waiting", {true, false, false, starter::big_sighted_cannon, 6, 2}, none, hint::aim_fire},
        {"the slingshot waiting", {true, false, false, starter::slingshot, 6, 2}, none, hint::pull_release},
        {"the barrel waiting", {true, false, false, starter::fuse_barrel, 6, 2}, none, hint::press_barrel},
        {"one-button play, a cannon", {true, false, false, starter::cannon, 6, 2, true}, none, hint::one_press},
        {"one-button play, the barrel",
         {true, false, false, starter::fuse_barrel, 6, 2, true},
         {"press_barrel"},
         hint::one_press},
        {"one-button play done", {true, false, false, starter::slingshot, 6, 2, true}, {"one_press"}, {}},
        {"a launcher done", {true, false, false, starter::cannon, 6, 2}, {"aim_fire"}, {}},
        {"another launcher's done", {true, false, false, starter::slingshot, 6, 2}, {"aim_fire"}, hint::pull_release},
        {"fired, the hero not out yet",
         {true, false, false, starter::cannon, 6, 2, false, true},
         none,
         hint::tap_to_shoot},
        {"fuse lit, no shots", {true, false, false, starter::fuse_barrel, 0, 2, false, true}, none, {}},
        {"fired, shooting done", {true, false, false, starter::cannon, 6, 2, false, true}, {"tap_to_shoot"}, {}},
        {"fired, a menu up", {true, false, true, starter::cannon, 6, 2, false, true}, none, {}},
        {"flying with shots", {false, true, false, starter::cannon, 6, 2}, none, hint::tap_to_shoot},
        {"flying without shots", {false, true, false, starter::cannon, 0, 2}, none, hint::power_ups},
        {"shooting done", {false, true, false, starter::cannon, 3, 2}, {"tap_to_shoot"}, hint::power_ups},
        {"no power-ups owned", {false, true, false, starter::cannon, 3, 0}, {"tap_to_shoot"}, {}},
        {"a menu up", {true, false, true, starter::cannon, 6, 2}, none, {}},
        {"at rest", {false, false, false, starter::cannon, 6, 2}, none, {}},
        {"everything done", {false, true, false, starter::cannon, 6, 2}, all, {}},
    };
    for (const Case& k : cases) EXPECT_EQ(pick_hint(k.now, k.done), k.want) << k.name;
    // An empty text here would mean a hint that can be picked but shows the player nothing.
    for (const auto& name : all) EXPECT_FALSE(hint_text(name).empty()) << name;
    EXPECT_EQ(hint_text(hint::tap_to_shoot), "tap to shoot");
}

class Hints : public GameFixture {
protected:
    // Reads the hint from the controller's described state, not from the banner, so the tests
    // check the banner separately. A null hint becomes an empty string, which the tests compare
    // against for "no hint".
    std::string hint() const {
        nlohmann::ordered_json state;
        describe_controller(*c, state);
        return state["hint"].is_null() ? "" : state["hint"].get<std::string>();
    }
    // The lookup has to find the banner while it is hidden too, since the tests ask it for its
    // active flag in both states.
    engine::Object& banner() const { return *scene->find("canvas/hint"); }
    // The 20 frames let the power bar climb from empty before firing. The launch comes later, from
    // the firing animation, hence the wait of up to 120 frames. A launch that never comes is not
    // reported here, so the caller asserts it. The last frame lets the hint catch up with the
    // flight.
    void aim_and_fire() {
        tap(*button_for(*c->panel_pricel.get(), "aim"));
        frames(20);
        tap(*button_for(*c->panel_pricel.get(), "boom"));
        run_until([&] { return c->game; }, 120);
        frames(1);
    }
};

TEST_F(Hints, EachHintGoesOnceDoneAndStaysGoneInTheNextRun) {
    start_game();
    sky_without_obstacles();
    EXPECT_EQ(hint(), "aim_fire");
    EXPECT_TRUE(banner().active_self());
    EXPECT_EQ(scene->find("canvas/hint/hint_text")->get<engine::Text>()->text(),
              "press the crosshair, then fire at a full bar");

    aim_and_fire();
    ASSERT_TRUE(c->game);
    EXPECT_EQ(hint(), "tap_to_shoot");
    // The same call pauses and resumes, so the second one below brings the flight and its hint
    // back.
    c->paused_canv();
    frames(1);
    EXPECT_EQ(hint(), "") << "not over the pause menu";
    EXPECT_FALSE(banner().active_self());
    c->paused_canv();
    frames(1);
    EXPECT_EQ(hint(), "tap_to_shoot");

    // One shot completes the shooting hint even if shots remain, and the next undone one takes its
    // place.
    c->puff();
    frames(1);
    // The default account has charges of the small boost.
    EXPECT_EQ(hint(), "power_ups");
    c->stuf_activ(slot::small_boost);
    frames(1);
    EXPECT_EQ(hint(), "");
    EXPECT_FALSE(banner().active_self());

    // Without this wait the files could be read before the thread has written them.
    c->finish_saves();  // the save's thread writes the settings too
    const std::string kept = read_file(data_dir / "settings.json");
    for (const char* name : {"aim_fire", "tap_to_shoot", "power_ups"})
        EXPECT_NE(kept.find(name), std::string::npos) << name;
    EXPECT_EQ(read_file(data_dir / "jop.jop").find("hint"), std::string::npos);

    // A new run, the same player: the cannon's hint is done, another launcher's is not.
    start_game();
    EXPECT_EQ(hint(), "");
    // A reset within the same run must not bring the finished hint back either.
    c->rebut_canv();
    frames(1);
    EXPECT_EQ(hint(), "");
    // The save is read when a game starts, so the new launcher needs the start that follows.
    equip_starter_in_save(starter::slingshot);
    start_game();
    EXPECT_EQ(hint(), "pull_release");
}

TEST_F(Hints, TheSettingsShowTheHintsAgain) {
    // Written before the game starts, so the run begins as for a player who has already done both
    // hints.
    ASSERT_TRUE(save_settings(data_dir.string(), {.hints_done = {"aim_fire", "tap_to_shoot"}}));
    start_game();
    EXPECT_EQ(hint(), "");
    settings_panel& panel = *scene->each<settings_panel>().front();
    panel.open_settings();
    EXPECT_EQ(panel.hints_caption->text(), "Show hints again");
    panel.show_hints_again();
    EXPECT_EQ(panel.hints_caption->text(), "Hints: on");
    // The caption changes at once, but the open panel counts as a menu, so the hint itself returns
    // only after closing.
    frames(1);
    EXPECT_EQ(hint(), "") << "not over the settings";
    panel.close_settings();
    frames(1);
    EXPECT_EQ(hint(), "aim_fire");
    c->finish_saves();
    // The cleared list must reach the disk as well, or the next run would hide the hints again.
    EXPECT_EQ(load_settings(data_dir.string()).hints_done, std::vector<std::string>{});
}

// From the player's launching action on, through the launch, until the first shot: a cannon
// fired by its animation, a sighted one fired at once, the slingshot let go, the fuse lit.
TEST_F(Hints, TapToShootShowsFromTheLaunchOnUntilTheFirstShot) {
    struct Case {
        const char* name;
        int starter;
        std::function<void()> launch;  // the player's action and the frame that follows it
    };
    auto fire = [&] {
        c->prc_canv();
        frames(20);
        c->boom();
        frames(1);
    };
    const std::vector<Case> cases{
        {"cannon", starter::cannon, fire},
        {"sighted cannon", starter::big_sighted_cannon, fire},
        {"slingshot", starter::slingshot,
         [&] {
             // Looked up when the launch runs, not when the table is built, because each pass
             // starts a new game with a new launcher.
             const engine::Vec2 pouch = launcher()->object().find_in_children<w1_2>()->object().position().xy();
             press(pouch);
             drag(pouch + engine::Vec2{-6, -3});
             release();
         }},
        {"fuse barrel", starter::fuse_barrel, [&] { press(launcher()->gun_rot->position().xy()); }},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        equip_starter_in_save(k.starter);
        // All passes share one data directory, so the shot of the previous pass would otherwise
        // leave this hint done. Removing a file that is not there is no error, which covers the
        // first pass.
        std::filesystem::remove(data_dir / "settings.json");  // a new player each time
        start_game(3);
        sky_without_obstacles();
        ASSERT_EQ(c->eq_cannon->id, k.starter);
        ASSERT_EQ(hint(), launcher_hint(k.starter, false));
        k.launch();
        EXPECT_EQ(hint(), "tap_to_shoot");
        // Covers the launchers that fire with a delay, by animation or burning fuse. Where the
        // launch came at once, the loop body does not run.
        for (int i = 0; i < 600 && !c->game; ++i) {
            frames(1);
            ASSERT_EQ(hint(), "tap_to_shoot") << "frame " << i << " before the launch";
        }
        ASSERT_TRUE(c->game);
        for (int i = 0; i < 20 && c->game; ++i) {
            // Checked before the frame is stepped, so the hint is only demanded while the flight
            // is known to be on.
            ASSERT_EQ(hint(), "tap_to_shoot") << "frame " << i << " of the flight";
            frames(1);
        }
        if (!c->game) continue;  // a short throw of the barrel: nothing left to shoot at
        c->puff();
        frames(1);
        // Only the end of this hint is checked; what replaces it depends on the power-ups owned.
        EXPECT_NE(hint(), "tap_to_shoot");
    }
}

}  // namespace
