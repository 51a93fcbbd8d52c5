// The end of a flight on the real scene: the reward and the record, the 3-second wait, the
// advert counter, quitting, the pause and the ways back to a new flight.
#include "game_fixture.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <limits>
#include <functional>
#include <sstream>
#include <vector>

#include "content/ui.h"
#include "game/core/ff_state.h"
#include "game/core/menu_flow.h"
#include "game/core/hud_text.h"
#include "game/save/save_file.h"
#include "test_helpers.h"

namespace {

constexpr int kWaitFrames = 180;  // 3 seconds of 1/60 s frames

std::string text(const engine::Ref<engine::Text>& label) { return label->text(); }

}  // namespace

// Tests end a flight by hand: game_over_at puts the camera where the distance is to be read and
// starts the wait, wait_for_panel runs the wait out, and saved or on_disk read back the account
// that a restarted game would find.
class GameOver : public GameFixture {
protected:
    // Ends the flight with the main camera at `camera_x`, as the frame update would.
    void game_over_at(float camera_x) {
        // The distance comes from the camera's x at two world units to the metre, so 500 ends a
        // flight of 250 m. No frame runs between the two calls, or the camera follow would move
        // the camera off this spot first.
        place_camera({camera_x, 0, -200});
        c->game_over_show();
    }
    // Exactly enough frames at normal speed: the panel is still hidden after 179 and shows on the
    // 180th.
    void wait_for_panel() { frames(kWaitFrames); }

    // What is on the disk once the saves handed over so far are written.
    ff_records::acc saved() const {
        // Saves are written on another thread, so they are finished first; reading straight away
        // could find the file of an earlier save.
        c->finish_saves();
        return on_disk();
    }
    // What is on the disk now, written or not.
    ff_records::acc on_disk() const {
        auto def = std::make_shared<ff_records::acc>(ff_records::default_account());
        return *load_account(data_dir.string(), def);
    }
    // Takes the first menu_flow in the scene, so it needs a game that start_game has built.
    menu_flow& menu_actions() const { return *scene->each<menu_flow>().front(); }
    // The named button on a panel or on a card inside it.
    static engine::Object* find_named(engine::Object& root, std::string_view name) {
        // Root is asked first, then the search goes down into each child in order and stops at the
        // first match. Null when the name is nowhere below.
        if (engine::Object* b = root.find_child(name)) return b;
        for (const auto& child : root.children())
            if (engine::Object* o = child.get())
                if (engine::Object* b = find_named(*o, name)) return b;
        return nullptr;
    }
    engine::Object& button(const engine::ObjRef& panel, const char* name) const {
        engine::Object* b = find_named(*panel, name);
        EXPECT_NE(b, nullptr) << name;
        return *b;
    }
    // The routine count as the controller's state report gives it, to be held against the scene's
    // own count.
    std::size_t routines_in_state() const {
        nlohmann::ordered_json state;
        describe_controller(*c, state);
        return state["routines"].get<std::size_t>();
    }
    // A flight in the air, as after a launch.
    void fly() {
        // The two frames let the controller take up the flight, so that the pause button is on
        // screen for the tests that tap it.
        launch_at({20, 30}, {8, 3});
        frames(2);
    }
};

