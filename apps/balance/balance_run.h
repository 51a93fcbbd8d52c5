#pragma once
// A whole run of the tool: careers played in workers, then the report written from them.
#include <string>
#include <vector>

#include "career.h"
#include "career_result.h"
#include "options.h"

// One career to play: the policy's name and its settings (progress is the runner's).
struct CareerPlan {
    std::string policy;
    CareerSettings settings;
};

// Plays the plans in `jobs` workers (0: one per core) and returns them in plan order; an empty
// list when a worker failed (already reported on stderr). `label` heads the progress line.
std::vector<CareerResult> play_plans(const std::vector<CareerPlan>& plans, int jobs, bool quiet,
                                     const std::string& label);
// Plays the careers of `o` (career k with seed o.seed + k) and returns them in career order.
std::vector<CareerResult> play_careers(const BalanceOptions& o);
