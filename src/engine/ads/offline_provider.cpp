/*
 * Makes adverts whose loads all fail shortly after the request, by way of the timeline, so the
 * game meets the same asynchronous order as with a working network. The adverts hold the timeline
 * weakly and fall silent once the provider is gone.
 */
#include "engine/ads/offline_provider.h"

namespace engine::ads {
namespace {

constexpr float kFailAfter = 0.05f;  // seconds

class OfflineAdvert final : public Advert {
public:
    OfflineAdvert(Format f, const std::string& unit, std::uint64_t serial, std::weak_ptr<Timeline> time)
        : Advert(f, unit, serial), time_(std::move(time)) {}

    void load(const Request&) override {
        if (auto time = time_.lock())
            time->after(kFailAfter, [self = shared_from_this()] {
                self->emit(Event::failed_to_load, EventArgs::failure("No network connection"));
            });
    }
    bool is_loaded() const override { return false; }
    void show() override {
        // As with the desktop provider, a refused interstitial reports nothing; only a rewarded
        // advert sends `failed_to_show`.
        if (format() != Format::rewarded) return;
        if (auto time = time_.lock())
            time->after(0, [self = shared_from_this()] {
                self->emit(Event::failed_to_show, EventArgs::failure("The advert is not loaded"));
            });
    }

private:
    std::weak_ptr<Timeline> time_;
};

}  // namespace

OfflineProvider::OfflineProvider() : time_(std::make_shared<Timeline>()) {}

// cover() hands out this same timeline, so another owner may keep it alive; stopping it here does
// not depend on who lets go last.
OfflineProvider::~OfflineProvider() { time_->stop(); }

std::shared_ptr<Advert> OfflineProvider::create(Format format, const std::string& unit_id) {
    const std::uint64_t serial = ++made_[static_cast<int>(format)];
    return std::make_shared<OfflineAdvert>(format, unit_id, serial, time_);
}

}  // namespace engine::ads
