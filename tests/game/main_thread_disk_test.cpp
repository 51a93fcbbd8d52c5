// Frames of a flight never wait for the disk: what a hint learnt or a switch of the settings
// changes is written by the save file's thread, durably, and read by the next start.
//
// This test executable's own fsync stands in front of the C library's, so that the calls of the
// game's code (linked in statically) are counted by the thread that makes them.
#include <dlfcn.h>
#include <unistd.h>

#include <atomic>
#include <thread>

#include "game/settings/settings.h"
#include "game/settings/settings_panel.h"
#include "game_fixture.h"

namespace {

std::atomic<bool> watching{false};
std::thread::id watched;
std::atomic<int> syncs_on_watched{0}, syncs_elsewhere{0};

}  // namespace

extern "C" int fsync(int fd) {
    if (watching) (std::this_thread::get_id() == watched ? syncs_on_watched : syncs_elsewhere) += 1;
    static const auto real = reinterpret_cast<int (*)(int)>(::dlsym(RTLD_NEXT, "fsync"));
    return real(fd);
}

namespace {

class MainThreadDisk : public GameFixture {
protected:
    void watch_this_thread() {
        watched = std::this_thread::get_id();
        syncs_on_watched = syncs_elsewhere = 0;
        watching = true;
    }
    void TearDown() override {
        watching = false;
        GameFixture::TearDown();
    }
};

TEST_F(MainThreadDisk, HintsAndSwitchesInAFlightAreWrittenByTheSaveThread) {
    start_game();
    sky_without_obstacles();
    c->finish_saves();
    watch_this_thread();
    launch_at({20, 30}, {8, 3});
    frames(2);  // the launcher's hint is done
    c->puff();  // a shot: the shooting hint is done
    frames(1);
    c->paused_canv();
    settings_panel& panel = *scene->each<settings_panel>().front();
    panel.open_settings();
    panel.toggle(&settings::ghost);
    frames(1);
    EXPECT_EQ(syncs_on_watched, 0);

    c->finish_saves();
    EXPECT_GT(syncs_elsewhere, 0);
    EXPECT_EQ(syncs_on_watched, 0);
    const settings kept = load_settings(data_dir.string());
    EXPECT_FALSE(kept.ghost);
    EXPECT_EQ(kept.hints_done, (std::vector<std::string>{"aim_fire", "tap_to_shoot"}));
    start_game();
    EXPECT_EQ(c->prefs, kept);
}

}  // namespace
