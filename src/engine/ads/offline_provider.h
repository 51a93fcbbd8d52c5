#pragma once
// A device with no network: every load fails a moment later with a message, so nothing can be
// shown (`--ads none`). Its cover only keeps its time (see timeline.h).
#include <memory>

#include "engine/ads/advert.h"
#include "engine/ads/timeline.h"

namespace engine::ads {

class OfflineProvider final : public Provider {
public:
    OfflineProvider();
    ~OfflineProvider() override;
    std::shared_ptr<Advert> create(Format format, const std::string& unit_id) override;
    std::shared_ptr<ScreenCover> cover() override { return time_; }

private:
    std::shared_ptr<Timeline> time_;
    std::uint64_t made_[2]{};
};

}  // namespace engine::ads
