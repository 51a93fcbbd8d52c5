#pragma once
// What plays the rendered sounds: the window's mixer, or nothing at all. Sounds play on voices of
// their own; one music loop plays apart from them.
#include <string>

#include "engine/audio/sound_bank.h"

namespace engine::audio {

class SoundPlayer {
public:
    virtual ~SoundPlayer() = default;
    // Takes sounds and loops rendered at start-up, beside those taken before (one of the same
    // name is replaced): they may come all at once or a few at a time.
    virtual void load(const RenderedSounds& rendered) = 0;
    // Starts a sound at `volume` 0..1, looping until stopped if asked; the voice, or -1 when it
    // cannot play (unknown name, no free voice).
    virtual int play(const std::string& name, float volume, bool loop) = 0;
    virtual void stop(int voice) = 0;
    virtual void stop_sounds() = 0;              // every sound, not the music
    virtual void pause_sounds(bool paused) = 0;  // the sounds playing now; new ones still start
    // Loops the named music from its start, unless it is the one playing already; a name it
    // does not have (the empty one too) stops the music.
    virtual void play_music(const std::string& name) = 0;
    virtual void pause_music(bool paused) = 0;
};

}  // namespace engine::audio
