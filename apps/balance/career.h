#pragma once
// One career on the real game: a new account, flight after flight, each launched, flown and
// shopped after by a policy, until the flights are played or everything is bought.
#include <cstdint>
#include <functional>
#include <string>

#include "career_result.h"
#include "policy.h"

struct CareerSettings {
    std::uint64_t seed = 1;
    int flights = 100;
    // Frames one flight may last from its launch; a flight still going then is ended without
    // its game-over reward, so a hero stuck in the air cannot hold up a career.
    int frame_cap = 60 * 60 * 10;
    std::function<void()> after_flight;        // progress: called once per flight played
    std::string asset_dir = FLIGHT_ASSET_DIR;  // where the game's sprites, tuning and catalogue are
    int starter = 0;                           // equipped from the start (a new account's is 0)
};

CareerResult play_career(const Policy& policy, const CareerSettings& settings);
