/*
 * Turns note names and patterns into steps, and steps into one looped sample buffer. The
 * constructor sizes the buffer from the longest track; each step() call then resumes at track_ and
 * step_, mixes in one note or hit and returns, passing over rests and holds. When the tracks run
 * out it limits the peak and reports the end, after which take() moves the buffer out.
 * render_music() does the same in one go.
 */
#include "engine/audio/music.h"

#include <algorithm>
#include <cmath>

namespace engine::audio {
namespace {

// Semitones above C of a note letter.
std::optional<int> letter_semitone(char c) {
    switch (c) {
        case 'C': return 0;
        case 'D': return 2;
        case 'E': return 4;
        case 'F': return 5;
        case 'G': return 7;
        case 'A': return 9;
        case 'B': return 11;
        default: return std::nullopt;
    }
}

// A pitched instrument's layers moved from A4 to the note's frequency, for `length` seconds.
SoundDesc at_note(const SoundDesc& instrument, float freq, float length) {
    SoundDesc note = instrument;
    note.length = length;
    // Both freq and freq_end scale by this, so the interval between them stays: for A5, 880 Hz, it
    // is 2.
    const float ratio = freq / 440.0f;
    for (Layer& l : note.layers) {
        l.freq *= ratio;
        l.freq_end *= ratio;
    }
    return note;
}

// Adds `sound` at sample `at` of the loop, wrapping what runs past the end round to its start.
void mix_wrapped(const SoundDesc& sound, int rate, unsigned seed, std::vector<float>& loop, std::size_t at,
                 float gain) {
    const std::vector<float> part = render_samples(sound, rate, seed, gain);
    // The modulo needs a loop that is not empty; done_ keeps step() from coming here with none. A
    // sound longer than the loop wraps more than once.
    for (std::size_t i = 0; i < part.size(); ++i) loop[(at + i) % loop.size()] += part[i];
}

}  // namespace

std::optional<float> note_frequency(std::string_view name) {
    if (name.size() < 2 || name.size() > 4) return std::nullopt;
    const auto base = letter_semitone(name[0]);
    if (!base) return std::nullopt;
    int semitone = *base;
    std::size_t i = 1;
    // An accidental moves the note by a semitone and may cross the octave: Cb4 comes to 59, the
    // same as B3.
    if (name[i] == '#') semitone += 1, ++i;
    else if (name[i] == 'b') semitone -= 1, ++i;
    if (i >= name.size()) return std::nullopt;
    int octave = 0;
    bool negative = false;
    if (name[i] == '-') negative = true, ++i;
    if (i + 1 != name.size() || name[i] < '0' || name[i] > '9') return std::nullopt;
    octave = (name[i] - '0') * (negative ? -1 : 1);
    // A4 gives 12 * 5 + 9 = 69 and so 440 Hz; twelve semitones up double that.
    const int midi = 12 * (octave + 1) + semitone;
    return 440.0f * std::exp2(static_cast<float>(midi - 69) / 12.0f);
}

std::optional<std::vector<Step>> parse_pattern(std::string_view pattern, std::string& error) {
    std::vector<Step> steps;
    std::size_t i = 0;
    while (i < pattern.size()) {
        // Bars and spaces only separate, so "C4 - | ." is three steps.
        if (pattern[i] == ' ' || pattern[i] == '|') {
            ++i;
            continue;
        }
        const std::size_t end = std::min(pattern.find_first_of(" |", i), pattern.size());
        const std::string_view token = pattern.substr(i, end - i);
        i = end;
        if (token == ".") steps.push_back({Step::Kind::rest, 0});
        else if (token == "-") steps.push_back({Step::Kind::hold, 0});
        else if (token == "x") steps.push_back({Step::Kind::hit, 0});
        else if (auto f = note_frequency(token)) steps.push_back({Step::Kind::note, *f});
        else {
            error = "step " + std::to_string(steps.size() + 1) + " \"" + std::string(token) +
                    "\" is not a note (C4, F#3, Bb2), \"-\", \"x\" or \".\"";
            return std::nullopt;
        }
    }
    return steps;
}

Pcm render_music(const MusicDesc& music, const std::map<std::string, SoundDesc>& voices, int rate) {
    MusicRendering rendering(music, voices, rate);
    while (rendering.step()) {}
    return rendering.take();
}

MusicRendering::MusicRendering(const MusicDesc& music, const std::map<std::string, SoundDesc>& voices, int rate)
    : music_(music), voices_(voices) {
    pcm_.rate = rate;
    for (const Track& t : music.tracks) steps_ = std::max(steps_, t.steps.size());
    samples_per_step_ = static_cast<double>(music.step_seconds()) * rate;
    const auto total = static_cast<std::size_t>(std::llround(samples_per_step_ * static_cast<double>(steps_)));
    done_ = total == 0;
    if (!done_) pcm_.samples.assign(total, 0.0f);
}

bool MusicRendering::step() {
    if (done_) return false;
    const float step = music_.step_seconds();
    for (; track_ < music_.tracks.size(); ++track_, step_ = 0) {
        const Track& track = music_.tracks[track_];
        auto voice = voices_.find(track.instrument);
        if (voice == voices_.end() || track.steps.empty()) continue;
        while (step_ < steps_) {
            // Moved on before mixing, so the call after a return starts with the following step.
            const std::size_t s = step_++;
            const Step& here = track.steps[s % track.steps.size()];
            // Rounded from the loop's start each time so that fractions do not add up: at 5512.5
            // samples a step, steps 1 and 2 begin at 5513 and 11025.
            const auto at = static_cast<std::size_t>(std::llround(samples_per_step_ * static_cast<double>(s)));
            if (here.kind == Step::Kind::hit) {
                mix_wrapped(voice->second, pcm_.rate, seed_++, pcm_.samples, at, track.gain * music_.gain);
                return true;
            }
            if (here.kind == Step::Kind::note) {
                // Holds are followed across the pattern's repeat but not past the loop's end. "C4
                // - - ." at 0.125 s a step counts 3, so the note lasts 0.375 s.
                std::size_t held = 1;
                while (held < track.steps.size() && s + held < steps_ &&
                       track.steps[(s + held) % track.steps.size()].kind == Step::Kind::hold)
                    ++held;
                mix_wrapped(at_note(voice->second, here.freq, step * static_cast<float>(held)), pcm_.rate, seed_++,
                            pcm_.samples, at, track.gain * music_.gain);
                return true;
            }
        }
    }
    // Reached once, when all tracks are mixed; done_ keeps later calls from limiting again.
    limit_peak(pcm_.samples);
    done_ = true;
    return false;
}

}  // namespace engine::audio
