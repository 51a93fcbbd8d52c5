#include "engine/sdl/mixer_player.h"

#include <algorithm>
#include <cmath>
#include <map>

#include <SDL.h>
#include <SDL_mixer.h>

#include "engine/audio/wav.h"
#include "engine/base/log.h"
#include "engine/base/platform.h"

namespace engine::sdl {
namespace {

constexpr int kMusicChannel = 0;  // reserved: sounds never take it
constexpr int kChannels = 24;     // the music's and 23 sound voices
constexpr int kRate = 44100;
constexpr int kBufferFrames = 512;  // about 12 ms: a button's click follows the press
// Every voice plays at most this loud, so a launch, its flash and the music together stay under
// full scale (the mixer clips what sums above it).
constexpr float kHeadroom = 0.7f;

int mixer_volume(float volume) {
    return static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * kHeadroom * MIX_MAX_VOLUME));
}

Mix_Chunk* chunk_of(const audio::Pcm& pcm) {
    const std::string wav = audio::wav_bytes(pcm);
    // The mixer converts the WAV to the device's own format as it loads it.
    return Mix_LoadWAV_RW(SDL_RWFromConstMem(wav.data(), static_cast<int>(wav.size())), 1);
}

}  // namespace

struct MixerPlayer::Impl {
    bool audible = false;
    bool tried = false;  // the device has been looked for
    bool audio_up = false;
    bool open = false;
    std::map<std::string, Mix_Chunk*> sounds, music;
    std::string music_playing;

    bool try_open(const char* driver) {
        if (driver) SDL_SetHint(SDL_HINT_AUDIODRIVER, driver);
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
        audio_up = true;
        if (Mix_OpenAudio(kRate, AUDIO_S16SYS, 2, kBufferFrames) != 0) {
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
            audio_up = false;
            return false;
        }
        Mix_AllocateChannels(kChannels);
        Mix_ReserveChannels(1);
        return open = true;
    }
    void free_all() {
        if (open && SDL_WasInit(SDL_INIT_AUDIO)) Mix_HaltChannel(-1);
        for (auto* group : {&sounds, &music})
            for (auto& [name, chunk] : *group) Mix_FreeChunk(chunk);
        sounds.clear();
        music.clear();
        music_playing.clear();
    }
    ~Impl() {
        free_all();
        // The window's SDL_Quit may have closed audio already.
        if (open && SDL_WasInit(SDL_INIT_AUDIO)) Mix_CloseAudio();
        if (audio_up && SDL_WasInit(SDL_INIT_AUDIO)) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
};

MixerPlayer::MixerPlayer(bool audible) : impl_(std::make_unique<Impl>()) { impl_->audible = audible; }

void MixerPlayer::open_device() {
    if (impl_->tried) return;
    impl_->tried = true;
    const bool audible = impl_->audible;
    if (audible && impl_->try_open(nullptr)) return;
    // SDL's stand-in device plays on a thread of its own: without threads a silent run has none.
    if (!audible && !platform::kThreads) return;
    if (audible) log_info(std::string("sound: no audio device (") + SDL_GetError() + "); playing silently");
    if (!impl_->try_open("dummy")) log_error(std::string("sound: cannot open the mixer: ") + SDL_GetError());
}

MixerPlayer::~MixerPlayer() = default;

bool MixerPlayer::ok() const { return impl_->open; }

void MixerPlayer::load(const audio::RenderedSounds& rendered) {
    open_device();
    if (!impl_->open) return;
    auto fill = [](const std::map<std::string, audio::Pcm>& from, std::map<std::string, Mix_Chunk*>& into) {
        for (const auto& [name, pcm] : from) {
            Mix_Chunk* c = chunk_of(pcm);
            if (!c) {
                log_error("sound: the mixer refused \"" + name + "\": " + Mix_GetError());
                continue;
            }
            // The mixer stops any voice still playing the chunk it frees.
            if (auto [at, added] = into.try_emplace(name, c); !added) {
                Mix_FreeChunk(at->second);
                at->second = c;
            }
        }
    };
    fill(rendered.sounds, impl_->sounds);
    fill(rendered.music, impl_->music);
}

int MixerPlayer::play(const std::string& name, float volume, bool loop) {
    auto it = impl_->sounds.find(name);
    if (it == impl_->sounds.end()) return -1;
    // A free voice is taken by hand, so its volume is set before it makes a sound.
    for (int ch = kMusicChannel + 1; ch < kChannels; ++ch) {
        if (Mix_Playing(ch)) continue;
        Mix_Volume(ch, mixer_volume(volume));
        return Mix_PlayChannel(ch, it->second, loop ? -1 : 0);
    }
    return -1;
}

void MixerPlayer::stop(int voice) {
    if (impl_->open && voice > kMusicChannel && voice < kChannels) Mix_HaltChannel(voice);
}

void MixerPlayer::stop_sounds() {
    if (!impl_->open) return;
    for (int ch = kMusicChannel + 1; ch < kChannels; ++ch) Mix_HaltChannel(ch);
}

void MixerPlayer::pause_sounds(bool paused) {
    if (!impl_->open) return;
    for (int ch = kMusicChannel + 1; ch < kChannels; ++ch) {
        if (paused && Mix_Playing(ch)) Mix_Pause(ch);
        else if (!paused) Mix_Resume(ch);
    }
}

void MixerPlayer::play_music(const std::string& name) {
    if (!impl_->open || name == impl_->music_playing) return;
    Mix_HaltChannel(kMusicChannel);
    impl_->music_playing.clear();
    auto it = impl_->music.find(name);
    if (it == impl_->music.end()) return;
    Mix_Volume(kMusicChannel, mixer_volume(1));
    if (Mix_PlayChannel(kMusicChannel, it->second, -1) == kMusicChannel) impl_->music_playing = name;
}

void MixerPlayer::pause_music(bool paused) {
    if (!impl_->open) return;
    if (paused) Mix_Pause(kMusicChannel);
    else Mix_Resume(kMusicChannel);
}

}  // namespace engine::sdl
