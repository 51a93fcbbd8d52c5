#pragma once
// The advertising network as the game uses it, and no more: an interstitial or rewarded advert
// object for a unit id, handlers subscribed to its events, an empty request, load, is-loaded and
// show. A phone build puts the real network's SDK behind this; the desktop, scripted and offline
// providers of this folder stand in for it.
//
// Threads: the operations are called on the main thread. Events come on a thread of the
// provider's own, after the operation that caused them has returned; a handler that touches
// the scene hands its work to the main thread (see on_main_thread.h).
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace engine {
class ScreenCover;
}

namespace engine::ads {

enum class Format { interstitial, rewarded };

enum class Event { loaded, failed_to_load, opening, failed_to_show, earned_reward, closed, leaving_application };
inline constexpr std::size_t kEventKinds = 7;

const char* format_name(Format f);  // "interstitial", "rewarded"

// An advert request with nothing set: no keywords, no targeting.
struct Request {};

// What an event carries: failures a message, a reward the network's own amount and type.
struct EventArgs {
    std::string message;
    std::string reward_type;
    double reward_amount = 0;

    static EventArgs failure(std::string message) { return {std::move(message), {}, 0}; }
    static EventArgs reward(std::string type, double amount) { return {{}, std::move(type), amount}; }
};

class Advert;
using Handler = std::function<void(Advert& sender, const EventArgs& args)>;

class Advert : public std::enable_shared_from_this<Advert> {
public:
    virtual ~Advert() = default;
    Advert(const Advert&) = delete;
    Advert& operator=(const Advert&) = delete;

    Format format() const { return format_; }
    const std::string& unit_id() const { return unit_id_; }
    // 1 for the provider's first object of this format, then 2, 3, ...
    std::uint64_t serial() const { return serial_; }

    // Handlers of one event are called in the order they were subscribed.
    void subscribe(Event event, Handler handler);
    // Asynchronous: the outcome comes as `loaded` or `failed_to_load`.
    virtual void load(const Request& request) = 0;
    // Whether a load has finished and the advert can be shown.
    virtual bool is_loaded() const = 0;
    // Full screen; the events `opening`, then `earned_reward` (rewarded, watched to the end) and
    // `closed` follow, or `failed_to_show`.
    virtual void show() = 0;

    // For providers: calls the handlers of `event` on the calling thread.
    void emit(Event event, const EventArgs& args = {});

protected:
    Advert(Format format, std::string unit_id, std::uint64_t serial)
        : format_(format), unit_id_(std::move(unit_id)), serial_(serial) {}

private:
    const Format format_;
    const std::string unit_id_;
    const std::uint64_t serial_;
    std::mutex handlers_mutex_;
    std::array<std::vector<Handler>, kEventKinds> handlers_;
};

class Provider {
public:
    virtual ~Provider() = default;
    virtual std::shared_ptr<Advert> create(Format format, const std::string& unit_id) = 0;
    // What covers the game while an advert of this provider shows; null for one that shows none.
    virtual std::shared_ptr<ScreenCover> cover() { return nullptr; }
};

}  // namespace engine::ads
