#pragma once
// A sound player that plays nothing and keeps what it was asked, for the tests.
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/audio/sound_player.h"

class RecordingPlayer final : public engine::audio::SoundPlayer {
public:
    struct Played {
        std::string name;
        float volume;
        bool loop;
        int voice;
    };
    std::vector<Played> played;
    std::vector<int> stopped;  // voices stopped one by one
    int stop_all = 0;          // times every sound was stopped
    bool sounds_paused = false;
    bool music_paused = false;
    std::string music;  // the loop playing, empty for none
    std::size_t sounds_loaded = 0, music_loaded = 0;
    std::set<std::string> sound_names, music_names;

    bool audible = true;       // what heard() says
    bool waits = false;        // what waiting() says
    int asked = 0;             // times heard() was asked
    mutable int prepared = 0;  // times sounds were given to be prepared

    bool heard() override {
        ++asked;
        return audible;
    }
    bool waiting() const override { return waits; }
    std::unique_ptr<Prepared> prepare(const engine::audio::RenderedSounds& r) const override {
        ++prepared;
        auto names = std::make_unique<Names>();
        for (const auto& [name, pcm] : r.sounds) names->sounds.insert(name);
        for (const auto& [name, pcm] : r.music) names->music.insert(name);
        return names;
    }
    void load(std::unique_ptr<Prepared> p) override {
        const auto& r = dynamic_cast<const Names&>(*p);
        sound_names.insert(r.sounds.begin(), r.sounds.end());
        music_names.insert(r.music.begin(), r.music.end());
        sounds_loaded = sound_names.size();
        music_loaded = music_names.size();
        tunes_ = r.music;
    }
    using SoundPlayer::load;
    int play(const std::string& name, float volume, bool loop) override {
        played.push_back({name, volume, loop, next_voice_});
        return next_voice_++;
    }
    void stop(int voice) override { stopped.push_back(voice); }
    void stop_sounds() override { ++stop_all; }
    void pause_sounds(bool paused) override { sounds_paused = paused; }
    // As a real player: a loop it was not given stops the music.
    void play_music(const std::string& name) override { music = tunes_.contains(name) ? name : ""; }
    void pause_music(bool paused) override { music_paused = paused; }

    float volume_of_last(const std::string& name) const {
        for (auto it = played.rbegin(); it != played.rend(); ++it)
            if (it->name == name) return it->volume;
        return -1;
    }

private:
    struct Names final : Prepared {
        std::set<std::string> sounds, music;
    };
    int next_voice_ = 1;
    std::set<std::string> tunes_;
};
