// The mixer's player on SDL's dummy device: sounds prepared off its thread play, one it cannot
// convert is refused alone, and a silent player opens nothing and plays nothing.
#include "engine/sdl/mixer_player.h"

#include <gtest/gtest.h>

#include <SDL.h>

#include <cmath>
#include <cstdlib>
#include <future>

#include "engine/base/log.h"

namespace {

engine::audio::Pcm tone(int rate, float seconds) {
    engine::audio::Pcm pcm;
    pcm.rate = rate;
    for (int i = 0; i < static_cast<int>(seconds * static_cast<float>(rate)); ++i)
        pcm.samples.push_back(0.5f * std::sin(static_cast<float>(i) * 0.05f));
    return pcm;
}

engine::audio::RenderedSounds some_sounds() {
    engine::audio::RenderedSounds r;
    r.sounds["beep"] = tone(22050, 0.2f);  // not the device's rate: converted
    r.sounds["broken"] = tone(0, 0.0f);    // no rate SDL can convert from
    r.music["tune"] = tone(44100, 0.5f);
    return r;
}

TEST(MixerPlayer, OnADeviceSoundsPreparedOnAnotherThreadPlayAndOneItCannotConvertIsRefusedAlone) {
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    engine::set_log_quiet(true);
    {
        engine::sdl::MixerPlayer player(true);
        ASSERT_TRUE(player.heard());
        player.load(std::async(std::launch::async, [&] { return player.prepare(some_sounds()); }).get());
        EXPECT_GE(player.play("beep", 1.0f, false), 1);  // voice 0 is the music's
        EXPECT_EQ(player.play("broken", 1.0f, false), -1);
        EXPECT_EQ(player.play("tune", 1.0f, false), -1);  // music is no sound
        player.play_music("tune");
    }
    ::unsetenv("SDL_AUDIODRIVER");
    engine::set_log_quiet(false);
}

// A page's player: the device is looked for only once the platform allows sound, and the
// player says it is waiting until then rather than that it will never be heard.
TEST(MixerPlayer, APlayerWaitingForThePlatformLooksForNoDeviceUntilSoundIsAllowed) {
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    engine::set_log_quiet(true);
    {
        bool allowed = false;
        engine::sdl::MixerPlayer player(true, [&allowed] { return allowed; });
        EXPECT_TRUE(player.waiting());
        EXPECT_FALSE(player.heard());
        EXPECT_EQ(SDL_WasInit(SDL_INIT_AUDIO), 0u) << "the device was looked for before sound was allowed";
        EXPECT_TRUE(player.waiting()) << "asking while waiting ended the wait";
        allowed = true;
        EXPECT_FALSE(player.waiting());
        EXPECT_TRUE(player.heard());
        player.load(some_sounds());
        EXPECT_GE(player.play("beep", 1.0f, false), 1);
        allowed = false;  // once looked for, the answer stays
        EXPECT_FALSE(player.waiting());
        EXPECT_TRUE(player.heard());
    }
    ::unsetenv("SDL_AUDIODRIVER");
    engine::set_log_quiet(false);
    // A silent player never waits: there is nothing to wait for.
    EXPECT_FALSE(engine::sdl::MixerPlayer(false, [] { return false; }).waiting());
}

TEST(MixerPlayer, ASilentPlayerIsNotHeardAndPlaysNothingItIsGiven) {
    engine::sdl::MixerPlayer player(false);
    EXPECT_FALSE(player.heard());
    player.load(some_sounds());
    EXPECT_EQ(player.play("beep", 1.0f, false), -1);
    player.play_music("tune");
    player.stop_sounds();
}

}  // namespace
