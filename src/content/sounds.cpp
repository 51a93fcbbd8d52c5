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

// Rendering the sounds takes longer than the whole first frame of a window, and nobody needs them
// when nothing is heard, so they are made from the second frame on, once the player has said
// whether it is heard (it looks for its device then; a player that waits, as a page's does
// until the first touch, is asked once it stops waiting). Where there are threads the looking, the
// rendering and putting them in the device's own form are done on a thread of their own; the
// player takes them at the first frame that finds them done, so that no frame waits for them. Without threads (the web)
// it is done a few milliseconds a frame, so that no frame stops for it (all at once it is most of a billion
// instructions: a long stop on a phone), and the player takes each piece as it is made (turning a loop into the mixer's
// own samples takes longer than making it, in a browser). The title's music starts when they are all in.
constexpr double kRenderSecondsAFrame = 0.006;

class sound_loading : public engine::ComponentOf<sound_loading> {
public:
    sound_loading(engine::audio::SoundData data, engine::audio::SoundPlayer& player, ff& c)
        : data_(std::make_shared<engine::audio::SoundData>(std::move(data))), player_(player), c_(c) {}

    void update() override {
        if (taken_ || scene().time().frame == 0) return;
        if (!started_ && player_.waiting()) return;
        if (!started_ && !set_going()) return taken();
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
            if (rendering_->wait_for(std::chrono::seconds(0)) != std::future_status::ready) return;
            if (Prepared prepared = rendering_->get()) player_.load(std::move(prepared));
        }
        taken();
    }

private:
    using Prepared = std::unique_ptr<engine::audio::SoundPlayer::Prepared>;

    // Sets the work going; false when it is known already that there is none to do.
    bool set_going() {
        started_ = true;
        if (engine::platform::kThreads) {
            // Nothing comes back when the player is not heard.
            rendering_ = std::make_shared<std::future<Prepared>>(
                std::async(std::launch::async, [data = data_, &player = player_]() -> Prepared {
                    if (!player.heard()) return nullptr;
                    return player.prepare(engine::audio::render_all(*data));
                }));
            return true;
        }
        if (!player_.heard()) return false;
        pieces_ = std::make_shared<engine::audio::SoundRendering>(std::move(*data_));
        return true;
    }
    void taken() {
        taken_ = true;
        c_.sound.player_loaded();
    }

    // Components are copyable, hence the shared members.
    std::shared_ptr<engine::audio::SoundData> data_;
    std::shared_ptr<engine::audio::SoundRendering> pieces_;  // without threads
    std::shared_ptr<std::future<Prepared>> rendering_;       // with them
    engine::audio::SoundPlayer& player_;
    ff& c_;
    bool started_ = false;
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
    if (!player) return {};
    if (later) {
        c.object().add<sound_loading>(std::move(data), *player, c);
        return {};
    }
    if (player->heard()) player->load(engine::audio::render_all(data));
    c.sound.player_loaded();
    return {};
}

}  // namespace content
