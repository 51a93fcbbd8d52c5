#include "game/sound/sound_state.h"

#include "game/core/ff.h"

nlohmann::ordered_json describe_sound(const ff& c) {
    // The state is read between frames: the frame that just ran is the one before the count.
    const std::uint64_t frame = c.scene().time().frame;
    const auto started = frame > 0 ? c.sound.started_in(frame - 1) : std::vector<std::string>{};
    return {{"muted", c.sound.muted()},
            {"music", c.sound.music_on()},
            {"reduced_flashes", c.prefs.reduced_flashes},
            {"playing", started}};
}
