#pragma once
// Everything the sound data describes, rendered once into samples: sounds and music loops by name.
#include <map>
#include <optional>
#include <string>
#include <utility>

#include "engine/audio/music.h"
#include "engine/audio/pcm.h"
#include "engine/audio/sound_data.h"

namespace engine::audio {

struct RenderedSounds {
    std::map<std::string, Pcm> sounds;
    std::map<std::string, Pcm> music;
    bool empty() const { return sounds.empty() && music.empty(); }
};

RenderedSounds render_all(const SoundData& data);

// The same samples made a piece at a time (a sound, or a note of a loop), so that a program
// without threads can spread the work over frames instead of stopping in one.
class SoundRendering {
public:
    explicit SoundRendering(SoundData data);
    SoundRendering(const SoundRendering&) = delete;
    SoundRendering& operator=(const SoundRendering&) = delete;

    // Makes the next piece; false once none is left.
    bool step();
    // What is made and not taken yet.
    RenderedSounds take() { return std::exchange(out_, {}); }

private:
    const SoundData data_;
    const std::map<std::string, SoundDesc> voices_;
    RenderedSounds out_;
    std::map<std::string, SoundDesc>::const_iterator next_sound_;
    std::map<std::string, MusicDesc>::const_iterator next_loop_;
    std::optional<MusicRendering> loop_;  // of next_loop_, under way
};

}  // namespace engine::audio