// The flight pays one coin a metre. Beating the old record strictly adds 0.68 of the distance, cut
// to a whole number: 250 m pays 250 + 170, 50 m over a record of 49 pays 50 + 34, and 1 m pays 1 +
// 0, though the text still speaks of a record.
TEST_F(GameOver, TheRewardAndTheRecordFollowTheDistance) {
    struct Case {
        const char* name;
        std::int64_t record_before;
        float camera_x;
        std::int64_t record_after;
        std::int64_t coins_paid;
        const char* n_dist;
        const char* record_text;
    };
    // Half of camera_x is rounded to tenths and then cut to whole metres: 99.95 gives 49.975, then
    // 50.0, then 50 m, while 99.8 gives 49.9 and stays at 49 m. A camera at -30 gives -15 m, which
    // takes 15 coins and leaves the record alone; the text puts its plus sign before the minus.
    const Case cases[] = {
        {"first flight of 250 m", 0, 500, 250, 250 + 170, "250m",
         "Record:250m, +250rub for Distance. <color=green> ,for record +170 rub </color>. Watch AD, +1 dol"},
        {"a record of 1 earns no bonus", 0, 2, 1, 1, "1m",
         "Record:1m, +1rub for Distance. <color=green> ,for record +0 rub </color>. Watch AD, +1 dol"},
        {"equal to the record is no record", 50, 100, 50, 50, "50m",
         "Record:50m, +50rub for Distance.  Watch AD, +1 dol"},
        {"rounded to tenths before truncation", 1000, 99.95f, 1000, 50, "50m",
         "Record:1000m, +50rub for Distance.  Watch AD, +1 dol"},
        {"just short of a whole metre", 1000, 99.8f, 1000, 49, "49m",
         "Record:1000m, +49rub for Distance.  Watch AD, +1 dol"},
        {"one above the record", 49, 100, 50, 50 + 34, "50m",
         "Record:50m, +50rub for Distance. <color=green> ,for record +34 rub </color>. Watch AD, +1 dol"},
        {"left of the start costs coins", 0, -30, 0, -15, "-15m", "Record:0m, +-15rub for Distance.  Watch AD, +1 dol"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        // Each case builds a new game on the same data folder, so the account still carries what
        // the last case saved. Record and coins are therefore set after the start and not left to
        // the defaults.
        start_game();
        c->account->record = k.record_before;
        c->account->coin = 1000;
        // The flight's own pickups are only shown on the panel. The coins checked below leave
        // these 7 out, because a pickup credits the account when it is taken and must not be paid
        // again.
        c->stat_coin = 7;
        c->stat_diamond = 2;
        engine::Object* hero = hero_object();
        const std::size_t hero_children = hero->children().size();

        game_over_at(k.camera_x);
        EXPECT_TRUE(c->rebut_bool);
        EXPECT_FALSE(c->spam);
        EXPECT_EQ(c->account->record, k.record_after);  // set at once, paid later
        EXPECT_EQ(c->account->coin, 1000);
        const bool record = k.record_after != k.record_before;
        // A new record hangs one effect on the hero as its last child; any other flight adds none.
        // This is an ASSERT because the next lines read that last child.
        ASSERT_EQ(hero->children().size(), hero_children + (record ? 1 : 0));
        if (record) {
            engine::Object* effect = hero->children().back().get();
            EXPECT_EQ(effect->local_position(), (engine::Vec3{-2.05f, 4.3f, 10}));
            EXPECT_EQ(effect->child(0)->local_scale(), (engine::Vec3{2, 2, 2}));
        }

        wait_for_panel();
        EXPECT_TRUE(shown(c->game_over_canv));
        EXPECT_EQ(c->account->coin, 1000 + k.coins_paid);
        EXPECT_EQ(c->account->record, k.record_after);
        EXPECT_EQ(text(c->record_text), k.record_text);
        EXPECT_EQ(text(c->n_dist), k.n_dist);
        EXPECT_EQ(text(c->n_rub_pls), "7rub");
        EXPECT_EQ(text(c->n_dol_pls), "2dol");
        EXPECT_TRUE(c->AD_but->interactable);

        // A second full wait with the panel up would show a routine that paid again.
        frames(kWaitFrames);  // the reward is paid once
        EXPECT_EQ(c->account->coin, 1000 + k.coins_paid);
    }
}

// A save whose record lies below 0 (no flight sets one) starts from a record of 0, said once in
// the log: a flight that ends left of the start is no new record and earns no bonus.
TEST_F(GameOver, ARecordBelowZeroInTheSaveIsRepairedToZero) {
    ff_records::acc account = ff_records::default_account();
    // Close to the lowest 64-bit value, so that without the repair even a flight of -15 m would
    // count as beating it and earn a bonus.
    account.record = -9'000'000'000'000'000'000;
    account.coin = 1000;
    // Written before start_game, because the repair happens while the account is loaded.
    ASSERT_TRUE(save_account(data_dir.string(), account));
    start_game();
    EXPECT_EQ(c->account->record, 0);
    const auto& lines = engine::log_lines();
    // rfind from position 0 tests for a prefix, so this counts every line about the record,
    // whatever its wording, and allows just one.
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                            [](const engine::LogLine& l) { return l.text.rfind("account: record", 0) == 0; }),
              1);
    EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [](const engine::LogLine& l) {
        return l.text == "account: record was -9000000000000000000, set to 0" && l.level == engine::LogLevel::info;
    }));

    // -15 m does not beat the repaired record of 0, so the flight only costs its 15 coins.
    game_over_at(-30);
    wait_for_panel();
    EXPECT_EQ(c->account->record, 0);
    EXPECT_EQ(c->account->coin, 1000 - 15);
    EXPECT_EQ(text(c->record_text), "Record:0m, +-15rub for Distance.  Watch AD, +1 dol");
}

