#include "engine/ads/offline_provider.h"

namespace engine::ads {
namespace {

constexpr auto kFailAfter = std::chrono::milliseconds(50);

class OfflineAdvert final : public Advert {
public:
    OfflineAdvert(Format f, const std::string& unit, std::uint64_t serial, std::weak_ptr<EventThread> events)
        : Advert(f, unit, serial), events_(std::move(events)) {}

    void load(const Request&) override {
        if (auto events = events_.lock())
            events->at(EventThread::Clock::now() + kFailAfter, [self = shared_from_this()] {
                self->emit(Event::failed_to_load, EventArgs::failure("No network connection"));
            });
    }
    bool is_loaded() const override { return false; }
    void show() override {
        if (format() != Format::rewarded) return;
        if (auto events = events_.lock())
            events->soon([self = shared_from_this()] { self->emit(Event::failed_to_show, EventArgs::failure("The advert is not loaded")); });
    }

private:
    std::weak_ptr<EventThread> events_;
};

}  // namespace

OfflineProvider::OfflineProvider() : events_(std::make_shared<EventThread>()) {}

std::shared_ptr<Advert> OfflineProvider::create(Format format, const std::string& unit_id) {
    const std::uint64_t serial = ++made_[static_cast<int>(format)];
    return std::make_shared<OfflineAdvert>(format, unit_id, serial, events_);
}

}  // namespace engine::ads
