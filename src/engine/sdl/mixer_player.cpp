#include "engine/sdl/mixer_player.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>
#include <map>
#include <utility>
#include <vector>

#include <SDL.h>
#include <SDL_mixer.h>

#include "engine/base/log.h"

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

// The device's own sample format, so that loading a sound copies nothing and converts nothing.
struct DeviceForm {
    int rate = 0;
    Uint16 format = 0;
    int channels = 0;
};

// The samples as the device plays them; empty, with SDL's message, when they cannot be converted.
std::vector<Uint8> device_samples(const audio::Pcm& pcm, const DeviceForm& to, std::string& error) {
    const std::vector<std::int16_t> s16 = audio::s16_samples(pcm);
    SDL_AudioCVT cvt;
    const int converts = SDL_BuildAudioCVT(&cvt, AUDIO_S16SYS, 1, pcm.rate, to.format, to.channels, to.rate);
    if (converts < 0) {
        error = SDL_GetError();
        return {};
    }
    const auto bytes = static_cast<int>(s16.size() * sizeof(std::int16_t));
    std::vector<Uint8> out(static_cast<std::size_t>(bytes) * static_cast<std::size_t>(std::max(cvt.len_mult, 1)));
    std::memcpy(out.data(), s16.data(), static_cast<std::size_t>(bytes));
    cvt.buf = out.data();
    cvt.len = bytes;
    cvt.len_cvt = bytes;
    if (converts > 0 && SDL_ConvertAudio(&cvt) != 0) {
        error = SDL_GetError();
        return {};
    }
    out.resize(static_cast<std::size_t>(cvt.len_cvt));
    return out;
}

using Samples = std::map<std::string, std::vector<Uint8>>;

struct MixerSounds final : audio::SoundPlayer::Prepared {
    Samples sounds, music;
    std::vector<std::string> refused;  // "name: why"
};

// A chunk playing samples that the player keeps: the mixer neither copies nor frees them.
struct Loaded {
    std::vector<Uint8> samples;
    Mix_Chunk* chunk = nullptr;
};

}  // namespace

struct MixerPlayer::Impl {
    bool audible = false;
    std::function<bool()> allowed;
    bool tried = false;  // the device has been looked for
    bool audio_up = false;
    // Set last, by the thread that looks for the device: the form is known by then, and the
    // other calls touch the mixer only once it is true.
    std::atomic<bool> open = false;
    DeviceForm form;
    std::map<std::string, Loaded> sounds, music;
    SDL_threadID owner = SDL_ThreadID();  // the thread that made the player
    std::string music_playing;

    bool try_open() {
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
        audio_up = true;
        if (Mix_OpenAudio(kRate, AUDIO_S16SYS, 2, kBufferFrames) != 0 ||
            !Mix_QuerySpec(&form.rate, &form.format, &form.channels)) {
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
            audio_up = false;
            return false;
        }
        Mix_AllocateChannels(kChannels);
        Mix_ReserveChannels(1);
        open = true;
        return true;
    }
    void free_all() {
        if (open && SDL_WasInit(SDL_INIT_AUDIO)) Mix_HaltChannel(-1);
        for (auto* group : {&sounds, &music})
            for (auto& [name, loaded] : *group) Mix_FreeChunk(loaded.chunk);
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

MixerPlayer::MixerPlayer(bool audible, std::function<bool()> allowed) : impl_(std::make_unique<Impl>()) {
    impl_->audible = audible;
    impl_->allowed = std::move(allowed);
}

MixerPlayer::~MixerPlayer() = default;

namespace {

// SDL keeps a thread's error text and the like in memory of that thread's own, which it frees for
// its own threads only: a thread of ours that looked for the device or converted sounds gives it
// back before it ends.
class ForeignThreadMemory {
public:
    explicit ForeignThreadMemory(SDL_threadID owner) : owner_(owner) {}
    ~ForeignThreadMemory() {
        if (SDL_ThreadID() != owner_) SDL_TLSCleanup();
    }
    ForeignThreadMemory(const ForeignThreadMemory&) = delete;
    ForeignThreadMemory& operator=(const ForeignThreadMemory&) = delete;

private:
    SDL_threadID owner_;
};

}  // namespace

bool MixerPlayer::waiting() const { return impl_->audible && !impl_->tried && impl_->allowed && !impl_->allowed(); }

bool MixerPlayer::heard() {
    if (!impl_->tried && !waiting()) {
        const ForeignThreadMemory cleanup(impl_->owner);
        impl_->tried = true;
        if (impl_->audible && !impl_->try_open())
            log_info(std::string("sound: no audio device (") + SDL_GetError() + "); playing silently");
    }
    return impl_->open;
}

std::unique_ptr<audio::SoundPlayer::Prepared> MixerPlayer::prepare(const audio::RenderedSounds& rendered) const {
    const ForeignThreadMemory cleanup(impl_->owner);
    auto out = std::make_unique<MixerSounds>();
    if (!impl_->open) return out;
    auto fill = [&](const std::map<std::string, audio::Pcm>& from, Samples& into) {
        for (const auto& [name, pcm] : from) {
            std::string error;
            std::vector<Uint8> samples = device_samples(pcm, impl_->form, error);
            if (error.empty()) into[name] = std::move(samples);
            else out->refused.push_back(name + "\": " + error);
        }
    };
    fill(rendered.sounds, out->sounds);
    fill(rendered.music, out->music);
    return out;
}

void MixerPlayer::load(std::unique_ptr<Prepared> prepared) {
    auto* made = dynamic_cast<MixerSounds*>(prepared.get());
    if (!impl_->open || !made) return;
    for (const std::string& why : made->refused) log_error("sound: the mixer refused \"" + why);
    auto take = [](Samples& from, std::map<std::string, Loaded>& into) {
        for (auto& [name, samples] : from) {
            Loaded& at = into[name];
            // The mixer stops any voice still playing the chunk it frees.
            if (at.chunk) Mix_FreeChunk(at.chunk);
            at.samples = std::move(samples);
            at.chunk = Mix_QuickLoad_RAW(at.samples.data(), static_cast<Uint32>(at.samples.size()));
            if (!at.chunk) log_error("sound: the mixer refused \"" + name + "\": " + Mix_GetError());
        }
    };
    take(made->sounds, impl_->sounds);
    take(made->music, impl_->music);
}

int MixerPlayer::play(const std::string& name, float volume, bool loop) {
    auto it = impl_->sounds.find(name);
    if (it == impl_->sounds.end()) return -1;
    // A free voice is taken by hand, so its volume is set before it makes a sound.
    for (int ch = kMusicChannel + 1; ch < kChannels; ++ch) {
        if (Mix_Playing(ch)) continue;
        Mix_Volume(ch, mixer_volume(volume));
        return it->second.chunk ? Mix_PlayChannel(ch, it->second.chunk, loop ? -1 : 0) : -1;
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
    if (it->second.chunk && Mix_PlayChannel(kMusicChannel, it->second.chunk, -1) == kMusicChannel)
        impl_->music_playing = name;
}

void MixerPlayer::pause_music(bool paused) {
    if (!impl_->open) return;
    if (paused) Mix_Pause(kMusicChannel);
    else Mix_Resume(kMusicChannel);
}

}  // namespace engine::sdl
