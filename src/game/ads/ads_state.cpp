/*
 * Builds the object from the ledger's answers, with the same three fields for both formats; only
 * `showing` comes from the caller.
 */
#include "game/ads/ads_state.h"

nlohmann::ordered_json describe_ads(const ads_records& ads, bool showing) {
    using json = nlohmann::ordered_json;
    const advert_ledger& objects = ads.advert_objects();
    auto kind = [&](engine::ads::Format f) {
        const auto state = objects.current_state(f);
        // Null until the first advert of the format is tracked.
        return json{{"state", state ? json(advert_state_name(*state)) : json(nullptr)},
                    {"objects", objects.alive(f)},
                    {"shown", objects.shown_count(f)}};
    };
    return json{{"interstitial", kind(engine::ads::Format::interstitial)},
                {"rewarded", kind(engine::ads::Format::rewarded)},
                {"showing", showing}};
}
