#pragma once
// The adverts' fields of `ff`.
#include <memory>
#include <string>

#include "engine/ads/advert.h"
#include "game/ads/advert_ledger.h"

struct ads_records {
    std::shared_ptr<engine::ads::Provider> ad_network;  // scene: the advertising network
    std::string interstitial_unit;                      // settings: the network's unit id of the interstitial advert
    std::string rewarded_unit;                          // settings: the network's unit id of the rewarded advert

    // Read by the state object and the tests.
    const advert_ledger& advert_objects() const { return adverts; }

protected:
    std::shared_ptr<engine::ads::Advert> interstitial;  // the current interstitial advert
    std::shared_ptr<engine::ads::Advert> rewardedAd;    // the current rewarded advert
    advert_ledger adverts;                              // every advert object that may still deliver events
    bool advert_covering = false;                       // an advert covered the screen at the last frame's look
};
