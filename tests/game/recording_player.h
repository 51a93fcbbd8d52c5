#pragma once
// A sound player that plays nothing and keeps what it was asked, for the tests.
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

    void load(const engine::audio::RenderedSounds& r) override {
        for (const auto& [name, pcm] : r.sounds) sound_names.insert(name);
        for (const auto& [name, pcm] : r.music) music_names.insert(name);
        sounds_loaded = sound_names.size();
        music_loaded = music_names.size();
        tunes_.clear();
        for (const auto& [name, pcm] : r.music) tunes_.insert(name);
    }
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
    int next_voice_ = 1;
    std::set<std::string> tunes_;
};
