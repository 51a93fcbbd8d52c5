/*
 * Turns requests made by name into player calls, with the switches and holds deciding what goes
 * through. A start must pass may_start and known; it then reaches the player, if there is one, and
 * is recorded under the scene's current frame. For music the setters only store the wanted tune,
 * switch or hold, and apply_music works out from all three what the player is told.
 */
#include "game/sound/game_sound.h"

#include <algorithm>

#include "engine/base/log.h"

void game_sound::attach(const engine::Scene* scene, engine::audio::SoundPlayer* player, std::set<std::string> sounds,
                        std::set<std::string> music) {
    scene_ = scene;
    player_ = player;
    sounds_ = {sounds.begin(), sounds.end()};
    tunes_ = {music.begin(), music.end()};
    loops_.clear();
    apply_music();
}

bool game_sound::known(std::string_view name) const {
    if (has_sound(name)) return true;
    engine::log_error_once("sound: the sound data has no sound \"" + std::string(name) + "\"");
    return false;
}

// The pause lets new sounds start (the menu's buttons click); an advert or the background does not.
bool game_sound::may_start() const { return sound_on_ && !held(sound_hold::advert) && !held(sound_hold::background); }

// Only the latest frame with a start is kept: a start in frame 8 drops the names of frame 7.
// Without a scene every start counts as frame 0.
void game_sound::note_started(std::string_view name) {
    const std::uint64_t frame = scene_ ? scene_->time().frame : 0;
    if (frame != started_frame_) started_.clear();
    started_frame_ = frame;
    started_.emplace_back(name);
}

std::vector<std::string> game_sound::started_in(std::uint64_t frame) const {
    return frame == started_frame_ ? started_ : std::vector<std::string>{};
}

void game_sound::play(std::string_view name, float volume) {
    if (!may_start() || !known(name)) return;
    if (player_) player_->play(std::string(name), std::clamp(volume, 0.0f, 1.0f), false);
    note_started(name);
}

void game_sound::start_loop(std::string_view name) {
    if (!may_start() || loops_.contains(name) || !known(name)) return;
    // Without a player the loop is stored as voice -1, so a second start is still ignored until
    // stop_loop.
    loops_.emplace(std::string(name), player_ ? player_->play(std::string(name), 1.0f, true) : -1);
    note_started(name);
}

void game_sound::stop_loop(std::string_view name) {
    auto it = loops_.find(name);
    if (it == loops_.end()) return;
    if (player_) player_->stop(it->second);
    loops_.erase(it);
}

void game_sound::set_music(std::string_view name) {
    if (!has_music(name)) engine::log_error_once("sound: the sound data has no music \"" + std::string(name) + "\"");
    music_ = std::string(name);
    apply_music();
}

void game_sound::set_sound_on(bool on) {
    sound_on_ = on;
    if (on) return;
    if (player_) player_->stop_sounds();
    // The voice numbers are dropped with the stop: a later stop_loop finds nothing, and the loop
    // needs a new start_loop once sound is on.
    loops_.clear();
}

void game_sound::set_music_on(bool on) {
    music_on_ = on;
    apply_music();
}

void game_sound::hold(sound_hold why, bool on) {
    // A set, not a count: holding twice for one reason needs one release, while ending the pause
    // during an advert resumes nothing.
    if (on) holds_.insert(why);
    else holds_.erase(why);
    if (player_) player_->pause_sounds(!holds_.empty());
    apply_music();
}

void game_sound::apply_music() {
    if (!player_) return;
    player_->play_music(music_on_ ? music_ : std::string());
    player_->pause_music(!holds_.empty());
}
