// The game's sounds on the real scene: each event starts its sound in its own frame (as the state
// object reports it), bounces by their force, the switches and the holds.
#include "game_fixture.h"

#include <algorithm>
#include <chrono>
#include <functional>
#include <thread>

#include "engine/audio/sound_bank.h"
#include "engine/audio/sound_data.h"
#include "game/core/ff_state.h"
#include "game/core/scene_check.h"
#include "game/launcher/w1_2.h"
#include "game/sound/sound_names.h"
#include "recording_player.h"

namespace {

// An empty list and a missing name both give false, so a check that a sound is absent also holds
// in a frame that started nothing.
bool has(const std::vector<std::string>& names, std::string_view name) {
    return std::find(names.begin(), names.end(), name) != names.end();
}

}  // namespace

class Sound : public GameFixture {
protected:
    // What the state object says the frame that just ran started.
    std::vector<std::string> playing() const {
        nlohmann::ordered_json state;
        describe_controller(*c, state);
        return state["sound"]["playing"].get<std::vector<std::string>>();
    }
    nlohmann::ordered_json sound_state() const {
        nlohmann::ordered_json state;
        describe_controller(*c, state);
        return state["sound"];
    }
    engine::Object& button(const engine::ObjRef& panel, std::string_view operation) {
        engine::Object* b = button_for(*panel.get(), operation);
        EXPECT_NE(b, nullptr) << operation;
        return *b;
    }
    // Runs frames until the flight starts; the names the frame of the launch started.
    std::vector<std::string> until_launch() {
        EXPECT_LT(run_until([&] { return c->game; }, 600), 600);
        return playing();
    }
    // Fires the cannon from the title; its launch sound is named in the state whatever plays it.
    void launch_the_cannon() {
        tap(button(c->panel_pricel, "aim"));
        tap(button(c->panel_pricel, "boom"));
        EXPECT_TRUE(has(until_launch(), sfx::cannon_boom));
    }
    // Runs frames, a few milliseconds apart, until the player has sounds (at most 4000).
    void until_sounds_come() {
        const auto loaded = [&] {
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
            return recorder.sounds_loaded > 0;
        };
        EXPECT_LT(run_until(loaded, 4000), 4000);
    }
    RecordingPlayer recorder;
};

// Each case equips its starter in the save, starts a new game, makes the launcher's gesture and
// looks at two frames: the launch, which must have the sound, and the one after it, which must
// not.
TEST_F(Sound, EachLauncherLaunchesWithItsOwnSoundInTheFrameOfTheLaunch) {
    struct Case {
        int starter;
        std::string_view sound;
        std::function<void()> launch;
    };
    // Starters 0 and 2 share a sound but not a gesture: 0 is tapped twice, while 2 is aimed by a
    // tap and then fired by a press held over one frame.
    const Case cases[] = {
        {0, sfx::cannon_boom,
         [this] {
             tap(button(c->panel_pricel, "aim"));
             tap(button(c->panel_pricel, "boom"));
         }},
        {2, sfx::cannon_boom,
         [this] {
             tap(button(c->panel_pricel, "aim"));
             // The release is only set here and no frame is run for it. The frame that handles it
             // is left to until_launch, which would otherwise read the sounds of a later one.
             pointer.down = pointer.held = true;  // the fire button's own press and release
             pointer.position = screen_centre(button(c->panel_pricel, "boom"));
             frames(1);
             pointer.up = true;
             pointer.held = false;
         }},
        {1, sfx::slingshot_snap,
         [this] {
             // As with the cannon's fire button, the release stays pending for until_launch to
             // run.
             press(launcher()->object().find_in_children<w1_2>()->object().position().xy());
             drag({-5, -2});
             pointer.up = true;
             pointer.held = false;
         }},
        {4, sfx::barrel_blast,
         [this] {
             // The press only lights the fuse, heard at once; the blast comes with the launch some
             // frames later.
             press(launcher()->gun_rot->position().xy());
             EXPECT_TRUE(has(playing(), sfx::fuse_hiss));
             release();
         }},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.starter);
        // The starter is read from the save, so this has to come before start_game.
        equip_starter_in_save(k.starter);
        start_game();
        frames(1);
        k.launch();
        const auto started = until_launch();
        EXPECT_TRUE(has(started, k.sound)) << started.size();
        frames(1);
        EXPECT_FALSE(has(playing(), k.sound));  // once, in that frame only
    }
}

