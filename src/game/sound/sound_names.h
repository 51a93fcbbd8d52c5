#pragma once
// The sounds and music loops the game starts by name; assets/sounds.json holds one of each, and
// the start-up check reports any it lacks.
#include <array>
#include <string_view>

namespace sfx {
// Launches, one per kind of launcher.
inline constexpr std::string_view cannon_boom = "cannon_boom";
inline constexpr std::string_view slingshot_snap = "slingshot_snap";
inline constexpr std::string_view fuse_hiss = "fuse_hiss";  // loops while the fuse burns
inline constexpr std::string_view barrel_blast = "barrel_blast";
// The flight.
inline constexpr std::string_view bounce = "bounce";      // louder for harder hits
inline constexpr std::string_view hit_push = "hit_push";  // obstacle contacts, by kind
inline constexpr std::string_view hit_catch = "hit_catch";
inline constexpr std::string_view hit_explode = "hit_explode";
inline constexpr std::string_view hit_shield = "hit_shield";
inline constexpr std::string_view hit_fall = "hit_fall";
inline constexpr std::string_view ammo = "ammo";
inline constexpr std::string_view coin = "coin";
inline constexpr std::string_view diamond = "diamond";
inline constexpr std::string_view alien_grab = "alien_grab";
inline constexpr std::string_view shot = "shot";
inline constexpr std::string_view freeze = "freeze";
inline constexpr std::string_view flash = "flash";
// Power-ups, by slot (see slot:: in catalogue_ids.h).
inline constexpr std::string_view small_boost = "small_boost";
inline constexpr std::string_view shield = "shield";
inline constexpr std::string_view magnet = "magnet";
inline constexpr std::string_view spare_shot = "spare_shot";
inline constexpr std::string_view blue_fire = "blue_fire";
inline constexpr std::string_view big_boost = "big_boost";
inline constexpr std::array<std::string_view, 6> power_up{small_boost, shield,    magnet,
                                                          spare_shot,  blue_fire, big_boost};
// Screens.
inline constexpr std::string_view new_record = "new_record";
inline constexpr std::string_view game_over = "game_over";
inline constexpr std::string_view button = "button";
inline constexpr std::string_view not_money = "not_money";
inline constexpr std::string_view advert = "advert";  // the rewarded advert's prize is paid

inline constexpr std::array<std::string_view, 28> all{
    cannon_boom, slingshot_snap, fuse_hiss,  barrel_blast, bounce, hit_push,  hit_catch,
    hit_explode, hit_shield,     hit_fall,   ammo,         coin,   diamond,   alien_grab,
    shot,        freeze,         flash,      small_boost,  shield, magnet,    spare_shot,
    blue_fire,   big_boost,      new_record, game_over,    button, not_money, advert};
}  // namespace sfx

// The music loops.
namespace tune {
inline constexpr std::string_view menu = "menu";
inline constexpr std::string_view flight = "flight";
inline constexpr std::array<std::string_view, 2> all{menu, flight};
}  // namespace tune
