#pragma once
// Sharing a flight: the fields of `ff` that record each flight's code, write it for a friend, and
// play a friend's flight back or race it.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "engine/scene/handle.h"
#include "engine/ui/ui.h"
#include "game/core/account.h"
#include "game/ghost/ghost_track.h"
#include "game/settings/settings.h"
#include "game/share/flight_code.h"
#include "game/share/flight_tape.h"

// A friend's flight, from the start-up that opened its code until the player leaves it.
struct watch_session {
    enum class stage {
        watching,  // played back: the friend's seed, items and input; nothing of the player's changes
        watched,   // at rest: the player may race it
        racing,    // the player's own flight against it: its ghost and a flag at its distance
    };
    flight_code code;
    std::size_t code_chars = 0;
    stage now = stage::watching;
    bool flying = false;            // this stage's flight has been reset and not left
    std::uint64_t reset_frame = 0;  // the scene's frame of this stage's flight reset
    bool beaten = false;            // the race ended beyond the friend's distance
    bool friends_account = true;    // in play, until the friend's flight's panel is up: nothing is saved
    // The player's own, put aside while the friend's flight flies.
    std::shared_ptr<ff_records::acc> own_account;
    ff_records::acc own_as_it_was;  // what the files hold: written again only once it changes
    ff_records::all_so* own_weap_next = nullptr;
    settings own_prefs;  // the friend's flight reads the one-button setting; hints seen meanwhile are not the player's
    // The friend's path as it was played back, the race's ghost; the player's own while racing.
    std::optional<ghost_track> friend_track, own_ghost;
};

struct share_records {
    flight_tape tape;                        // this flight's code while it flies
    std::optional<flight_code> last_flight;  // the last flight flown to rest: what `share` writes
    std::optional<watch_session> watch;      // a friend's flight watched or raced
    engine::ObjRef share_but;                // scene: the game-over panel's share button
    engine::ObjRef beat_but;                 // scene: the game-over panel's button that races a watched flight
    engine::Ref<engine::Text> share_note;    // scene: the panel's line where the shared file or the race's end is told
    engine::ObjRef watch_panel;              // scene: over the flight while a friend's flight is watched or raced
    engine::Ref<engine::Text> watch_banner;  // scene: its line, the friend's distance
};
