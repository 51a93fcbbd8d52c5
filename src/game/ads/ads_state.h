#pragma once
// The adverts' part of the runner's state object.
#include <nlohmann/json.hpp>

#include "game/ads/ads_records.h"

// {"interstitial": {"state", "objects", "shown"}, "rewarded": {...}, "showing"}; `showing`:
// whether an advert covers the screen.
nlohmann::ordered_json describe_ads(const ads_records& ads, bool showing);
