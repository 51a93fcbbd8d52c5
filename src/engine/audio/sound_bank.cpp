#include "engine/audio/sound_bank.h"

#include <future>
#include <vector>

#include "engine/base/platform.h"

namespace engine::audio {
namespace {

// What music may play: instruments and sounds alike; an instrument of the same name wins.
std::map<std::string, SoundDesc> voices_of(const SoundData& data) {
    std::map<std::string, SoundDesc> voices = data.instruments;
    voices.insert(data.sounds.begin(), data.sounds.end());
    return voices;
}

}  // namespace

RenderedSounds render_all(const SoundData& data) {
    RenderedSounds out;
    const std::map<std::string, SoundDesc> voices = voices_of(data);
    // The loops are the long part: each renders on a thread of its own while the sounds render
    // here (without threads, each when it is taken).
    constexpr auto launch = platform::kThreads ? std::launch::async : std::launch::deferred;
    std::vector<std::pair<std::string, std::future<Pcm>>> loops;
    for (const auto& [name, music] : data.music)
        loops.emplace_back(name, std::async(launch, [&music = music, &voices, rate = data.rate] {
                               return render_music(music, voices, rate);
                           }));
    for (const auto& [name, sound] : data.sounds) out.sounds[name] = render_sound(sound, data.rate);
    for (auto& [name, loop] : loops) out.music[name] = loop.get();
    return out;
}

SoundRendering::SoundRendering(SoundData data)
    : data_(std::move(data)), voices_(voices_of(data_)), next_sound_(data_.sounds.begin()),
      next_loop_(data_.music.begin()) {}

bool SoundRendering::step() {
    if (next_sound_ != data_.sounds.end()) {
        out_.sounds[next_sound_->first] = render_sound(next_sound_->second, data_.rate);
        ++next_sound_;
        return true;
    }
    if (next_loop_ == data_.music.end()) return false;
    if (!loop_) loop_.emplace(next_loop_->second, voices_, data_.rate);
    if (!loop_->step()) {
        out_.music[next_loop_->first] = loop_->take();
        loop_.reset();
        ++next_loop_;
    }
    return true;
}

}  // namespace engine::audio
