#pragma once
// The catalogue entries, power-up slots, faces and effects the code tests by number. The numbers
// are the account's and the scene's: a save file and the scene lists are indexed by them.
#include <cstddef>
#include <cstdint>

namespace starter {
inline constexpr std::int32_t cannon = 0;  // cannon without sight, fired by its animation
inline constexpr std::int32_t slingshot = 1;
inline constexpr std::int32_t sighted_cannon = 2;  // fires at once and plays its animation
inline constexpr std::int32_t big_sighted_cannon = 3;
inline constexpr std::int32_t fuse_barrel = 4;
inline constexpr std::int32_t big_cannon = 5;  // cannon without sight, fired by its animation
}  // namespace starter

namespace slot {
inline constexpr std::int32_t small_boost = 0;
inline constexpr std::int32_t shield = 1;
inline constexpr std::int32_t magnet = 2;
inline constexpr std::int32_t spare_shot = 3;
inline constexpr std::int32_t blue_fire = 4;
inline constexpr std::int32_t big_boost = 5;
inline constexpr std::int32_t count = 6;
}  // namespace slot

namespace face {
inline constexpr std::size_t start = 0;   // at the start of a flight and while carried
inline constexpr std::size_t caught = 6;  // held by a catching obstacle
inline constexpr std::size_t resting = 7;
}  // namespace face

// Indices into the controller's `effects`.
namespace effect {
inline constexpr std::size_t new_record = 0;
inline constexpr std::size_t kaki = 1;
inline constexpr std::size_t catch_ = 2;
inline constexpr std::size_t explosion = 4;
inline constexpr std::size_t shield_hit = 5;
inline constexpr std::size_t freeze = 6;
inline constexpr std::size_t alien = 7;
inline constexpr std::size_t big_boost = 8;
inline constexpr std::size_t shield = 9;
inline constexpr std::size_t shot = 10;
inline constexpr std::size_t blue_fire = 11;
}  // namespace effect

// Rows of the obstacle catalogue with a role of their own in the hero's touch.
namespace row {
inline constexpr std::int32_t squash_a = 3;  // heavy things that squash a hero lying at rest
inline constexpr std::int32_t squash_b = 11;
inline constexpr std::int32_t squash_c = 24;  // also gone after touching a hero in flight
inline constexpr std::int32_t freeze_a = 5;   // freeze the game with a flash
inline constexpr std::int32_t freeze_b = 8;
inline constexpr std::int32_t ammunition = 17;  // one more shot for the gun
}  // namespace row

// Shop tabs, as the buttons' numbers give them.
namespace tab {
inline constexpr std::int32_t power_ups = 0;
inline constexpr std::int32_t guns = 1;
inline constexpr std::int32_t starters = 2;
inline constexpr std::int32_t characters = 3;
inline constexpr std::size_t count = 4;
}  // namespace tab
