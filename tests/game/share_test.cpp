// Sharing a flight, in the real scene: the code a flight leaves at rest, a friend's flight played
// back from it with nothing of the player's changed, and the race against it.
#include <ctime>
#include <map>

#include "game/save/save_file.h"
#include "game/share/flight_code.h"
#include "game/share/share_file.h"
#include "game_fixture.h"
#include "test_helpers.h"

namespace {

class Share : public GameFixture {
protected:
    // A cannon's flight: aim, let the power swing, fire; then the frames to rest and the panel.
    void fly(int swing_frames) {
        driver.call("prc_canv");
        frames(swing_frames);
        driver.call("boom");
        ASSERT_LT(run_until([&] { return shown(c->game_over_canv); }, 3000), 3000);
        frames(1);  // the panel's first frame: a record's ghost is kept
    }
    // The friend's flight as the runner plays it: each input at its frame, the path it flies.
    std::vector<engine::Vec2> play_back() {
        std::vector<engine::Vec2> path;
        std::size_t next = 0;
        const auto& input = game_scene.watch_input;
        played_screens.clear();
        while (c->playing_back() && scene->time().frame < 5000) {
            scene->set_screen_size(c->watch_screen());
            played_screens.push_back(scene->screen_size());
            for (; next < input.size() && input[next].frame <= scene->time().frame; ++next)
                driver.call(input[next].operation, input[next].argument);
            frames(1);
            path.push_back(hero_object()->position().xy());
        }
        return path;
    }
    // The player's own flight of these calls by frame (a cannon aimed, fired 35 frames later),
    // flown to rest, on a screen whose size may change; its code, and the hero's path in
    // `original_path`.
    std::string own_code(const std::vector<std::pair<int, std::string>>& calls = {{0, "prc_canv"}, {35, "boom"}},
                         const std::function<engine::Vec2(int)>& screen = {}) {
        start_game(3);
        original_path.clear();
        flown_screens.clear();
        for (int frame = 0; !c->rebut_bool && frame < 5000; ++frame) {
            for (const auto& [at, operation] : calls)
                if (at == frame) driver.call(operation);
            if (screen) scene->set_screen_size(screen(frame));
            flown_screens.push_back(scene->screen_size());
            frames(1);
            original_path.push_back(hero_object()->position().xy());
        }
        return flight_code_text(*c->last_flight);
    }
    nlohmann::ordered_json state() const {
        nlohmann::ordered_json s;
        game_scene.describe(s);
        return s;
    }
    std::vector<engine::Vec2> original_path;
    std::vector<engine::Vec2> flown_screens, played_screens;  // the screen's size in each frame
};

std::string without_line_end(std::string s) {
    while (!s.empty() && s.back() == '\n') s.pop_back();
    return s;
}

TEST_F(Share, AFlightAtRestLeavesItsCodeAndTheShareButtonWritesItToTheDataFolder) {
    start_game(3);
    c->share();  // nothing has flown yet
    EXPECT_FALSE(c->last_flight);
    fly(35);
    ASSERT_TRUE(c->last_flight);
    const flight_code code = *c->last_flight;
    EXPECT_EQ(code.metres, c->account->record);
    EXPECT_EQ(code.starter.id, c->eq_cannon->id);
    EXPECT_EQ(code.gun.shots, c->eq_weap->max_pul);
    // The two calls, 35 frames apart; nothing of the panel's frames after the rest.
    ASSERT_EQ(code.inputs.size(), 2u);
    EXPECT_EQ(code.inputs[0].operation, "prc_canv");
    EXPECT_EQ(code.inputs[1].frame - code.inputs[0].frame, 35u);
    EXPECT_TRUE(shown(c->share_but));
    EXPECT_FALSE(shown(c->beat_but));

    c->share();
    const std::string name = share_file_name(std::time(nullptr), code.metres);
    EXPECT_EQ(c->share_note->text(), "Saved as " + name);
    std::string why;
    const auto written = read_flight_code(without_line_end(read_file(data_dir / name)), *c->default_account(), why);
    ASSERT_TRUE(written) << why;
    EXPECT_EQ(*written, code);
    // A second share of the day at the same distance keeps the first file.
    c->share();
    EXPECT_EQ(c->share_note->text(), "Saved as " + share_file_name(std::time(nullptr), code.metres, 1));
    EXPECT_EQ(without_line_end(read_file(data_dir / name)), flight_code_text(code));
}

TEST_F(Share, TheFileNameSaysTheDayAndTheDistance) {
    std::tm day{};
    day.tm_year = 2027 - 1900;
    day.tm_mon = 0;
    day.tm_mday = 3;
    day.tm_hour = 12;
    const std::time_t noon = std::mktime(&day);
    EXPECT_EQ(share_file_name(noon, 250), "flight-2027-01-03-250m.txt");
    EXPECT_EQ(share_file_name(noon, -4, 2), "flight-2027-01-03--4m-3.txt");
}

// Every file of the data folder and its bytes, once the game has written what it had.
std::map<std::string, std::string> data_folder(const std::filesystem::path& dir) {
    std::map<std::string, std::string> files;
    for (const auto& e : std::filesystem::directory_iterator(dir))
        files[e.path().filename().string()] = read_file(e.path());
    return files;
}

TEST_F(Share, AFriendsFlightFliesAsItWasFlownAndChangesNothingOfThePlayersDataFolder) {
    const std::string text = own_code();
    const std::int64_t metres = c->last_flight->metres;
    // The player's own flights so far: an account, a record, its ghost, the settings.
    ASSERT_LT(run_until([&] { return shown(c->game_over_canv); }, 400), 400);
    frames(2);
    // Hints on again, so that the friend's flight shows some the player has not seen.
    c->prefs.hints_done.clear();
    c->keep_settings();
    scene.reset();
    const auto before = data_folder(data_dir);
    ASSERT_TRUE(before.count("jop.jop") && before.count("ghost.json") && before.count("settings.json"));

    options.watch_code = text;
    start_game(99);  // another run's seed: the flight's own seed decides
    ASSERT_TRUE(c->watch);
    EXPECT_EQ(state()["watch"], (nlohmann::ordered_json{
                                    {"code_chars", text.size()}, {"metres", metres}, {"frame", 1}, {"beaten", false}}));
    EXPECT_EQ(c->watch_banner->text(), "A friend's flight: " + std::to_string(metres) + " m");
    EXPECT_EQ(play_back(), original_path);
    ASSERT_LT(run_until([&] { return shown(c->game_over_canv); }, 400), 400);
    EXPECT_EQ(c->n_dist->text(), std::to_string(metres) + "m");
    EXPECT_TRUE(shown(c->beat_but));
    EXPECT_FALSE(shown(c->share_but));
    EXPECT_FALSE(shown(&c->AD_but->object()));
    EXPECT_EQ(c->record_text->text(), "A friend's flight: " + std::to_string(metres) + " m");
    c->r_watch_prize();
    c->app_close();  // closing saves what the player has
    scene.reset();
    EXPECT_EQ(data_folder(data_dir), before);
}

// The friend's flight paid the friend's account its coins; once its panel is up the player is
// back on their own, whose coins it shows and whose shop, settings and saves the panel's buttons
// lead to.
TEST_F(Share, AFriendsFlightsPanelIsThePlayersOwnAccount) {
    const std::string text = own_code();
    ASSERT_LT(run_until([&] { return shown(c->game_over_canv); }, 400), 400);
    frames(2);
    scene.reset();
    const auto catalogue = std::make_shared<ff_records::acc>(ff_records::default_account());
    const ff_records::acc own = *load_account(data_dir.string(), catalogue);
    options.watch_code = text;
    start_game(99);
    play_back();
    ASSERT_LT(run_until([&] { return shown(c->game_over_canv); }, 400), 400);
    frames(1);
    EXPECT_EQ(*c->account, own);
    EXPECT_EQ(c->n_coin->text(), std::to_string(own.coin));
    c->account->coin += 5;  // as the shop would take some: the player's, and saved
    c->save();
    c->finish_saves();
    EXPECT_EQ(load_account(data_dir.string(), catalogue)->coin, own.coin + 5);
}

// A friend's flight beyond the player's record is no record of the player's: the record's flag
// stays at the player's distance as the friend's hero comes to rest.
TEST_F(Share, AFriendsLongerFlightMovesNotThePlayersRecordFlag) {
    const std::string text = own_code();
    std::filesystem::remove(data_dir / "jop.jop");
    std::filesystem::remove(data_dir / "ghost.json");
    options.watch_code = text;
    start_game(99);
    const auto flag = state()["ghost"]["record_flag"];
    play_back();
    frames(10);  // at rest, before the panel
    ASSERT_FALSE(shown(c->game_over_canv));
    EXPECT_EQ(state()["ghost"]["record_flag"], flag);
    EXPECT_EQ(c->account->record, 0);
}

// The back button paused the friend's flight for a while: the flight played back pauses there too.
TEST_F(Share, AFlightPausedByTheBackButtonPlaysBackPausedAlike) {
    const std::string text = own_code({{0, "prc_canv"}, {35, "boom"}, {90, "app_back"}, {150, "app_back"}});
    ASSERT_EQ(c->last_flight->inputs.size(), 4u);
    options.watch_code = text;
    start_game(99);
    EXPECT_EQ(play_back(), original_path);
}

// The window was made smaller during the friend's flight, and larger again: the flight played back
// has the same screen in every frame, so that each press means what it meant.
TEST_F(Share, TheScreenOfAFlightPlayedBackChangesWhereTheFriendsDid) {
    const std::string text = own_code({{0, "prc_canv"}, {35, "boom"}}, [](int frame) {
        return frame >= 20 && frame < 60 ? engine::Vec2{844, 390} : engine::Vec2{1280, 720};
    });
    ASSERT_EQ(c->last_flight->screens.size(), 2u);
    options.watch_code = text;
    start_game(99);
    scene->set_screen_size({390, 844});  // the watcher's own
    EXPECT_EQ(play_back(), original_path);
    EXPECT_EQ(played_screens, flown_screens);
}

TEST_F(Share, BeatItRacesTheFriendsFlightWithThePlayersOwnAccount) {
    const std::string text = own_code();
    const std::int64_t metres = c->last_flight->metres;
    std::filesystem::remove(data_dir / "jop.jop");
    std::filesystem::remove(data_dir / "ghost.json");
    options.watch_code = text;
    start_game(99);
    play_back();
    c->beat_it();  // before the panel, whose routine would show it over the race
    EXPECT_EQ(c->watch->now, watch_session::stage::watched);
    ASSERT_LT(run_until([&] { return shown(c->game_over_canv); }, 400), 400);
    const auto friends_path = c->flight_track;

    c->beat_it();
    frames(1);  // the race's first frame places its flag
    EXPECT_FALSE(shown(c->game_over_canv));
    EXPECT_EQ(c->account->record, 0);  // the player's own, new account
    EXPECT_EQ(c->watch_banner->text(), "Beat your friend's " + std::to_string(metres) + " m");
    EXPECT_EQ(state()["ghost"]["record_flag"][0], static_cast<float>(metres) * 2 - 3);
    ASSERT_TRUE(c->best_ghost);
    EXPECT_EQ(*c->best_ghost, friends_path);
    fly(35);
    const std::int64_t flown = c->account->record;  // a first flight is a record
    EXPECT_GT(flown, 0);
    EXPECT_EQ(c->watch->beaten, flown > metres);
    EXPECT_EQ(state()["watch"]["beaten"], flown > metres);
    EXPECT_EQ(c->share_note->text(), flown > metres ? "You beat your friend's " + std::to_string(metres) + " m!"
                                                    : "Your friend's " + std::to_string(metres) + " m still stands");
    EXPECT_TRUE(shown(c->share_but));  // the race is the player's own flight

    driver.call("play_again");
    EXPECT_FALSE(c->watch);
    EXPECT_EQ(state()["watch"], nullptr);
    ASSERT_TRUE(c->best_ghost);
    EXPECT_NE(*c->best_ghost, friends_path);  // the race's record is the ghost now
}

}  // namespace