// Whatever the flight did, the reward cannot overflow the coins or come from a non-number.
TEST_F(GameOver, ABrokenDistanceOrAHugeAccountNeverOverflowsTheCoins) {
    constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();
    constexpr std::int64_t kMin = std::numeric_limits<std::int64_t>::min();
    constexpr float kInf = std::numeric_limits<float>::infinity();
    struct Case {
        const char* name;
        float camera_x;
        std::int64_t coins_before;
        std::int64_t coins_after;
        std::size_t error_lines;
    };
    // The first three distances cannot become a count of metres: they pay nothing and log one
    // error each. The last two are good distances whose sums stop at the limit: 250 + 170 coins on
    // top of kMax - 100 gives kMax, and 15 coins off kMin + 5 gives kMin, both without an error
    // line.
    const Case cases[] = {
        {"camera not a number", std::nanf(""), 1000, 1000, 1},
        {"camera at infinity", kInf, 1000, 1000, 1},
        {"camera far beyond any count of metres", 3e38f, 1000, 1000, 1},
        {"record bonus into nearly all coins", 500, kMax - 100, kMax, 0},
        {"backwards flight from the fewest coins", -30, kMin + 5, kMin, 0},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        start_game();
        // Cleared after the start, so that only errors from the game over are counted.
        engine::clear_log();
        c->account->coin = k.coins_before;
        game_over_at(k.camera_x);
        wait_for_panel();
        EXPECT_EQ(c->account->coin, k.coins_after);
        const auto lines = engine::log_lines();
        EXPECT_EQ(
            std::count_if(lines.begin(), lines.end(), [](const auto& l) { return l.level == engine::LogLevel::error; }),
            static_cast<std::ptrdiff_t>(k.error_lines));
        if (k.error_lines) {
            // A distance that cannot be used is shown as zero metres rather than as a broken
            // number.
            EXPECT_EQ(text(c->n_dist), "0m");
        }
    }
}

TEST_F(GameOver, GameOverEndsTheFlightAndHidesTheFlightControls) {
    start_game();
    fly();
    ASSERT_TRUE(shown(c->pause));
    // Both flags are raised by hand so that the checks below prove game_over_show lowers them.
    c->ship = true;
    c->alien = true;
    // No frame runs after this call, so everything checked below is done by the call itself. The
    // panel and its advert button come only with the end of the wait.
    c->game_over_show();
    EXPECT_FALSE(c->ship);
    EXPECT_FALSE(c->alien);
    EXPECT_FALSE(c->spam);
    EXPECT_TRUE(c->rebut_bool);
    EXPECT_FALSE(shown(c->pause));
    EXPECT_FALSE(shown(c->stuff_canv));
    EXPECT_FALSE(shown(c->game_over_canv));
    EXPECT_FALSE(c->AD_but->interactable);
}

