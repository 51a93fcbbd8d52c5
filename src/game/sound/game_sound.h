#pragma once
// The game's sounds and music, started by name (sound_names.h). The switches of the settings act
// at once; holds (the pause, an advert, the app in the background) pause what plays and resume
// it when the last hold ends. Every sound started is remembered with its frame, so the state
// object and the tests see what a frame started even where no device plays it.
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/sound_player.h"
#include "engine/scene/scene.h"

enum class sound_hold { pause, advert, background };

class game_sound {
public:
    // The scene gives the frame count; `player` may be null (tests: nothing is played, starts are
    // still recorded). `sounds` and `music` are the names the sound data has.
    void attach(const engine::Scene* scene, engine::audio::SoundPlayer* player, std::set<std::string> sounds,
                std::set<std::string> music);

    // A sound at `volume` 0..1; nothing while sound is off or an advert or the background holds it.
    void play(std::string_view name, float volume = 1);
    // A sound that loops until stop_loop; starting one already looping changes nothing.
    void start_loop(std::string_view name);
    void stop_loop(std::string_view name);
    // The loop the current screen wants; it plays while music is on and nothing holds it.
    void set_music(std::string_view name);

    void set_sound_on(bool on);
    void set_music_on(bool on);
    void hold(sound_hold why, bool on);
    // The player has taken its rendered sounds (they come after the first frame): the music the
    // screen asked for before then starts now.
    void player_loaded() { apply_music(); }

    bool has_sound(std::string_view name) const { return sounds_.contains(name); }
    bool has_music(std::string_view name) const { return tunes_.contains(name); }
    bool muted() const { return !sound_on_; }
    bool music_on() const { return music_on_; }
    bool held(sound_hold why) const { return holds_.contains(why); }
    const std::string& music() const { return music_; }
    // The sounds started in that frame, in order.
    std::vector<std::string> started_in(std::uint64_t frame) const;

private:
    bool known(std::string_view name) const;  // has_sound, saying once when not
    bool may_start() const;
    void note_started(std::string_view name);
    void apply_music();

    const engine::Scene* scene_ = nullptr;
    engine::audio::SoundPlayer* player_ = nullptr;
    std::set<std::string, std::less<>> sounds_, tunes_;
    bool sound_on_ = true;
    bool music_on_ = true;
    std::set<sound_hold> holds_;
    std::string music_;
    std::map<std::string, int, std::less<>> loops_;  // voice of each looping sound
    std::uint64_t started_frame_ = 0;
    std::vector<std::string> started_;
};