TEST_F(Sound, TheFuseHissesUntilTheBarrelGoesOff) {
    player = &recorder;
    equip_starter_in_save(4);
    start_game();
    frames(1);
    press(launcher()->gun_rot->position().xy());
    release();
    ASSERT_FALSE(recorder.played.empty());
    // A copy, because the recorder's list grows again with the blast and a reference into it might
    // not last.
    const RecordingPlayer::Played hiss = recorder.played.back();
    EXPECT_EQ(hiss.name, sfx::fuse_hiss);
    EXPECT_TRUE(hiss.loop);
    press(launcher()->gun_rot->position().xy());  // a second press starts no second hiss
    release();
    EXPECT_EQ(
        std::count_if(recorder.played.begin(), recorder.played.end(), [](auto& p) { return p.name == sfx::fuse_hiss; }),
        1);
    EXPECT_TRUE(recorder.stopped.empty());
    until_launch();
    // Comparing the whole list proves two things: the loop was stopped by its own voice, and
    // nothing else was stopped.
    EXPECT_EQ(recorder.stopped, std::vector<int>{hiss.voice});
    EXPECT_TRUE(has(playing(), sfx::barrel_blast));
}

TEST_F(Sound, ScreenEffectsRecordAndTheGameOverPanelStartTheirSoundsInTheirFrames) {
    struct Case {
        const char* name;
        std::function<void()> event;
        std::string_view sound;
    };
    // Every event runs in a new flight two frames old, and its sound is looked for after exactly
    // one more frame.
    const Case cases[] = {
        {"flash", [this] { c->zasvet(30); }, sfx::flash},
        {"freeze", [this] { c->slow_motion(15); }, sfx::freeze},
        {"a button", [this] { button(c->pause, "paused_canv").get<engine::Button>()->press(); }, sfx::button},
        {"a new record",
         [this] {
             // The camera is moved on to x 300 first so that the flight ends with a record; the
             // last part of the test sets the record to 100000 to get the opposite.
             place_camera({300, 0, -200});
             c->game_over_show();
         },
         sfx::new_record},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        start_game();
        launch_at({20, 30}, {8, 3});
        frames(2);
        k.event();
        frames(1);
        EXPECT_TRUE(has(playing(), k.sound));
    }

    // The game-over panel, 3 seconds after the rest, with its own sound and the menus' music back.
    player = &recorder;
    // A new game is needed for the recorder to be used, since the loop above ran without it.
    start_game();
    launch_at({20, 30}, {8, 3});
    frames(2);
    EXPECT_EQ(recorder.music, tune::flight);
    c->account->record = 100000;
    c->game_over_show();
    frames(1);
    EXPECT_FALSE(has(playing(), sfx::new_record));
    // At 60 frames a second the 3 seconds are about 180 frames, so 400 leaves ample room, and
    // stopping on the frame the panel appears keeps its sound readable.
    ASSERT_LT(run_until([&] { return c->game_over_canv->active_self(); }, 400), 400);
    EXPECT_TRUE(has(playing(), sfx::game_over));
    EXPECT_EQ(recorder.music, tune::menu);
}

