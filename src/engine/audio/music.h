#pragma once
// Music loops from a small description: tracks of steps at a tempo. A step of a pattern is a note
// ("C4", "F#3", "Bb2"), "-" holding the note before it, "x" a hit of an unpitched sound, or "."
// silence. A pitched instrument plays each layer at its own frequency × note / 440 Hz, so an
// instrument is designed as a sound at A4. Shorter patterns repeat to the longest one's length,
// and tails running past the loop's end come round to its start, so the loop has no seam.
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/pcm.h"
#include "engine/audio/synth.h"

namespace engine::audio {

struct Step {
    enum class Kind { rest, note, hold, hit };
    Kind kind = Kind::rest;
    float freq = 0;  // Hz, for a note
};

struct Track {
    std::string instrument;  // an instrument or a sound of the sound data, by name
    float gain = 1;
    std::vector<Step> steps;
};

struct MusicDesc {
    float tempo = 120;  // beats per minute
    int steps_per_beat = 4;
    float gain = 1;
    std::vector<Track> tracks;
    float step_seconds() const { return 60.0f / (tempo * static_cast<float>(steps_per_beat)); }
};

// A note name's frequency ("A4" is 440 Hz); nullopt for anything else.
std::optional<float> note_frequency(std::string_view name);
// Steps separated by spaces; nullopt with `error` naming the first bad step.
std::optional<std::vector<Step>> parse_pattern(std::string_view pattern, std::string& error);

// The loop, with every track's instrument looked up in `voices`; a track whose instrument is
// missing stays silent (the sound data's check reports it).
Pcm render_music(const MusicDesc& music, const std::map<std::string, SoundDesc>& voices, int rate);

// The same loop made a note at a time, so that a program without threads can spread the work over
// frames. `music` and `voices` must outlive it.
class MusicRendering {
public:
    MusicRendering(const MusicDesc& music, const std::map<std::string, SoundDesc>& voices, int rate);
    // Mixes in the next note or hit; false once the loop is complete.
    bool step();
    // The loop, once step() has returned false.
    Pcm take() { return std::move(pcm_); }

private:
    const MusicDesc& music_;
    const std::map<std::string, SoundDesc>& voices_;
    Pcm pcm_;
    std::size_t steps_ = 0;  // of the longest track
    double samples_per_step_ = 0;
    std::size_t track_ = 0, step_ = 0;  // the next step to look at
    unsigned seed_ = 1;
    bool done_ = false;
};

}  // namespace engine::audio
