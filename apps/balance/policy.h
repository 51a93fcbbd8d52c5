#pragma once
// A player's way of playing: how hard it launches, when it fires the gun and uses power-ups, and
// what it buys in which order. Careers differ by policy and seed only.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/math.h"
#include "engine/base/random.h"

// One item of a buying order.
struct BuyStep {
    std::int32_t list_id = 0;  // 10 × tab + entry
    bool equip = true;         // equip it at once (guns, starters, characters)
};

// When an in-flight action is taken.
enum class Moment {
    at_launch,  // as soon as it can, one action every few frames from the launch on
    falling,    // when the hero comes down below `low_height`
    random,     // on a random frame, with `chance` per frame
    never,      // a player who does not know yet that the hero can be pushed in flight
};

struct Policy {
    std::string name;
    std::vector<BuyStep> coin_order;     // bought with coins, each when affordable, in this order
    std::vector<BuyStep> diamond_order;  // bought with diamonds, likewise
    // The launch strength is drawn from this range; 1 on both ends launches at full power: the
    // cannon's bar at its top, the slingshot pulled fully along its best angle.
    float fill_low = 0.9f, fill_high = 1.0f;
    Moment moment = Moment::falling;
    float low_height = 6;      // world units above the ground line for Moment::falling
    float chance = 0;          // per frame, for Moment::random
    int units_per_flight = 1;  // bought power-up units (magnet, blue fire, big boost) used per flight
};

// "careful", "greedy", "random" or "plain"; `rng` shuffles the random player's order.
std::optional<Policy> make_policy(const std::string& name, engine::Random& rng);
const std::vector<std::string>& policy_names();

// What the hero is doing, as the policy sees it in one frame of a flight.
struct FlightView {
    int frames_since_launch = 0;
    float height = 0;  // within the play field
    engine::Vec2 velocity;
    int shots = 0;                      // gun shots left this flight plus spare shots owned
    int boosts = 0;                     // small boost charges left this flight
    int shields = 0;                    // shield charges left this flight
    int units[6]{};                     // owned units of power-ups by slot (2, 4 and 5 are used)
    int units_used = 0;                 // bought units used in this flight
    int frames_since_action = 1 << 20;  // since the policy's last action in this flight
};

// An operation of the game and its argument.
struct Action {
    const char* operation;
    int argument = 0;
};

// What the policy does in this frame, if anything.
std::optional<Action> decide(const Policy& p, const FlightView& v, engine::Random& rng);
