#pragma once
// What each starter's launch alone does: plain full-power launches (no gun, no power-ups, the
// obstacles on) of every starter from a new account, one flight per seed, and their medians.
#include <cstdint>
#include <string>
#include <vector>

#include "career_result.h"
#include "options.h"

inline constexpr int kLaunchSeeds = 20;

struct LaunchRow {
    int starter = 0;
    std::int64_t price = 0;
    double seconds = 0;  // medians of the flights; game seconds from the launch to rest
    double metres = 0;
    double bounces = 0;
    double ground_seconds = 0;
};

// Every starter's flights, `seeds` of them from o.seed on, in o.jobs workers; empty when a
// worker failed.
std::vector<LaunchRow> launch_table(const BalanceOptions& o, int seeds = kLaunchSeeds);
// One starter's row from its flights.
LaunchRow launch_row(int starter, std::int64_t price, const std::vector<FlightRow>& flights);
// The table as summary.md shows it, a heading first.
std::string launch_table_text(const std::vector<LaunchRow>& rows, int seeds = kLaunchSeeds);
