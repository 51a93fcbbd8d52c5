#pragma once
// Plays the rendered sounds through SDL2_mixer. A silent player opens SDL's dummy driver, so
// headless runs and machines without sound go through the very same mixing with no device. The
// device is opened with the first sounds loaded, not before: looking for one may take a tenth of
// a second, which the first frame does not wait for.
#include <memory>
#include <string>

#include "engine/audio/sound_player.h"

namespace engine::sdl {

class MixerPlayer final : public audio::SoundPlayer {
public:
    // `audible` false: the dummy driver. An audible player that finds no device says so in the
    // log and goes on silently the same way.
    explicit MixerPlayer(bool audible);
    ~MixerPlayer() override;
    MixerPlayer(const MixerPlayer&) = delete;
    MixerPlayer& operator=(const MixerPlayer&) = delete;

    bool ok() const;  // the mixer is open, on a device or on the dummy driver (after a load)

    void load(const audio::RenderedSounds& rendered) override;
    int play(const std::string& name, float volume, bool loop) override;
    void stop(int voice) override;
    void stop_sounds() override;
    void pause_sounds(bool paused) override;
    void play_music(const std::string& name) override;
    void pause_music(bool paused) override;

private:
    void open_device();
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace engine::sdl
