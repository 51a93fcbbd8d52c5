#pragma once
// What plays the rendered sounds: the window's mixer, or nothing at all. Sounds play on voices of
// their own; one music loop plays apart from them.
#include <memory>
#include <string>

#include "engine/audio/sound_bank.h"

namespace engine::audio {

class SoundPlayer {
public:
    // Rendered sounds in the player's own form, ready to be taken.
    struct Prepared {
        virtual ~Prepared() = default;
    };

    virtual ~SoundPlayer() = default;
    // Whether anything it plays reaches a speaker: not for a silent player, nor one that finds no
    // device. Nothing need be rendered for a player that is not heard. The first call may look
    // for the device, which can take a tenth of a second: it may be made on another thread while
    // this one plays (what it plays before then is not heard), but not on two at once.
    virtual bool heard() = 0;
    // Whether the player is not heard yet but may be later: a web page is kept silent until the
    // player first touches it. heard() is not asked meanwhile.
    virtual bool waiting() const { return false; }
    // Turns rendered sounds into the player's form (for a mixer, the device's own samples: the
    // slow part of loading). Any thread may call it once heard() has said true.
    virtual std::unique_ptr<Prepared> prepare(const RenderedSounds& rendered) const = 0;
    // Takes prepared sounds and loops beside those taken before (one of the same name is
    // replaced): they may come all at once or a few at a time.
    virtual void load(std::unique_ptr<Prepared> prepared) = 0;
    void load(const RenderedSounds& rendered) { load(prepare(rendered)); }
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
