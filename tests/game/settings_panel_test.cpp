// The settings panel on the real scene: reached from the title and the pause menu, its switches
// act at once and are kept in settings.json through a restart; a damaged file starts the game
// with the defaults and leaves the save file alone.
#include "game_fixture.h"

#include <fstream>
#include <sstream>

#include "game/save/save_file.h"
#include "game/settings/settings.h"
#include "game/settings/settings_panel.h"
#include "recording_player.h"
#include "test_helpers.h"

// The helpers look the panel, the title and the buttons up on each call instead of keeping them,
// so they still give the live objects after a test starts the game a second time. The recorder
// hears nothing until a test points player at it.
class SettingsPanel : public GameFixture {
protected:
    engine::Object& panel() const { return *c->settings_canv.get(); }
    settings_panel& behaviour() const { return *panel().get<settings_panel>(); }
    bool open() const { return panel().active(); }
    engine::Object& title() const { return *scene->find("canvas/main_menu"); }
    // The name is the operation the button calls, not the name of its object. A button with it
    // must exist on the panel, as the result is dereferenced at once.
    engine::Object& in_panel(const char* name) const { return *button_for(panel(), name); }
    void tap_switch(const char* operation) { tap(in_panel(operation)); }
    RecordingPlayer recorder;
};

TEST_F(SettingsPanel, TheTitlesButtonOpensItOverTheTitleAndTheShadeOrDoneClosesIt) {
    start_game();
    engine::Object* opener = button_for(title(), "open_settings");
    ASSERT_NE(opener, nullptr);
    tap(*opener);
    EXPECT_TRUE(open());
    EXPECT_TRUE(title().active());  // the press was the button's, not the title's
    EXPECT_EQ(behaviour().sound_caption->text(), "Sound: on");

    tap(in_panel("toggle_music"));  // a press on the panel stays on it
    EXPECT_TRUE(open());
    EXPECT_TRUE(title().active());
    EXPECT_FALSE(launcher()->boch);

    // No button lies here for tap to find, so the press is made by hand: one frame sees the
    // pointer down, then it is released.
    pointer.position = {20, 700};  // the shade, far from the panel
    pointer.down = pointer.held = true;
    frames(1);
    release();
    EXPECT_FALSE(open());
    EXPECT_TRUE(title().active());

    // Opened again by the same button, this time to be closed by done, which is found by its
    // object name under the inner panel.
    tap(*opener);
    tap(*panel().find_child("panel")->find_child("done"));
    EXPECT_FALSE(open());
    EXPECT_TRUE(title().active());
}

TEST_F(SettingsPanel, ThePauseMenusButtonOpensItDuringAFlight) {
    start_game();
    launch_at({20, 30}, {8, 3});
    frames(2);
    tap(*button_for(*c->pause.get(), "paused_canv"));
    ASSERT_TRUE(c->paus_bool);
    tap(*button_for(*c->paus_menu.get(), "open_settings"));
    EXPECT_TRUE(open());
    tap_switch("toggle_flashes");
    EXPECT_TRUE(c->prefs.reduced_flashes);
    EXPECT_TRUE(c->paus_bool);  // still paused underneath
    // Two presses of the back button peel off one layer each: the first closes the settings with
    // the pause menu still up, the second ends the pause.
    c->app_back();              // the back button leaves the settings, not the pause
    EXPECT_FALSE(open());
    EXPECT_TRUE(c->paus_bool);
    EXPECT_TRUE(c->paus_menu->active_self());
    c->app_back();
    EXPECT_FALSE(c->paus_bool);
}

TEST_F(SettingsPanel, EachSwitchActsAtOnceRedrawsItselfAndIsKeptThroughARestart) {
    // The recorder goes in before the game starts, so that the calls made from start-up on are
    // counted too.
    player = &recorder;
    start_game();
    behaviour().open_settings();
    tap_switch("toggle_sound");
    EXPECT_TRUE(c->sound.muted());
    EXPECT_EQ(recorder.stop_all, 1);
    EXPECT_EQ(behaviour().sound_icon->sprite, behaviour().sound_off);
    EXPECT_EQ(behaviour().sound_caption->text(), "Sound: off");
    tap_switch("toggle_music");
    EXPECT_EQ(recorder.music, "");
    EXPECT_EQ(behaviour().music_icon->sprite, behaviour().music_off);
    tap_switch("toggle_flashes");
    EXPECT_EQ(behaviour().flash_caption->text(), "Reduced flashes: on");
    // This switch is checked by its icon's opacity, where the others swap their sprite.
    EXPECT_EQ(behaviour().flash_icon->color.a, 255);
    EXPECT_EQ(behaviour().one_button_caption->text(), "One button: off");
    tap_switch("toggle_one_button");
    EXPECT_TRUE(c->prefs.one_button);
    EXPECT_EQ(behaviour().one_button_icon->sprite, behaviour().one_button_on);
    EXPECT_EQ(behaviour().one_button_caption->text(), "One button: on");
    EXPECT_EQ(behaviour().ghost_caption->text(), "Ghost: on");
    tap_switch("toggle_ghost");
    EXPECT_FALSE(c->prefs.ghost);
    EXPECT_EQ(behaviour().ghost_icon->sprite, behaviour().ghost_off);
    EXPECT_EQ(behaviour().ghost_caption->text(), "Ghost: off");

    // Built from the defaults with just the five pressed switches turned over, so the comparisons
    // below also show that no other setting moved.
    settings expected;
    expected.sound = expected.music = false;
    expected.reduced_flashes = true;
    expected.one_button = true;
    expected.ghost = false;
    c->finish_saves();  // the save's thread writes them
    EXPECT_EQ(load_settings(data_dir.string()), expected);

    // Emptied so that what it holds below comes from the second start alone: the empty music name
    // then means that the restart played none.
    recorder = {};
    start_game();  // the app starts again
    EXPECT_EQ(c->prefs, expected);
    EXPECT_TRUE(c->sound.muted());
    EXPECT_FALSE(c->sound.music_on());
    EXPECT_EQ(recorder.music, "");
    behaviour().open_settings();
    EXPECT_EQ(behaviour().sound_icon->sprite, behaviour().sound_off);
    EXPECT_EQ(behaviour().music_caption->text(), "Music: off");
    // Both kept settings are seen at work: the flash stops at opacity 76 because reduced flashes
    // is on, and no sound is recorded because sound is off.
    c->zasvet(20);
    EXPECT_EQ(c->wt->color.a, 76);
    EXPECT_TRUE(recorder.played.empty());
}

TEST_F(SettingsPanel, ADamagedSettingsFileGivesTheDefaultsAndLeavesTheSaveFileAlone) {
    start_game();
    c->account->coin = 4321;
    c->save();
    // Ending the game first puts the save handed over by save() on the disk, and leaves no running
    // game that could write while the test changes the folder.
    scene.reset();
    const std::string save_before = read_file(data_dir / "jop.jop");
    ASSERT_FALSE(save_before.empty());
    // The text breaks off inside the word false. The temporary stream closes at the end of the
    // statement, so the whole fragment is on the disk before the game starts.
    std::ofstream(data_dir / "settings.json") << "{\"sound\": fals";

    start_game();
    EXPECT_EQ(c->prefs, settings{});
    EXPECT_FALSE(c->sound.muted());
    EXPECT_TRUE(std::filesystem::exists(data_dir / "settings.json.bad"));
    EXPECT_EQ(load_settings(data_dir.string()), settings{});
    EXPECT_EQ(c->account->coin, 4321);
    EXPECT_EQ(read_file(data_dir / "jop.jop"), save_before);
}
