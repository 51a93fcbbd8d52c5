/*
 * Plays the advertising network on the desktop with random delays and failures. An advert's load()
 * draws its outcome at once and queues it on the shared timeline; show() hands a loaded advert to
 * the one AdScreen. The adverts hold the shared Core only weakly, so once the provider is gone
 * their load() and show() do nothing.
 */
#include "engine/ads/desktop_provider.h"

#include <atomic>

#include "engine/ads/timeline.h"

namespace engine::ads {

struct DesktopProvider::Core {
    DesktopNetwork network;
    Random random;
    std::shared_ptr<Timeline> time = std::make_shared<Timeline>();
    std::shared_ptr<AdScreen> screen;
    // Adverts created so far, indexed by Format.
    std::uint64_t made[2]{};
};

namespace {

const char* const kFailures[] = {"No fill", "Network error", "The request timed out"};

class DesktopAdvert final : public Advert {
public:
    DesktopAdvert(Format f, const std::string& unit, std::uint64_t serial, std::weak_ptr<DesktopProvider::Core> core)
        : Advert(f, unit, serial), core_(std::move(core)) {}

    void load(const Request&) override {
        auto core = core_.lock();
        if (!core) return;
        state_ = State::loading;
        const DesktopNetwork& n = core->network;
        // Each load makes the same three draws, whether it fails or not, so its outcome does not
        // shift the random numbers that later loads get. The index into kFailures relies on
        // range() leaving out its upper bound.
        const float delay = static_cast<float>(core->random.range(n.load_min_ms, n.load_max_ms + 1)) / 1000.0f;
        const bool fails = core->random.range(0.0f, 1.0f) < n.fail_chance;
        const char* why = kFailures[core->random.range(0, static_cast<int>(std::size(kFailures)))];
        core->time->after(delay, [self = shared_from_this(), fails, why] {
            auto& me = static_cast<DesktopAdvert&>(*self);
            // Set before the event goes out, so a handler that asks is_loaded() gets the new
            // answer.
            me.state_ = fails ? State::idle : State::loaded;
            if (fails) me.emit(Event::failed_to_load, EventArgs::failure(why));
            else me.emit(Event::loaded);
        });
    }

    bool is_loaded() const override { return state_ == State::loaded; }

    void show() override {
        auto core = core_.lock();
        if (!core) return;
        const char* problem = nullptr;
        // Showing uses up the load: the state becomes `shown`, and another show() needs a new
        // load() first. A refusal because another advert is showing leaves this one loaded, so it
        // can be tried again later.
        if (state_ != State::loaded) problem = "The advert is not ready";
        else if (!core->screen->open(shared_from_this())) problem = "Another advert is showing";
        else state_ = State::shown;
        // An interstitial has no failed-to-show event in the game's use; it just does not show.
        if (problem && format() == Format::rewarded)
            core->time->after(0, [self = shared_from_this(), problem] {
                self->emit(Event::failed_to_show, EventArgs::failure(problem));
            });
    }

private:
    enum class State { idle, loading, loaded, shown };
    std::weak_ptr<DesktopProvider::Core> core_;
    std::atomic<State> state_{State::idle};
};

}  // namespace

DesktopProvider::DesktopProvider(std::uint64_t seed, DesktopNetwork network, Sprite card)
    : core_(std::make_shared<Core>()) {
    core_->network = network;
    core_->random.reseed(seed);
    core_->screen = std::make_shared<AdScreen>(core_->time, network.timing, card);
}

// Stopped explicitly, because a screen handed out by cover() shares the timeline and may keep it
// alive after Core is gone.
DesktopProvider::~DesktopProvider() { core_->time->stop(); }

std::shared_ptr<Advert> DesktopProvider::create(Format format, const std::string& unit_id) {
    // Incremented first, so the first advert of each format gets serial 1, which AdScreen counts
    // on when it picks a headline.
    const std::uint64_t serial = ++core_->made[static_cast<int>(format)];
    return std::make_shared<DesktopAdvert>(format, unit_id, serial, core_);
}

// The host must call this cover's frame() even while no advert shows, since that passes the frames
// on to the timeline the loads wait on.
std::shared_ptr<ScreenCover> DesktopProvider::cover() { return core_->screen; }

}  // namespace engine::ads
