/*
 * Turns the text of a network choice into a provider of adverts. run_ad_network picks the seed and
 * the card sprite and hands them to make_ad_network, which reads and parses a script when one is
 * named and reports failure as null with a message in `error`. Whether a failure ends the run
 * depends on where the choice came from.
 */
#include "ad_network.h"

#include <chrono>

#include "engine/ads/desktop_provider.h"
#include "engine/ads/offline_provider.h"
#include "engine/ads/scripted_provider.h"
#include "engine/base/log.h"
#include "path_checks.h"

namespace {
constexpr std::string_view kScript = "script:";
// No network's events for a session run to megabytes; this bounds a device such as /dev/zero.
constexpr std::size_t kLongestAdScript = 32u << 20;
}  // namespace

bool is_ad_network_choice(const std::string& choice) {
    // A bare "script:" is refused, so the file name that make_ad_network cuts out after the prefix
    // has at least one character.
    return choice == "desktop" || choice == "none" || (choice.starts_with(kScript) && choice.size() > kScript.size());
}

std::shared_ptr<engine::ads::Provider> make_ad_network(const std::string& choice, std::uint64_t seed,
                                                       engine::Sprite card, std::string& error) {
    if (choice == "desktop")
        return std::make_shared<engine::ads::DesktopProvider>(seed, engine::ads::DesktopNetwork{}, card);
    if (choice == "none") return std::make_shared<engine::ads::OfflineProvider>();
    if (!is_ad_network_choice(choice)) {
        error = "unknown advertising network \"" + choice + "\" (desktop, none or script:FILE)";
        return nullptr;
    }
    const std::string file = choice.substr(kScript.size());
    std::string text;
    if (!read_whole_file(file, "the advert script", kLongestAdScript, text, error)) return nullptr;
    engine::ScriptError script_error;
    auto lines = engine::ads::parse_ad_script(text, script_error);
    if (!lines) {
        error = file + " line " + std::to_string(script_error.line) + ": " + script_error.message;
        return nullptr;
    }
    return std::make_shared<engine::ads::ScriptedProvider>(std::move(*lines));
}

std::shared_ptr<engine::ads::Provider> run_ad_network(const RunOptions& options, const settings& prefs,
                                                      engine::SpriteLibrary& sprites, std::string& error) {
    const std::uint64_t seed =
        options.seed.value_or(static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()));
    const engine::Sprite card = sprites.has("ad_card") ? sprites.get("ad_card") : nullptr;
    auto network = make_ad_network(prefs.ads, seed, card, error);
    // options.ads is set when the command line named the network; null then goes back to the
    // caller. Otherwise the offline provider steps in and `error` keeps its text, so callers must
    // test the pointer, not the string.
    if (!network && !options.ads) {
        engine::log_error("settings: " + error + "; no adverts in this run");
        network = std::make_shared<engine::ads::OfflineProvider>();
    }
    return network;
}
