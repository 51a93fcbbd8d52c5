#include "engine/audio/sound_bank.h"

namespace engine::audio {

RenderedSounds render_all(const SoundData& data) {
    RenderedSounds out;
    for (const auto& [name, sound] : data.sounds) out.sounds[name] = render_sound(sound, data.rate);
    // Music may play instruments and sounds alike; an instrument of the same name wins.
    std::map<std::string, SoundDesc> voices = data.instruments;
    voices.insert(data.sounds.begin(), data.sounds.end());
    for (const auto& [name, music] : data.music) out.music[name] = render_music(music, voices, data.rate);
    return out;
}

}  // namespace engine::audio
