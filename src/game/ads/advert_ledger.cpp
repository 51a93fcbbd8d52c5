/*
 * Keeps one entry per tracked advert and moves it through its states as events arrive. An entry
 * ends by being marked `over`; let_go then removes it unless it is still the current object of its
 * format, so a failed current advert stays until track replaces it. Adverts are matched by
 * address, and calls about one no longer held change nothing.
 */
#include "game/ads/advert_ledger.h"

#include <algorithm>

using engine::ads::Event;
using engine::ads::Format;

const char* advert_state_name(advert_state s) {
    switch (s) {
        case advert_state::loading: return "loading";
        case advert_state::loaded: return "loaded";
        case advert_state::failed: return "failed";
        case advert_state::showing: return "showing";
        case advert_state::closed: return "closed";
    }
    return "?";
}

// The pointer goes into `entries_`, so it must not be used after let_go or a new track.
advert_ledger::entry* advert_ledger::find(const engine::ads::Advert& advert) {
    auto it = std::find_if(entries_.begin(), entries_.end(), [&](const entry& e) { return e.advert.get() == &advert; });
    return it == entries_.end() ? nullptr : &*it;
}

void advert_ledger::track(std::shared_ptr<engine::ads::Advert> advert) {
    // The copy comes before the move below empties `advert`.
    current_[index(advert->format())] = advert;
    entries_.push_back({std::move(advert)});
    let_go();
}

void advert_ledger::shown(const engine::ads::Advert& advert) {
    entry* e = find(advert);
    if (!e) return;
    ++shown_[index(advert.format())];
    // Entries are in the order they were made, so the newest shown ones come last.
    bool previous_held = false;
    // With A and B shown earlier and C shown now, the walk skips C, keeps B and marks A over.
    for (auto it = entries_.rbegin(); it != entries_.rend(); ++it) {
        if (&*it == e || !it->shown || it->advert->format() != advert.format()) continue;
        if (previous_held) it->over = true;
        previous_held = true;
    }
    e->shown = true;
    let_go();
}

void advert_ledger::event(const engine::ads::Advert& advert, Event event) {
    entry* e = find(advert);
    if (!e) return;
    switch (event) {
        case Event::loaded:
            e->state = advert_state::loaded;
            // Replaced while it loaded: it will never be shown.
            if (!current(*e) && !e->shown) e->over = true;
            break;
        case Event::failed_to_load:
        case Event::failed_to_show:
            e->state = advert_state::failed;
            e->over = true;
            break;
        case Event::opening: e->state = advert_state::showing; break;
        case Event::closed:
            e->state = advert_state::closed;
            // A rewarded advert's reward may still come after its close.
            if (advert.format() == Format::interstitial || e->credited) e->over = true;
            break;
        case Event::earned_reward:
        case Event::leaving_application: break;
    }
    let_go();
}

bool advert_ledger::credit(const engine::ads::Advert& advert) {
    entry* e = find(advert);
    // An advert that failed is already over, so a reward event after that pays nothing.
    if (!e || advert.format() != Format::rewarded || !e->shown || e->credited || e->over) return false;
    e->credited = true;
    // A reward after the close ends the entry here; a reward before it leaves that to the closed
    // event.
    if (e->state == advert_state::closed) e->over = true;
    let_go();
    return true;
}

void advert_ledger::let_go() {
    // The current objects stay: the game's fields hold them anyway, and their state is shown.
    std::erase_if(entries_, [this](const entry& e) { return e.over && !current(e); });
}

std::size_t advert_ledger::alive(Format f) const {
    return static_cast<std::size_t>(
        std::count_if(entries_.begin(), entries_.end(), [f](const entry& e) { return e.advert->format() == f; }));
}

std::optional<advert_state> advert_ledger::current_state(Format f) const {
    const auto& c = current_[index(f)];
    // Before the first track the current pointer is null and matches no entry.
    for (const entry& e : entries_)
        if (e.advert == c) return e.state;
    return std::nullopt;
}
