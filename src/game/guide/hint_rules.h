#pragma once
// Which first-flight hint a player needs now: one for the equipped launcher before the launch,
// then "tap to shoot" from the moment the launch is set going and in flight while shots are left, then the power-up
// buttons once the player owns one. Each goes for good once the player has done what it says.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace hint {
inline constexpr std::string_view aim_fire = "aim_fire";          // cannons: crosshair, then fire
inline constexpr std::string_view pull_release = "pull_release";  // slingshot
inline constexpr std::string_view press_barrel = "press_barrel";  // fuse barrel
inline constexpr std::string_view one_press = "one_press";        // any launcher in one-button play
inline constexpr std::string_view tap_to_shoot = "tap_to_shoot";
inline constexpr std::string_view power_ups = "power_ups";
}  // namespace hint

struct hint_situation {
    bool before_launch = false;  // the hero waits in the launcher
    bool flying = false;         // launched and not yet at rest
    bool busy = false;           // a menu, the shop, the settings, a game over or an advert is up
    std::int32_t starter = 0;    // the equipped launcher's id
    std::int32_t shots = 0;      // shots of this flight's gun left
    std::int64_t power_ups = 0;  // power-up charges and units usable in this flight
    bool one_button = false;     // one-button play: every launcher works with a press and release
    bool launching = false;      // before the launch: the player has fired, or lit the fuse
};

// The hint a launcher needs; every launcher has one, and one-button play one for them all.
std::string_view launcher_hint(std::int32_t starter, bool one_button);
// The hint to show, or empty for none.
std::string_view pick_hint(const hint_situation& now, const std::vector<std::string>& done);
// What the hint says on screen.
std::string_view hint_text(std::string_view name);