TEST_F(GameOver, TheWaitIsGameTimeThatAStoppedClockHolds) {
    start_game();
    // The scene may have routines of its own, so the wait is measured as one more than this count,
    // in the scene and in the state report alike.
    const std::size_t before = scene->pending_routines();
    EXPECT_EQ(routines_in_state(), before);
    game_over_at(100);
    EXPECT_EQ(scene->pending_routines(), before + 1);
    EXPECT_EQ(routines_in_state(), before + 1);

    // With the flight over the controller puts the scale back to 1 every frame, so hold it
    // at 0 frame by frame.
    for (int i = 0; i < 3 * kWaitFrames; ++i) {
        scene->set_time_scale(0);
        frames(1);
    }
    EXPECT_FALSE(shown(c->game_over_canv));
    EXPECT_EQ(routines_in_state(), before + 1);

    // The 540 stopped frames counted for nothing: the whole wait is still to run, and one frame
    // short of it the panel is hidden and its distance label not yet filled in.
    frames(kWaitFrames - 1);
    EXPECT_FALSE(shown(c->game_over_canv));
    EXPECT_EQ(text(c->n_dist), "0m");
    frames(1);
    EXPECT_TRUE(shown(c->game_over_canv));
    EXPECT_EQ(text(c->n_dist), "50m");
    // The wait's routine is gone once it has shown the panel.
    EXPECT_EQ(routines_in_state(), before);
}

// Each game over saves twice: at once, with the counter as it was, and again when the panel shows,
// with the counter moved on. In the third round the first save holds 2 and the second holds 0.
TEST_F(GameOver, EveryThirdGameOverResetsTheAdvertCounterAfterTheSave) {
    start_game();
    const std::int32_t after[] = {1, 2, 0, 1, 2, 0};
    std::int32_t previous = 0;
    for (int round = 0; round < 6; ++round) {
        SCOPED_TRACE(round + 1);
        game_over_at(40);
        EXPECT_EQ(saved().rekl, previous);  // the save came first
        EXPECT_EQ(c->account->rekl, previous);
        wait_for_panel();
        EXPECT_EQ(c->account->rekl, after[round]);
        EXPECT_EQ(saved().rekl, after[round]);  // saved with the reward
        previous = after[round];
        // Goes on to the next round in the same game, so the counter runs on in memory without a
        // reload from the disk.
        menu_actions().play_again();
    }
}

// Nothing but the game over itself saves here: a process killed on the panel or in the next
// flight finds the reward, the record and the advert counter on the disk.
TEST_F(GameOver, TheRewardTheRecordAndTheAdvertCounterAreOnTheDiskOnceThePanelShows) {
    start_game();
    c->account->coin = 1000;
    game_over_at(500);  // 250 m, a first record
    wait_for_panel();
    ASSERT_TRUE(shown(c->game_over_canv));
    const ff_records::acc file = saved();
    EXPECT_EQ(file.coin, 1000 + 250 + 170);
    EXPECT_EQ(file.record, 250);
    EXPECT_EQ(file.rekl, 1);
    // Comparing whole accounts also catches a field that changed in memory after the last save.
    EXPECT_EQ(file, *c->account);
}

