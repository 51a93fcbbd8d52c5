#pragma once
// Every advert object the game made that may still deliver events, and what each has done.
// A reward counts once per advert that was shown, however often or late its event comes; an
// object is let go once it can deliver nothing more: it failed, or it closed (a rewarded one
// after its reward). A network may send an advert's reward after the next one has opened, so the
// newest two shown of a kind are held; an older one still waiting is let go, which keeps a
// player who closes adverts early from piling them up. Main thread only.
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "engine/ads/advert.h"

enum class advert_state { loading, loaded, failed, showing, closed };
const char* advert_state_name(advert_state s);

class advert_ledger {
public:
    // A new object of its format, now the current one.
    void track(std::shared_ptr<engine::ads::Advert> advert);
    // The game shows it: counted; of the older shown ones of its format only the newest is held.
    void shown(const engine::ads::Advert& advert);
    // An event the game received for it.
    void event(const engine::ads::Advert& advert, engine::ads::Event event);
    // Whether its reward is to be credited now: true once for a shown rewarded advert.
    bool credit(const engine::ads::Advert& advert);

    // Objects of the format still held.
    std::size_t alive(engine::ads::Format f) const;
    // Shown since start-up.
    std::int64_t shown_count(engine::ads::Format f) const { return shown_[index(f)]; }
    // The state of the current object of the format; nullopt before the first.
    std::optional<advert_state> current_state(engine::ads::Format f) const;

private:
    struct entry {
        std::shared_ptr<engine::ads::Advert> advert;
        advert_state state = advert_state::loading;
        bool shown = false;     // the game showed it
        bool credited = false;  // its reward was credited
        bool over = false;      // it can deliver nothing more that matters
    };
    static std::size_t index(engine::ads::Format f) { return static_cast<std::size_t>(f); }
    entry* find(const engine::ads::Advert& advert);
    bool current(const entry& e) const { return e.advert == current_[index(e.advert->format())]; }
    void let_go();

    std::vector<entry> entries_;
    std::shared_ptr<engine::ads::Advert> current_[2];
    std::int64_t shown_[2]{};
};