TEST_F(Sound, HarderLandingsBounceLouderAndASoftOneIsSilent) {
    player = &recorder;
    use_rule_tuning();
    struct Case {
        float height;  // of the hero's centre; it stands on the ground at -3.5
        float fall_speed;
        bool heard;
    };
    // Holds only the heard landings, in order of rising fall speed.
    std::vector<float> volumes;
    for (const Case k : {Case{2, 8, true}, Case{2, 20, true}, Case{2, 60, true}, Case{-3.4f, 0.5f, false}}) {
        SCOPED_TRACE(k.fall_speed);
        // Without this, volume_of_last could answer with the bounce of the case before.
        recorder.played.clear();
        start_game();
        launch_at({20, k.height}, {0, -k.fall_speed});
        frames(1);
        // One frame has already passed since the launch, so the speed is set anew and the hero
        // updated by hand, to have it run with exactly this value before the next frame.
        field()->ggrg->set_velocity({0, -k.fall_speed});  // the speed the frame before the landing
        hero()->update();
        bool landed = false;
        // From height 2 to -3.5 is 5.5 units, at speed 8 about 0.7 s or 41 frames. The soft case
        // falls 0.1 units and then uses up all 120 frames in silence.
        for (int i = 0; i < 120 && !landed; ++i) {
            frames(1);
            landed = has(playing(), sfx::bounce);
        }
        EXPECT_EQ(landed, k.heard);
        EXPECT_LT(hero_object()->position().y, -3.4f);  // on the ground, heard or not
        if (k.heard) volumes.push_back(recorder.volume_of_last(std::string(sfx::bounce)));
    }
    ASSERT_EQ(volumes.size(), 3u);
    EXPECT_LT(volumes[0], volumes[1]);
    EXPECT_LT(volumes[1], volumes[2]);
    // The speed of 60 reaches full volume, exactly 1.
    EXPECT_EQ(volumes[2], 1.0f);
}

TEST_F(Sound, AWindowsFirstFramesDoNotWaitForTheSoundsAndTheTitlesMusicStartsWhenTheyCome) {
    player = &recorder;
    options.sounds_after_first_frame = true;
    start_game();  // the first frame has run
    EXPECT_EQ(recorder.prepared, 0);
    EXPECT_EQ(recorder.music, "");
    until_sounds_come();              // the frames go on meanwhile
    EXPECT_EQ(recorder.prepared, 1);  // made once, off the frames' thread, all together
    EXPECT_EQ(recorder.sounds_loaded, sfx::all.size());
    EXPECT_EQ(recorder.music, tune::menu);
}

// A page before its first touch: the player waits, so nothing is asked of it or made, the state
// names what starts as ever, and the sounds come once it stops waiting.
TEST_F(Sound, NothingIsMadeWhileThePlayerWaitsAndTheSoundsComeOnceItStops) {
    recorder.waits = true;
    player = &recorder;
    options.sounds_after_first_frame = true;
    start_game();
    frames(30);
    launch_the_cannon();
    EXPECT_EQ(recorder.asked, 0);
    EXPECT_EQ(recorder.prepared, 0);
    EXPECT_EQ(recorder.music, "");
    recorder.waits = false;
    until_sounds_come();
    EXPECT_EQ(recorder.sounds_loaded, sfx::all.size());
}

// Headless, muted or without a device: the state says what starts as ever, and nothing is made.
TEST_F(Sound, NothingIsRenderedForAPlayerNobodyHearsAndTheStateStillNamesWhatStarts) {
    for (const bool later : {false, true}) {
        SCOPED_TRACE(later);
        recorder = {};
        recorder.audible = false;
        player = &recorder;
        options.sounds_after_first_frame = later;
        start_game();
        frames(3);
        launch_the_cannon();
        EXPECT_EQ(recorder.prepared, 0);
        EXPECT_EQ(recorder.sounds_loaded, 0u);
        EXPECT_GE(recorder.volume_of_last(std::string(sfx::cannon_boom)), 0.0f);  // asked all the same
    }
}