// The file is read with on_disk and not with saved, since saved would finish the pending saves
// itself and hide an operation that returned before its save was written.
TEST_F(GameOver, QuittingOrLeavingTheAppKeepsWhatWasEarned) {
    struct Case {
        const char* operation;
        bool after_panel;
        bool quits;
    };
    // quite also asks the scene to quit; app_close and app_background only save. Each is tried
    // before and after the reward is paid.
    const Case cases[] = {
        {"quite", false, true},           {"quite", true, true},
        {"app_close", false, false},      {"app_close", true, false},
        {"app_background", false, false}, {"app_background", true, false},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(std::string(k.operation) + (k.after_panel ? " on the panel" : " during the wait"));
        start_game();
        c->account->record = 1000;
        c->account->coin = 100;  // with the coins picked up in the flight
        c->stat_coin = 12;
        game_over_at(60);  // 30 m
        // Flushes the game over's own save, so the 5 coins and the diamond added next are surely
        // not in the file yet and the operation has to bring them there.
        EXPECT_EQ(saved().coin, 100);
        c->account->coin += 5;  // credited after the game over's own save
        c->account->diamond += 1;
        if (k.after_panel) {
            wait_for_panel();
            ASSERT_EQ(c->account->coin, 135);
        }
        // The quit button can be tapped only while the panel is up; during the wait the same
        // operation is called directly.
        if (k.after_panel && k.quits) tap(button(c->game_over_canv, "quit"));
        else ASSERT_TRUE(c->object().call(k.operation));

        // These wait for the save file's thread: the file is complete when they return.
        const ff_records::acc file = on_disk();
        // 30 m against a record of 1000 pays 30 coins and no bonus. On the panel that makes 100 +
        // 5 + 30 = 135; during the wait the reward is still unpaid, which leaves 105.
        EXPECT_EQ(file.coin, k.after_panel ? 135 : 105);
        // Diamonds add up from case to case through the shared data folder, so the file is
        // compared with the account in memory and not with a fixed number.
        EXPECT_EQ(file.diamond, c->account->diamond);
        EXPECT_EQ(file.record, 1000);
        EXPECT_EQ(file.rekl, c->account->rekl);
        EXPECT_EQ(scene->quit_requested(), k.quits);
    }
}

TEST_F(GameOver, QuittingFromThePauseMenuKeepsTheCoinsOfTheFlight) {
    start_game();
    fly();
    c->account->coin += 8;  // a pickup credits the account at once
    c->stat_coin += 8;
    tap(button(c->pause, "pause_button"));
    tap(button(c->paus_menu, "quit"));
    EXPECT_TRUE(scene->quit_requested());
    EXPECT_EQ(saved().coin, c->account->coin);
}

TEST_F(GameOver, PausingTwiceReturnsToTheRunningFlight) {
    struct Case {
        const char* name;
        std::function<void()> first, second;
    };
    // These capture the fixture and read c only when called, so they can be made before any game
    // exists and still act on the one each case starts.
    auto pause_button = [this] { tap(button(c->pause, "pause_button")); };
    auto resume_button = [this] { tap(button(c->paus_menu, "resume")); };
    auto back = [this] { c->object().call("app_back"); };
    const Case cases[] = {
        {"the pause button twice", pause_button, pause_button},
        {"the pause button, then resume", pause_button, resume_button},
        {"the back button twice", back, back},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        start_game();
        fly();
        EXPECT_FALSE(shown(c->paus_menu));
        k.first();
        EXPECT_TRUE(c->paus_bool);
        EXPECT_EQ(scene->time_scale(), 0);
        EXPECT_TRUE(shown(c->paus_menu));
        // Taken after the pause has begun; the 30 frames that follow must move neither the hero
        // nor the distance label.
        const engine::Vec3 held = hero_object()->position();
        const std::string distance = text(c->dlina);
        frames(30);
        EXPECT_EQ(hero_object()->position(), held);
        EXPECT_EQ(text(c->dlina), distance);
        EXPECT_EQ(scene->time_scale(), 0);
        // A pause stops the clock but does not end the flight.
        EXPECT_TRUE(c->game);

        k.second();
        EXPECT_FALSE(c->paus_bool);
        EXPECT_FALSE(shown(c->paus_menu));
        // The hero can only move once frames run again, and the position check below needs that
        // movement.
        frames(5);
        EXPECT_EQ(scene->time_scale(), 1);
        EXPECT_TRUE(c->game);
        EXPECT_FALSE(c->rebut_bool);
        EXPECT_NE(hero_object()->position(), held);
    }
}

