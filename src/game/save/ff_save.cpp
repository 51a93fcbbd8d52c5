// The account's save file: written whole at fixed points of play, read once at creation.
#include "game/core/ff.h"
#include "game/save/save_writer.h"

// While a friend's flight is watched the account in play is the friend's: nothing is written;
// after it, the player's own once it has changed (the backup stays the one before the watch).
void ff::save() {
    if (saves_ && !friends_account_in_play() && !own_unchanged_since_watch()) saves_->submit(*account);
}

void ff::load_() {
    saves_ = std::make_shared<save_writer>(scene().data_dir());
    account = saves_->load(account_def);
    best_ghost = saves_->load_ghost();
}

void ff::keep_ghost(const ghost_track& track) {
    if (watching()) return;
    best_ghost = track;
    // A race's record stays the ghost once the race's ghost goes.
    if (watch) watch->own_ghost = track;
    if (saves_) saves_->submit_ghost(track);
}

// A friend's flight shows hints the player has not seen: they stay unseen.
void ff::keep_settings() {
    if (saves_ && !friends_account_in_play() && !own_unchanged_since_watch()) saves_->submit_settings(prefs);
}

void ff::finish_saves() {
    if (saves_) saves_->flush();
}

bool ff::save_failing() const { return saves_ && saves_->failing(); }
