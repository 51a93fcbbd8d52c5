#pragma once
// A whole run of the tool: careers played in workers, then the report written from them.
#include <string>
#include <vector>

#include "career_result.h"
#include "options.h"

// Plays the careers of `o` (career k with seed o.seed + k) and returns them in career order;
// an empty list when a worker failed (already reported on stderr).
std::vector<CareerResult> play_careers(const BalanceOptions& o);
