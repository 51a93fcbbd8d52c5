// What the sound expects of the sound data: every sound and music loop the game plays by name.
#include "game/core/ff.h"
#include "game/core/scene_check.h"
#include "game/sound/sound_names.h"

void sound_problems(const ff& c, std::vector<std::string>& out) {
    for (std::string_view name : sfx::all)
        need(out, c.sound.has_sound(name), "the sound data has no sound \"" + std::string(name) + "\"");
    for (std::string_view name : tune::all)
        need(out, c.sound.has_music(name), "the sound data has no music \"" + std::string(name) + "\"");
}
