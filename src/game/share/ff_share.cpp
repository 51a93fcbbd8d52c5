// Sharing a flight: each flight's code recorded from its reset to rest, written for a friend;
// a friend's code played back exactly, and raced.
#include <ctime>
#include <utility>

#include "engine/base/link_sharing.h"
#include "engine/base/log.h"
#include "game/core/ff.h"
#include "game/core/menu_flow.h"
#include "game/core/view_helpers.h"
#include "game/share/share_file.h"

using stage = watch_session::stage;

namespace {

std::string metres_text(std::int64_t m) { return std::to_string(m) + " m"; }

// A new player's account with the friend's items equipped and their numbers and counts: all the
// friend's flight reads of an account.
void equip_friends_items(ff_records::acc& a, const flight_code& code) {
    using equiping = ff_records::equiping;
    // Equips the one entry with this id and takes off all others, then returns the entry at that
    // index. It relies on ids being places in the list; read_flight_code() has already checked the
    // id against the catalogue's size, and at() throws for one past the end.
    auto equip_only = [](std::vector<ff_records::all_so>& list, std::int32_t id) -> ff_records::all_so& {
        for (auto& e : list) e.eqp = e.id == id ? equiping::eqip : equiping::not_eqip;
        return list.at(static_cast<std::size_t>(id));
    };
    ff_records::all_so& starter = equip_only(a.all_canon, code.starter.id);
    starter.power = code.starter.power;
    starter.rot = code.starter.rot;
    starter.vec = code.starter.vec;
    ff_records::all_so& gun = equip_only(a.all_weap, code.gun.id);
    gun.pow = code.gun.pow;
    gun.max_pul = code.gun.shots;
    equip_only(a.all_pers, code.character);
    // Slots are matched by place, in the order record_flight_start() stored them; the shorter of
    // the two lists ends the copying.
    for (std::size_t i = 0; i < a.all_stuf.size() && i < code.power_ups.size(); ++i)
        a.all_stuf[i].max_pul = code.power_ups[i];
}

}  // namespace

// True in every stage but the race, so also once the friend's flight has come to rest;
// playing_back() is true only until then.
bool ff::watching() const { return watch && watch->now != stage::racing; }

bool ff::playing_back() const { return watch && watch->now == stage::watching; }

engine::Vec2 ff::watch_screen() const {
    if (!playing_back()) return scene().screen_size();
    // Frames count from the flight's reset: reset at scene frame 500, frame 530 asks for the size
    // at 30. Before the reset the size at frame 0 holds.
    return watch->code.screen_at(watch->flying ? scene().time().frame - watch->reset_frame : 0);
}

std::int64_t ff::flag_metres() const {
    return watch && watch->now == stage::racing ? watch->code.metres : account->record;
}

// Sets up the playback but starts no flight: the next flight_seed() does that. The code is read
// first, so a bad link returns before anything of the player's is touched.
bool ff::watch_from(const std::string& text) {
    std::string why;
    auto code = read_flight_code(text, *account_def, why);
    if (!code) {
        engine::log_error("This flight link cannot be played: " + why);
        return false;
    }
    watch_session w;
    w.code = std::move(*code);
    w.code_chars = text.size();
    w.own_account = account;
    // A copy by value beside the pointer above: own_account would follow a later change to the
    // account, this one keeps the values for own_unchanged_since_watch().
    w.own_as_it_was = *account;
    // Cleared so that the player's next gun has no part in the friend's flight; own_account_back()
    // restores it.
    w.own_weap_next = std::exchange(eq_weap_next, nullptr);
    w.own_prefs = prefs;
    auto friends = std::make_shared<acc>(*account_def);
    equip_friends_items(*friends, w.code);
    // The flag stays the player's, and so do the coins on show.
    friends->record = account->record;
    friends->coin = account->coin;
    friends->diamond = account->diamond;
    account = std::move(friends);
    prefs.one_button = w.code.one_button;
    equip_lookup();
    watch = std::move(w);
    engine::log_info("watch: a friend's flight of " + metres_text(watch->code.metres) + ", " +
                     std::to_string(watch->code.inputs.size()) + " inputs over " + std::to_string(watch->code.frames) +
                     " frames");
    return true;
}

bool ff::friends_account_in_play() const { return watch && watch->friends_account; }

// Compares whatever account is in play, so the answer concerns the player's own only after
// own_account_back().
bool ff::own_unchanged_since_watch() const {
    return watch && *account == watch->own_as_it_was && prefs == watch->own_prefs;
}

void ff::own_account_back() {
    watch_session& w = *watch;
    // The exchange lets the swap back happen once: a second call finds the flag down and leaves
    // account and prefs alone. `watch` must be set.
    if (!std::exchange(w.friends_account, false)) return;
    account = w.own_account;
    eq_weap_next = w.own_weap_next;
    prefs = w.own_prefs;
    equip_lookup();
}

