#pragma once
// The balance targets, measured on one career: how long flights last, how soon the first
// purchase comes and how the purchases spread, whether income grows with the launcher, and how
// many spawned obstacles are thrown away at once.
#include <array>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "career_result.h"
#include "launch_table.h"

inline constexpr double kNever = std::numeric_limits<double>::infinity();
// A measure with nothing to measure (no flight with a big starter): shown as "none", met.
inline constexpr double kNone = std::numeric_limits<double>::quiet_NaN();

struct CareerMeasures {
    double median_flight_small_seconds = kNone;  // starters 0 to 3 equipped at the launch
    double median_flight_big_seconds = kNone;    // starters 4 and 5
    double p95_flight_seconds = kNone;
    double capped_flights = 0;
    double first_purchase_flight = kNever;  // flight after which the first item was bought
    double most_items_after_one_flight = 0;
    // Longest stretch without a purchase, in minutes; still open at the career's end when
    // something was never bought.
    double longest_wait_minutes = 0;
    double all_items_minutes = kNever;    // until every item was bought
    double coins_rise_with_starters = 1;  // 1: every starter equipped earns more a minute than the one before
    double spawns_removed_first_frame_percent = kNone;
};

CareerMeasures measure(const CareerResult& r);

// One target: a name, the limit as text, and whether a measured value meets it.
struct Target {
    std::string name;
    std::string limit;
    double (*value)(const CareerMeasures&);
    bool (*met)(double);
    bool yes_no = false;  // the value is 1 (yes) or 0 (no)
};
// The targets of a policy's careers: the careful player's flights have floors as well, the plain
// player's first purchase and flights are a newcomer's.
const std::vector<Target>& targets(const std::string& policy);

// A target on the launch table, met or not by the table as a whole.
struct LaunchTarget {
    std::string name;
    std::string limit;
    double (*value)(const std::vector<LaunchRow>&);
    bool (*met)(double);
};
const std::vector<LaunchTarget>& launch_targets();
// The lowest ratio of a starter's median metres to those of a starter it must beat: every
// cheaper one, and of two at one price either one the other; the fuse barrel, whose power is
// drawn at random, needs to beat only starters 0 to 2. None when no pair is there.
double lowest_launch_ratio(const std::vector<LaunchRow>& rows);

double median(std::vector<double> v);
// The value below which `share` (0 to 1) of the values lie, by the nearest rank.
double percentile(std::vector<double> v, double share);
// Coins a round brought in per minute it took (flight, game over and shop).
double coins_per_minute(const FlightRow& f);
// Each starter in the order the career first launched from it, with the median coins per
// minute of its rounds.
std::vector<std::pair<int, double>> coins_per_minute_by_starter(const CareerResult& r);
// Spawned obstacles per catalogue row over all careers; [0] below the threshold, [1] above.
std::vector<std::array<std::int64_t, 2>> total_rows(const std::vector<CareerResult>& careers);
