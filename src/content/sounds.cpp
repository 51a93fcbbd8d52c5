#include "content/sounds.h"

#include <chrono>
#include <future>
#include <memory>
#include <optional>

#include "engine/audio/sound_bank.h"
#include "engine/audio/sound_data.h"
#include "engine/base/log.h"
#include "engine/base/platform.h"

namespace content {
namespace {

// Rendering the sounds takes longer than the whole first frame of a window, so it is kept off its
// path. Where there are threads it runs on one of its own, and the player takes the sounds at the
// second frame (waiting for the rest if need be, so every run is alike). Without threads (the web)
// it is done a few milliseconds a frame from the second frame on, so that no frame stops for it
// (all at once it is most of a billion instructions: a long stop on a phone), and the player
// takes each piece as it is made (turning a loop into the mixer's own samples takes longer than
// making it, in a browser). The title's music starts when they are all in.
constexpr double kRenderSecondsAFrame = 0.006;

class sound_loading : public engine::ComponentOf<sound_loading> {
public:
    sound_loading(std::future<engine::audio::RenderedSounds> rendering, engine::audio::SoundPlayer& player, ff& c)
        : rendering_(std::move(rendering)), player_(player), c_(c) {}
    sound_loading(std::shared_ptr<engine::audio::SoundRendering> pieces, engine::audio::SoundPlayer& player, ff& c)
        : pieces_(std::move(pieces)), player_(player), c_(c) {}

    void update() override {
        if (taken_ || scene().time().frame == 0) return;
        if (pieces_) {
            using Clock = std::chrono::steady_clock;
            const auto until = Clock::now() + std::chrono::duration<double>(kRenderSecondsAFrame);
            bool more = true;
            do {
                more = pieces_->step();
                if (const engine::audio::RenderedSounds made = pieces_->take(); !made.empty()) player_.load(made);
            } while (more && Clock::now() < until);
            if (more) return;
        } else {
            player_.load(rendering_.get());
        }
        taken_ = true;
        c_.sound.player_loaded();
    }

private:
    // One of the two. Components are copyable, hence the shared ones.
    std::shared_future<engine::audio::RenderedSounds> rendering_;
    std::shared_ptr<engine::audio::SoundRendering> pieces_;
    engine::audio::SoundPlayer& player_;
    ff& c_;
    bool taken_ = false;
};

}  // namespace

std::vector<std::string> load_sounds(engine::Scene& scene, ff& c, const std::string& path,
                                     engine::audio::SoundPlayer* player, bool later) {
    std::vector<std::string> problems;
    std::optional<engine::audio::SoundData> read = engine::audio::load_sound_data(path, problems);
    if (!read) return problems;
    engine::audio::SoundData& data = *read;
    for (const std::string& p : problems) engine::log_error("sound: " + p);
    std::set<std::string> sounds, music;
    for (const auto& [name, sound] : data.sounds) sounds.insert(name);
    for (const auto& [name, loop] : data.music) music.insert(name);
    c.sound.attach(&scene, player, std::move(sounds), std::move(music));
    // Without a player nothing is heard, so nothing is rendered either.
    if (!player) return {};
    if (!later) {
        player->load(engine::audio::render_all(data));
        c.sound.player_loaded();
    } else if (!engine::platform::kThreads) {
        c.object().add<sound_loading>(std::make_shared<engine::audio::SoundRendering>(std::move(data)), *player, c);
    } else {
        auto rendering =
            std::async(std::launch::async, [data = std::move(data)] { return engine::audio::render_all(data); });
        c.object().add<sound_loading>(std::move(rendering), *player, c);
    }
    return {};
}

}  // namespace content
