#include "engine/audio/sound_bank.h"

#include <future>
#include <vector>

#include "engine/platform.h"

namespace engine::audio {

RenderedSounds render_all(const SoundData& data) {
    RenderedSounds out;
    // Music may play instruments and sounds alike; an instrument of the same name wins.
    std::map<std::string, SoundDesc> voices = data.instruments;
    voices.insert(data.sounds.begin(), data.sounds.end());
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

}  // namespace engine::audio
