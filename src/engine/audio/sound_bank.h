#pragma once
// Everything the sound data describes, rendered once into samples: sounds and music loops by name.
#include <map>
#include <string>

#include "engine/audio/pcm.h"
#include "engine/audio/sound_data.h"

namespace engine::audio {

struct RenderedSounds {
    std::map<std::string, Pcm> sounds;
    std::map<std::string, Pcm> music;
};

RenderedSounds render_all(const SoundData& data);

}  // namespace engine::audio
