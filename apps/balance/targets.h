#pragma once
// The balance targets, measured on one career: how soon the first purchase comes, how long the
// waits between purchases are, how long flights last.
#include <array>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "career_result.h"

inline constexpr double kNever = std::numeric_limits<double>::infinity();

struct CareerMeasures {
    double first_purchase_flight = kNever;  // flight after which the first item was bought
    double next_starter_minutes = kNever;   // play minutes until the first starter was bought
    double all_starters_minutes = kNever;   // until every starter was bought
    double all_items_minutes = kNever;      // until every item was bought
    // Longest stretch without a purchase, in minutes; still open at the career's end when
    // something was never bought.
    double longest_wait_minutes = 0;
    double median_flight_seconds = 0;
};

CareerMeasures measure(const CareerResult& r);

// One target: a name, the limit as text, and whether a measured value meets it.
struct Target {
    std::string name;
    std::string limit;
    double (*value)(const CareerMeasures&);
    bool (*met)(double);
};
const std::vector<Target>& targets();

double median(std::vector<double> v);
// Spawned obstacles per catalogue row over all careers; [0] below the threshold, [1] above.
std::vector<std::array<std::int64_t, 2>> total_rows(const std::vector<CareerResult>& careers);
