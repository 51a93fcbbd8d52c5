#pragma once
// What one career showed, flight by flight, and what it bought when. Workers hand it to the
// parent process as JSON.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

struct FlightRow {
    int flight = 0;   // 1 for the career's first flight
    int starter = 0;  // equipped at the launch
    int gun = 0;
    float fill = 0;             // strength of the launch (the power indicator's fill)
    std::int64_t distance = 0;  // whole metres, as the game over paid them
    std::int64_t record = 0;    // the account's record after the flight
    bool new_record = false;
    float top = 0;                   // highest point of the hero in the flight, world units
    double seconds = 0;              // from the launch to rest, simulated
    double game_seconds = 0;         // the same in game time, which a freeze holds
    int bounces = 0;                 // off the ground
    double ground_seconds = 0;       // from the first touch of the ground to rest
    double cycle_seconds = 0;        // the whole round: seat, aim, flight, game-over wait, shop
    double minutes = 0;              // play time at the end of this round
    std::int64_t paid = 0;           // coins the flight brought in (pickups and the game-over reward)
    std::int64_t pickups = 0;        // coins picked up in flight
    std::int64_t diamonds = 0;       // diamonds picked up in flight
    std::int64_t diamonds_paid = 0;  // diamonds the flight brought in
    std::int64_t spent = 0;          // coins spent in the shop after the flight
    std::int64_t spent_diamonds = 0;
    std::int64_t coins = 0;  // balance after the shop
    std::int64_t diamond_balance = 0;
    int actions = 0;      // shots and power-ups used in flight
    bool capped = false;  // stopped by the frame cap instead of coming to rest
    bool caught = false;  // ended held by a catching obstacle
    std::string bought;   // items bought after it, joined by "; "
};

// When an item was first affordable or bought: after which flight, at which minute of play.
struct ItemMoment {
    int flight = 0;  // 0: never
    double minutes = 0;
    bool happened() const { return flight > 0; }
};

struct ItemTimes {
    std::int32_t list_id = 0;
    ItemMoment affordable;
    ItemMoment bought;
};

struct CareerResult {
    std::string policy;
    std::uint64_t seed = 0;
    std::vector<FlightRow> flights;
    std::vector<ItemTimes> items;  // one per shop item, in catalogue order
    // Spawned obstacles by catalogue row: [0] with the hero below the altitude threshold, [1] at
    // or above it.
    std::vector<std::array<std::int64_t, 2>> rows;
    std::vector<std::string> row_names;           // the catalogue's label of each row
    std::int64_t spawns = 0;                      // obstacles placed by the spawner
    std::int64_t spawns_removed_first_frame = 0;  // of them, gone again after their first frame
    std::int64_t saved_coins = 0;                 // the account as the save file holds it at the end
    std::int64_t saved_diamonds = 0;
};

nlohmann::json to_json(const CareerResult& r);
CareerResult career_from_json(const nlohmann::json& j);