TEST_F(GameOver, UnpausingAlwaysPutsTheFlightBack) {
    start_game();
    fly();
    c->paused_canv();
    // Comes between the two calls, so the second paused_canv has to turn game on itself and cannot
    // rely on its having stayed on. With no frames in between, the time scale must come from that
    // call too.
    c->game_off();
    c->paused_canv();
    EXPECT_TRUE(c->game);
    EXPECT_EQ(scene->time_scale(), 1);
}

TEST_F(GameOver, TheBackButtonDoesNothingOutsideAFlight) {
    start_game();
    c->object().call("app_back");  // before the launch
    EXPECT_FALSE(c->paus_bool);
    // No frames follow, so the back button is now tried during the wait, when the flight is over
    // but the panel is not up.
    game_over_at(40);
    c->object().call("app_back");
    EXPECT_FALSE(c->paus_bool);
    EXPECT_FALSE(shown(c->paus_menu));
}

TEST_F(GameOver, RestartFromThePauseMenuLeavesThePauseAndTheFlight) {
    struct Case {
        const char* name;
        std::function<void()> restart;
    };
    const Case cases[] = {
        {"its button", [this] { tap(button(c->paus_menu, "restart")); }},
        {"its operation", [this] { menu_actions().object().call("restart_from_pause"); }},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        start_game();
        fly();
        tap(button(c->pause, "pause_button"));
        ASSERT_TRUE(c->paus_bool);
        // Counted during the pause, to show at the end that the restart left no extra routine
        // behind.
        const std::size_t routines = scene->pending_routines();
        k.restart();
        EXPECT_FALSE(c->paus_bool);
        // Checked before any further frames: the restart itself must start the clock, seat the
        // hero on the launcher again and bring the camera home.
        EXPECT_EQ(scene->time_scale(), 1);
        EXPECT_FALSE(c->game);
        EXPECT_FALSE(shown(c->paus_menu));
        EXPECT_FALSE(shown(c->pause));
        EXPECT_EQ(hero_object()->parent(), launcher()->p.get());
        EXPECT_EQ(camera(), (engine::Vec3{0, 0, -200}));

        // Twice the wait, long enough for a game over started by the old flight to show its panel.
        frames(2 * kWaitFrames);  // no game over comes of the abandoned flight
        EXPECT_FALSE(c->rebut_bool);
        EXPECT_FALSE(shown(c->game_over_canv));
        EXPECT_LE(scene->pending_routines(), routines);
        EXPECT_EQ(hero_object()->parent(), launcher()->p.get());
    }
}

TEST_F(GameOver, EveryFlightResetEndsACarry) {
    struct Case {
        const char* name;
        std::function<void()> reach, reset;
    };
    // reach brings the game to where the reset can be used: nothing for the direct call, a
    // finished wait for play again, a paused flight for the restart.
    const Case cases[] = {
        {"a reset", [] {}, [this] { c->rebut_canv(); }},
        {"play again",
         [this] {
             game_over_at(40);
             wait_for_panel();
         },
         [this] { tap(button(c->game_over_canv, "again")); }},
        {"restart from the pause",
         [this] {
             fly();
             tap(button(c->pause, "pause_button"));
         },
         [this] { tap(button(c->paus_menu, "restart")); }},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        start_game();
        k.reach();
        // Raised after reach, because a game over clears this flag itself and the play again case
        // would then prove nothing about the reset.
        c->alien = true;  // an obstacle's animation takes hold of the hero
        k.reset();
        EXPECT_FALSE(c->alien);
        EXPECT_FALSE(shown(c->game_over_canv));
        EXPECT_FALSE(c->rebut_bool);
        EXPECT_EQ(hero_object()->parent(), launcher()->p.get());
    }
}

