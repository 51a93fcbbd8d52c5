#pragma once
// The desktop stand-in for a real advertising network: a load takes from a few hundred
// milliseconds to seconds and sometimes fails with a message; a shown advert covers the window
// (see ad_screen.h). Events come on the provider's own thread, in the frames' time
// (timeline.h), so the same seed gives the same run.
#include <memory>

#include "engine/ads/ad_screen.h"
#include "engine/ads/advert.h"
#include "engine/base/random.h"

namespace engine::ads {

struct DesktopNetwork {
    int load_min_ms = 300;
    int load_max_ms = 2500;
    float fail_chance = 0.15f;  // of a load
    AdTiming timing;
};

class DesktopProvider final : public Provider {
public:
    // `card`: our advert's picture (800 x 480); null draws plain shapes.
    DesktopProvider(std::uint64_t seed, DesktopNetwork network = {}, Sprite card = nullptr);
    ~DesktopProvider() override;
    std::shared_ptr<Advert> create(Format format, const std::string& unit_id) override;
    std::shared_ptr<ScreenCover> cover() override;

    struct Core;  // shared with its adverts, which may outlive the provider

private:
    std::shared_ptr<Core> core_;
};

}  // namespace engine::ads
