#pragma once
// A device with no network: every load fails a moment later with a message, so nothing can be
// shown (`--ads none`).
#include <memory>

#include "engine/ads/advert.h"
#include "engine/ads/event_thread.h"

namespace engine::ads {

class OfflineProvider final : public Provider {
public:
    OfflineProvider();
    std::shared_ptr<Advert> create(Format format, const std::string& unit_id) override;

private:
    std::shared_ptr<EventThread> events_;
    std::uint64_t made_[2]{};
};

}  // namespace engine::ads
