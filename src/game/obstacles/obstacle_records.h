#pragma once
// The obstacles' fields of `ff`: the catalogue, the template and the spawn cadence.
#include <cstdint>

struct obstacle_records {
protected:
    std::int32_t timer_spawn = 0;  // frames counted since the last spawn decision
    std::int32_t max_ts = 10;      // value of timer_spawn at which the next decision is taken
};