TEST(SoundRendering, MadeAPieceAtATimeTheGamesSoundsAreTheVerySamplesOfAllAtOnce) {
    std::vector<std::string> problems;
    const engine::audio::SoundData data =
        engine::audio::load_sound_data(std::string(FLIGHT_ASSET_DIR) + "/sounds.json", problems).value();
    ASSERT_TRUE(problems.empty()) << problems.front();
    ASSERT_FALSE(data.music.empty());
    const engine::audio::RenderedSounds whole = engine::audio::render_all(data);

    // A piece a call, taken as they come.
    engine::audio::SoundRendering pieces(data);
    engine::audio::RenderedSounds made;
    std::size_t calls = 0, takes = 0;
    for (bool more = true; more;) {
        more = pieces.step();
        ++calls;
        engine::audio::RenderedSounds some = pieces.take();
        takes += !some.empty();
        made.sounds.merge(some.sounds);
        made.music.merge(some.music);
    }
    EXPECT_GT(calls, data.sounds.size() + 10 * data.music.size());  // the loops too came a note at a time
    EXPECT_EQ(takes, data.sounds.size() + data.music.size());       // each piece as it was done
    ASSERT_EQ(made.sounds.size(), whole.sounds.size());
    ASSERT_EQ(made.music.size(), whole.music.size());
    for (const auto& [name, pcm] : whole.sounds) EXPECT_EQ(made.sounds.at(name).samples, pcm.samples) << name;
    for (const auto& [name, pcm] : whole.music) {
        EXPECT_EQ(made.music.at(name).rate, pcm.rate) << name;
        EXPECT_EQ(made.music.at(name).samples, pcm.samples) << name;
    }
}

TEST_F(Sound, TurningSoundOffSilencesEverythingAtOnceAndMusicOffStopsTheLoop) {
    player = &recorder;
    equip_starter_in_save(4);
    start_game();
    EXPECT_EQ(recorder.sounds_loaded, sfx::all.size());
    EXPECT_EQ(recorder.music_loaded, tune::all.size());
    EXPECT_EQ(recorder.music, tune::menu);
    press(launcher()->gun_rot->position().xy());  // the fuse hisses
    release();

    c->prefs.sound = false;
    // A changed preference takes effect on the sound through this call, not by the assignment.
    c->apply_settings();
    EXPECT_EQ(recorder.stop_all, 1);  // the hiss and everything else, in this very call
    EXPECT_TRUE(sound_state()["muted"].get<bool>());
    // The flash and the freeze below must not reach the player at all, rather than be played at no
    // volume.
    const std::size_t before = recorder.played.size();
    c->zasvet(10);
    c->slow_motion(2);
    frames(1);
    EXPECT_TRUE(playing().empty());
    EXPECT_EQ(recorder.played.size(), before);
    EXPECT_EQ(recorder.music, tune::menu);  // music is its own switch

    c->prefs.music = false;
    c->apply_settings();
    EXPECT_EQ(recorder.music, "");
    EXPECT_FALSE(sound_state()["music"].get<bool>());

    // Turning both back on restarts the tune by itself, while a sound needs a new event.
    c->prefs.sound = c->prefs.music = true;
    c->apply_settings();
    EXPECT_EQ(recorder.music, tune::menu);
    c->zasvet(10);
    frames(1);
    EXPECT_TRUE(has(playing(), sfx::flash));
}

TEST_F(Sound, ThePauseAnAdvertAndTheBackgroundHoldTheSoundUntilTheLastOneEnds) {
    player = &recorder;
    start_game();
    launch_at({20, 30}, {8, 3});
    frames(2);

    c->paused_canv();
    EXPECT_TRUE(recorder.sounds_paused);
    EXPECT_TRUE(recorder.music_paused);
    // The pause menu's buttons still click.
    button(c->paus_menu, "paused_canv").get<engine::Button>()->press();
    frames(1);
    EXPECT_TRUE(has(playing(), sfx::button));
    EXPECT_FALSE(recorder.sounds_paused);

    c->app_background();
    // Two holds now overlap. The background ends first and the advert second, so a single on/off
    // flag instead of separate holds would let the music back too early.
    c->sound.hold(sound_hold::advert, true);
    EXPECT_TRUE(recorder.sounds_paused);
    c->zasvet(5);
    frames(1);
    EXPECT_TRUE(playing().empty());  // nothing new starts behind an advert or in the background
    c->app_foreground();
    EXPECT_TRUE(recorder.music_paused);  // the advert still holds it
    c->sound.hold(sound_hold::advert, false);
    EXPECT_FALSE(recorder.sounds_paused);
    EXPECT_FALSE(recorder.music_paused);
    EXPECT_EQ(recorder.music, tune::flight);
}