// A whole flight with the cannon (starter 0), in this process and in the game executable.
class GameOverFlight : public GameOver {
protected:
    struct Call {
        std::uint64_t frame;
        const char* operation;
    };
    // Used both for the game in this process and for the executable, so that the two fly the same
    // flight.
    static constexpr std::uint64_t kSeed = 7;
    // The one list behind play_launch and launch_script, which keeps both launches on the same
    // frames. The frames must rise, as play_launch runs the difference between each and the
    // current one.
    const std::vector<Call> launch{{5, "prc_canv"}, {30, "boom"}};

    // Plays the launch as the runner plays a script: each call before the frame of its number.
    void play_launch() {
        for (const Call& call : launch) {
            // Measured from the scene's own frame counter, so the frame that start_game has
            // already run is not counted twice.
            frames(static_cast<int>(call.frame - scene->time().frame));
            ASSERT_TRUE(c->object().call(call.operation));
        }
    }
    // One line for each call, here "5 call prc_canv" and "30 call boom".
    std::string launch_script() const {
        std::string s;
        for (const Call& call : launch) s += std::to_string(call.frame) + " call " + call.operation + "\n";
        return s;
    }
    // Each name gets a folder with an empty data directory, so the executable starts from a new
    // account, as the game in this process did. The state it writes on exit comes back parsed.
    nlohmann::json run_flight(const std::string& name, const std::string& script, std::uint64_t frames_to_run) {
        const std::filesystem::path dir = data_dir / name;
        std::filesystem::create_directories(dir / "data");
        // The temporary stream closes at the end of this statement, so the script is complete on
        // the disk before the executable reads it.
        std::ofstream(dir / "script.txt") << script;
        // kNoObstaclesOption is the command-line form of sky_without_obstacles; without it the
        // executable could meet obstacles that the flight in this process never saw.
        const std::string cmd = std::string(FLIGHT_BIN) + " --headless --data-dir " + (dir / "data").string() +
                                " --seed " + std::to_string(kSeed) + kNoObstaclesOption + " --frames " +
                                std::to_string(frames_to_run) + " --input " + (dir / "script.txt").string() +
                                " --state-out " + (dir / "state.json").string() + " >/dev/null 2>&1";
        EXPECT_EQ(std::system(cmd.c_str()), 0) << cmd;
        return nlohmann::json::parse(read_file(dir / "state.json"));
    }
};

TEST_F(GameOverFlight, AFlightEndsOnThePanelAndPlayAgainSeatsTheHero) {
    start_game(kSeed);
    sky_without_obstacles();
    const std::int64_t coins = c->account->coin;
    play_launch();
    // run_until also returns when its limit is reached, so the ASSERT after each run tells a
    // flight that got there from one that ran out of frames.
    run_until([&] { return c->game; }, 300);
    ASSERT_TRUE(c->game) << "the cannon did not fire";
    run_until([&] { return c->rebut_bool; }, 20000);
    ASSERT_TRUE(c->rebut_bool) << "the hero never came to rest";
    // Read as soon as the flight is over, while the camera is still where the distance was taken.
    const std::int64_t dst = whole_metres(camera().x).value();
    ASSERT_GT(dst, 0);
    EXPECT_NEAR(static_cast<double>(dst), camera().x / 2, 1);
    EXPECT_EQ(c->account->record, dst);

    const int waited = run_until([&] { return shown(c->game_over_canv); }, 2 * kWaitFrames);
    EXPECT_NEAR(waited, kWaitFrames, 1);
    ASSERT_TRUE(shown(c->game_over_canv));
    // The bonus is cut, not rounded. It is due here because the account is new and any distance
    // above 0 is a first record.
    const auto bonus = static_cast<std::int64_t>(static_cast<float>(dst) * 0.68f);
    const std::string d = std::to_string(dst);
    EXPECT_EQ(text(c->record_text), "Record:" + d + "m, +" + d + "rub for Distance. <color=green> ,for record +" +
                                        std::to_string(bonus) + " rub </color>. Watch AD, +1 dol");
    EXPECT_EQ(text(c->n_dist), d + "m");
    EXPECT_EQ(text(c->n_rub_pls), std::to_string(c->stat_coin) + "rub");
    EXPECT_EQ(text(c->n_dol_pls), std::to_string(c->stat_diamond) + "dol");
    // There is no term for pickups, which would have credited the account during the flight: in
    // the empty sky the spawner draws nothing to collect.
    EXPECT_EQ(c->account->coin, coins + dst + bonus);

    tap(button(c->game_over_canv, "again"));
    EXPECT_FALSE(shown(c->game_over_canv));
    EXPECT_FALSE(c->rebut_bool);
    EXPECT_EQ(hero_object()->parent(), launcher()->p.get());
    EXPECT_EQ(hero_object()->parent()->name(), "p");
    // The flight labels end in the Cyrillic letter м, unlike the panel's n_dist with its Latin m;
    // the two look alike but do not compare equal.
    for (auto* label : {c->visota.get(), c->dlina.get()}) EXPECT_EQ(label->text(), "0м");
    for (auto* label : {c->rybl.get(), c->doll.get()}) EXPECT_EQ(label->text(), "+0");
}

