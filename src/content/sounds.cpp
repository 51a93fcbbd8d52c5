#include "content/sounds.h"

#include <future>

#include "engine/audio/sound_bank.h"
#include "engine/audio/sound_data.h"
#include "engine/log.h"
#include "engine/platform.h"

namespace content {
namespace {

// Rendering the sounds takes longer than the whole first frame of a window, so it can be kept off
// its path: on a thread of its own where there are threads (taken over at the second frame,
// waiting for the rest if need be, so every run is alike), otherwise rendered in the second
// frame. The title's music starts then.
class sound_loading : public engine::ComponentOf<sound_loading> {
public:
    sound_loading(std::future<engine::audio::RenderedSounds> rendering, engine::audio::SoundPlayer& player, ff& c)
        : rendering_(std::move(rendering)), player_(player), c_(c) {}

    void update() override {
        if (taken_ || scene().time().frame == 0) return;
        taken_ = true;
        player_.load(rendering_.get());
        c_.sound.player_loaded();
    }

private:
    std::shared_future<engine::audio::RenderedSounds> rendering_;  // components are copyable
    engine::audio::SoundPlayer& player_;
    ff& c_;
    bool taken_ = false;
};

}  // namespace

void load_sounds(engine::Scene& scene, ff& c, const std::string& path, engine::audio::SoundPlayer* player, bool later) {
    std::vector<std::string> problems;
    engine::audio::SoundData data = engine::audio::load_sound_data(path, problems);
    for (const std::string& p : problems) engine::log_error("sound: " + p);
    std::set<std::string> sounds, music;
    for (const auto& [name, sound] : data.sounds) sounds.insert(name);
    for (const auto& [name, loop] : data.music) music.insert(name);
    c.sound.attach(&scene, player, std::move(sounds), std::move(music));
    // Without a player nothing is heard, so nothing is rendered either.
    if (!player) return;
    if (!later) {
        player->load(engine::audio::render_all(data));
        c.sound.player_loaded();
        return;
    }
    constexpr auto launch = engine::platform::kThreads ? std::launch::async : std::launch::deferred;
    auto rendering = std::async(launch, [data = std::move(data)] { return engine::audio::render_all(data); });
    c.object().add<sound_loading>(std::move(rendering), *player, c);
}

}  // namespace content
