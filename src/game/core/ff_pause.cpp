// Pause, switching the flight off, quitting, and the platform's back, close and background events.
#include "game/core/ff.h"
#include "game/core/view_helpers.h"

void ff::paused_canv() {
    if (!paus_bool) {
        paus_bool = true;
        scene().set_time_scale(0);
    } else {
        paus_bool = false;
        scene().set_time_scale(1);
        game = true;
    }
    show(paus_menu, paus_bool);
    sound.hold(sound_hold::pause, paus_bool);
}

void ff::game_off() { game = false; }

void ff::quite() {
    // Whatever was earned since the last save (coins picked up, a paid reward) is kept.
    save();
    finish_saves();
    scene().request_quit();
}

void ff::app_back() {
    // The back button closes the settings panel first, over whatever screen it lies; then it leaves
    // the shop (its backdrop is shown while it is open); then it opens or closes the pause menu
    // during a flight; elsewhere it does nothing.
    if (settings_canv && settings_canv->active_self()) return show(settings_canv, false);
    if (fon && fon->active_self()) exit_shop_canv();
    else if (spam || paus_bool) paused_canv();
}

void ff::app_close() {
    save();
    finish_saves();
}

// A phone may end a process in the background without a word, so the save must be on the disk.
void ff::app_background() {
    save();
    finish_saves();
    sound.hold(sound_hold::background, true);
}

void ff::app_foreground() { sound.hold(sound_hold::background, false); }
