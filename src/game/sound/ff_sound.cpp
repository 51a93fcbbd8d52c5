// The controller's sound operations.
#include "game/core/ff.h"

void ff::apply_settings() {
    sound.set_sound_on(prefs.sound);
    sound.set_music_on(prefs.music);
}