void ff::end_watch() {
    // A race already runs on the player's own account, given back by beat_it(), so only the ghost
    // is left to return.
    if (watch->now == stage::racing) best_ghost = watch->own_ghost;
    else own_account_back();
    watch.reset();
    show(watch_panel, false);
    show(beat_but, false);
    set_text(share_note, "");
}

// Gives the seed of the flight now being reset and moves the watch along. The first reset after
// watch_from() or beat_it() finds `flying` false and starts the playback or the race; the reset
// after that finds it true, ends the watch and draws an ordinary seed.
std::uint64_t ff::flight_seed() {
    engine::Scene& s = scene();
    if (watch && !watch->flying && (watch->now == stage::watching || watch->now == stage::racing)) {
        watch->flying = true;
        watch->reset_frame = s.time().frame;
        show(watch_panel, true);
        if (watch->now == stage::racing) {
            set_text(watch_banner, "Beat your friend's " + metres_text(watch->code.metres));
            // The race gets a seed of its own, not the friend's: only the distance and the ghost
            // are shared.
            return s.random().next();
        }
        set_text(watch_banner, "A friend's flight: " + metres_text(watch->code.metres));
        // The friend's flight begins at once, with nothing over it.
        for (title_screen* t : s.each<title_screen>()) t->play();
        return watch->code.seed;
    }
    if (watch) end_watch();
    return s.random().next();
}

void ff::record_flight_start(std::uint64_t seed) {
    // A friend's flight is not taped as the player's; a race is, because watching() is false by
    // then.
    if (watching()) return tape.stop();
    flight_code start;
    start.seed = seed;
    start.starter = {eq_cannon->id, eq_cannon->power, eq_cannon->rot, eq_cannon->vec};
    start.gun = {eq_weap->id, eq_weap->pow, eq_weap->max_pul};
    start.character = eq_pers->id;
    for (const all_so& p : account->all_stuf) start.power_ups.push_back(p.max_pul);
    start.one_button = prefs.one_button;
    start.screen = scene().screen_size();
    tape.begin(std::move(start), scene().time().frame);
}

void ff::record_flight_frame() {
    const engine::Scene& s = scene();
    tape.frame(s.time().frame, s.pointer(), s.keys(), s.screen_size());
}

void ff::flight_at_rest(std::int64_t metres) {
    // Without a finished recording the earlier flight stays, and can still be shared.
    if (auto code = tape.finish(scene().time().frame, metres)) last_flight = std::move(code);
    set_text(share_note, "");
    show(share_but, last_flight.has_value() && !watching());
    // Has to come before the stage moves on to `watched` below, or the button would not show.
    show(beat_but, watch && watch->now == stage::watching);
    if (!watch) return;
    if (watch->now == stage::watching) {
        watch->now = stage::watched;
    } else if (watch->now == stage::racing) {
        // An equal distance does not beat the friend: 1200 m against 1200 m still stands.
        watch->beaten = metres > watch->code.metres;
        set_text(share_note, watch->beaten ? "You beat your friend's " + metres_text(watch->code.metres) + "!"
                                           : "Your friend's " + metres_text(watch->code.metres) + " still stands");
    }
}

void ff::share() {
    if (!last_flight) {
        engine::log_info("share: no flight has come to rest yet");
        return;
    }
    const std::string text = flight_code_text(*last_flight);
    // In a page the link itself goes: the share sheet, or the clipboard.
    if (engine::can_share_links()) {
        const std::string said = engine::share_link("flight=" + text);
        engine::log_info("share: " + said + " (" + std::to_string(text.size()) + " characters of code)");
        return set_text(share_note, said);
    }
    const std::string name = write_share_file(scene().data_dir(), text, last_flight->metres, std::time(nullptr));
    if (name.empty()) return set_text(share_note, "The flight could not be saved");
    engine::log_info("share: the flight's code is in " + scene().data_dir() + "/" + name);
    set_text(share_note, "Saved as " + name);
}

void ff::beat_it() {
    // Only from the panel: the routine that shows it would show it over the race.
    if (!watch || watch->now != stage::watched || !game_over_canv || !game_over_canv->active()) return;
    // The order matters here: the track just played back becomes the ghost to race, and the
    // player's own ghost is put aside before best_ghost is overwritten, so that end_watch() can
    // return it.
    watch->friend_track = flight_track;
    own_account_back();
    watch->own_ghost = best_ghost;
    best_ghost = watch->friend_track;
    watch->now = stage::racing;
    // Lets the next flight_seed() start the race; left true, that reset would end the watch
    // instead.
    watch->flying = false;
    show(game_over_canv, false);
    rebut_canv();
}