TEST_F(Sound, ReducedFlashesCapTheWhiteAtThirtyPercentAndKeepItsCountdown) {
    // Gives the alpha and the countdown at the moment of the flash and after each of 105 frames,
    // enough for a flash of 100 to fade out fully.
    auto flash = [&](bool reduced) {
        start_game();
        // Set after start_game, on the new game's preferences, and before the flash that reads it.
        c->prefs.reduced_flashes = reduced;
        c->zasvet(100);
        std::vector<std::pair<int, float>> seen{{c->wt->color.a, c->zasvet_time}};
        for (int i = 0; i < 105; ++i) {
            frames(1);
            seen.emplace_back(c->wt->color.a, c->zasvet_time);
        }
        return seen;
    };
    const auto full = flash(false);
    const auto reduced = flash(true);
    ASSERT_EQ(full.size(), reduced.size());
    EXPECT_EQ(full.front().first, 255);
    for (std::size_t i = 0; i < full.size(); ++i) {
        EXPECT_EQ(reduced[i].second, full[i].second) << i;              // the same countdown
        // The alpha is capped, not scaled: 30 % of 255 is 76.5, cut to 76, so a full 200 becomes
        // 76 while a full 40 stays 40.
        EXPECT_EQ(reduced[i].first, std::min(full[i].first, 76)) << i;  // at most 30 % of 255
    }
    EXPECT_EQ(reduced.back().first, 0);
    // Holds because the reduced run was the last to start a game.
    EXPECT_TRUE(sound_state()["reduced_flashes"].get<bool>());
}

TEST_F(Sound, TheStartUpCheckNamesEverySoundTheDataLacks) {
    start_game();
    const auto whole = scene_problems(*c);
    // Only problems that mention a sound count here.
    EXPECT_TRUE(std::none_of(whole.begin(), whole.end(),
                             [](const std::string& p) { return p.find("sound") != std::string::npos; }));
    // Attaches a set with one sound and one tune and no player, so every other name the game uses
    // is now lacking.
    c->sound.attach(scene.get(), nullptr, {"coin"}, {"menu"});
    const auto problems = scene_problems(*c);
    for (const char* missing : {"no sound \"bounce\"", "no sound \"cannon_boom\"", "no music \"flight\""})
        EXPECT_TRUE(std::any_of(problems.begin(), problems.end(), [&](const std::string& p) {
            return p.find(missing) != std::string::npos;
        })) << missing;
    // A sound the data lacks is reported once and never started.
    engine::clear_log();
    // Played twice, so that the single log line counted below shows the repeat was kept quiet.
    c->sound.play(sfx::bounce);
    c->sound.play(sfx::bounce);
    frames(1);
    EXPECT_TRUE(playing().empty());
    const auto log = engine::log_lines();
    EXPECT_EQ(
        std::count_if(log.begin(), log.end(),
                      [](const engine::LogLine& l) { return l.text.find("no sound \"bounce\"") != std::string::npos; }),
        1);
}

TEST(SoundAssets, TheGamesSoundDataReadsWithoutProblems) {
    std::vector<std::string> problems;
    const auto data = engine::audio::load_sound_data(std::string(FLIGHT_ASSET_DIR) + "/sounds.json", problems).value();
    EXPECT_TRUE(problems.empty()) << problems.front();
    for (std::string_view name : sfx::all) EXPECT_TRUE(data.sounds.contains(std::string(name))) << name;
    for (std::string_view name : tune::all) EXPECT_TRUE(data.music.contains(std::string(name))) << name;
}
