/*
 * Picks a hint name from a snapshot of the flight and the names already done, then maps that name
 * to screen text. Nothing is stored here: the caller supplies both inputs, and an empty view means
 * no hint.
 */
#include "game/guide/hint_rules.h"

#include <algorithm>

#include "game/core/catalogue_ids.h"

std::string_view launcher_hint(std::int32_t starter, bool one_button) {
    // Tested first, so one-button play overrides the starter's own hint.
    if (one_button) return hint::one_press;
    if (starter == starter::slingshot) return hint::pull_release;
    if (starter == starter::fuse_barrel) return hint::press_barrel;
    return hint::aim_fire;
}

std::string_view pick_hint(const hint_situation& now, const std::vector<std::string>& done) {
    auto needed = [&](std::string_view name) { return std::find(done.begin(), done.end(), name) == done.end(); };
    if (now.busy) return {};
    const std::string_view launcher = launcher_hint(now.starter, now.one_button);
    // "tap to shoot" comes while the hero is still on its way out, so it is read in time.
    if (now.before_launch && !now.launching && needed(launcher)) return launcher;
    // Also reached before the launch once the launcher hint is done: shots = 3 still gives nothing
    // until `launching` or `flying` is set.
    if (!now.flying && !now.launching) return {};
    // Outranks the power-up hint, which waits until this one is done or shots reach 0.
    if (now.shots > 0 && needed(hint::tap_to_shoot)) return hint::tap_to_shoot;
    // The power-up buttons come up with the launch.
    if (now.flying && now.power_ups > 0 && needed(hint::power_ups)) return hint::power_ups;
    return {};
}

std::string_view hint_text(std::string_view name) {
    if (name == hint::aim_fire) return "press the crosshair, then fire at a full bar";
    if (name == hint::pull_release) return "pull the pouch back and let go";
    if (name == hint::press_barrel) return "press the barrel to light its fuse";
    if (name == hint::one_press) return "press anywhere, then let go to launch";
    if (name == hint::tap_to_shoot) return "tap to shoot";
    if (name == hint::power_ups) return "tap a power-up button to use it";
    return {};
}
