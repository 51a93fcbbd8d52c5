#pragma once
// Plays the rendered sounds through SDL2_mixer. A silent player opens nothing and is not heard,
// so nothing is rendered for it. The device is looked for when first asked whether it is heard,
// not before: that may take a tenth of a second, which the first frame does not wait for.
#include <functional>
#include <memory>
#include <string>

#include "engine/audio/sound_player.h"

namespace engine::sdl {

class MixerPlayer final : public audio::SoundPlayer {
public:
    // `audible` false: silent. An audible player that finds no device says so in the log and goes
    // on silently the same way. `allowed`, when given, says whether the platform lets sound be
    // heard yet: until it does the player waits and looks for no device.
    explicit MixerPlayer(bool audible, std::function<bool()> allowed = {});
    ~MixerPlayer() override;
    MixerPlayer(const MixerPlayer&) = delete;
    MixerPlayer& operator=(const MixerPlayer&) = delete;

    bool heard() override;
    bool waiting() const override;
    std::unique_ptr<Prepared> prepare(const audio::RenderedSounds& rendered) const override;
    void load(std::unique_ptr<Prepared> prepared) override;
    using SoundPlayer::load;
    int play(const std::string& name, float volume, bool loop) override;
    void stop(int voice) override;
    void stop_sounds() override;
    void pause_sounds(bool paused) override;
    void play_music(const std::string& name) override;
    void pause_music(bool paused) override;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace engine::sdl
