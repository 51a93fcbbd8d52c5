#pragma once
// The balance tool's command line.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

struct BalanceOptions {
    std::string policy = "careful";
    int careers = 8;
    int flights = 300;
    std::uint64_t seed = 1;
    std::string out = "balance-report";
    std::string assets = FLIGHT_ASSET_DIR;  // the game's assets: a copy lets a designer try numbers
    int jobs = 0;                           // worker processes; 0: one per core
    int frame_cap = 60 * 60 * 10;
    bool help = false;
    bool quiet = false;              // no progress line
    bool launch_table_only = false;  // no careers: the launch table and its targets alone
};

// The options, or the one-line reason they are wrong.
struct ParsedOptions {
    std::optional<BalanceOptions> options;
    std::string error;
};

ParsedOptions parse_options(const std::vector<std::string>& args);
std::string usage_text();