TEST_F(GameOverFlight, TheRunnerReportsThePanelAndTheFreshFlight) {
    // The same flight in this process tells when the panel shows and where its button is.
    start_game(kSeed);
    sky_without_obstacles();
    play_launch();
    run_until([&] { return shown(c->game_over_canv); }, 20000);
    ASSERT_TRUE(shown(c->game_over_canv)) << "the flight never ended";
    // The executable is stopped at this frame number, counted from its start just as the scene
    // counts here.
    const std::uint64_t stop = scene->time().frame + 30;  // the panel has been up a while
    const engine::Vec2 again = screen_centre(button(c->game_over_canv, "again"));
    const std::string labels[] = {text(c->n_dist), text(c->n_rub_pls), text(c->n_dol_pls), text(c->record_text)};

    const nlohmann::json over = run_flight("over", launch_script(), stop);
    EXPECT_EQ(over["visible"]["game_over_canv"], true);
    EXPECT_EQ(over["flags"]["rebut_bool"], true);
    EXPECT_EQ(over["labels"]["n_dist"], labels[0]);
    EXPECT_EQ(over["labels"]["n_rub_pls"], labels[1]);
    EXPECT_EQ(over["labels"]["n_dol_pls"], labels[2]);
    EXPECT_EQ(over["labels"]["record_text"], labels[3]);
    // Drops the trailing m to leave the digits. They equal the saved record because this is the
    // account's first flight.
    const std::string dist = labels[0].substr(0, labels[0].size() - 1);
    EXPECT_EQ(over["account"]["record"].dump(), dist);

    const std::string at = " " + std::to_string(again.x) + " " + std::to_string(again.y) + "\n";
    // Presses on the first frame after the panel check and releases one frame later, at the place
    // where the button was found in this process.
    const std::string click = std::to_string(stop) + " down" + at + std::to_string(stop + 1) + " up" + at;
    // Flies the whole flight again from a new account, since the first run ended with its process,
    // and leaves a few frames after the click for the reset.
    const nlohmann::json again_state = run_flight("again", launch_script() + click, stop + 10);
    EXPECT_EQ(again_state["visible"]["game_over_canv"], false);
    EXPECT_EQ(again_state["flags"]["rebut_bool"], false);
    EXPECT_EQ(again_state["hero"]["parent"], "p");
    EXPECT_EQ(again_state["labels"]["visota"], "0м");
    EXPECT_EQ(again_state["labels"]["dlina"], "0м");
    EXPECT_EQ(again_state["labels"]["rybl"], "+0");
    EXPECT_EQ(again_state["labels"]["doll"], "+0");
}
