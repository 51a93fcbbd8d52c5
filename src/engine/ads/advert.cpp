/*
 * Keeps one list of handlers per event, indexed by the event's value, and calls them on whichever
 * thread emits; a mutex guards the lists.
 */
#include "engine/ads/advert.h"

namespace engine::ads {

const char* format_name(Format f) { return f == Format::interstitial ? "interstitial" : "rewarded"; }

void Advert::subscribe(Event event, Handler handler) {
    std::lock_guard lock(handlers_mutex_);
    handlers_[static_cast<std::size_t>(event)].push_back(std::move(handler));
}

void Advert::emit(Event event, const EventArgs& args) {
    std::vector<Handler> handlers;
    {
        // A copy, so a handler may subscribe more without deadlocking.
        std::lock_guard lock(handlers_mutex_);
        handlers = handlers_[static_cast<std::size_t>(event)];
    }
    // Runs without the lock; a handler subscribed during this loop is first called at the next
    // emit.
    for (const Handler& h : handlers) h(*this, args);
}

}  // namespace engine::ads
