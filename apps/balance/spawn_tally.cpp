/*
 * Counts obstacles through a callback set on the controller, and keeps each new one until a later
 * frame shows whether it survived.
 */
#include "spawn_tally.h"

#include "game/core/ff.h"
#include "game/obstacles/pref.h"

SpawnTally::SpawnTally(ff& c) : controller_(c), rows_(c.name_prp.size(), {0, 0}) {
    controller_.spawned = [this](pref& p, float hero_height) {
        ++spawns_;
        if (p.index >= 0 && static_cast<std::size_t>(p.index) < rows_.size())
            ++rows_[static_cast<std::size_t>(p.index)][hero_height < kThreshold ? 0 : 1];
        fresh_.emplace_back(&p.object());
    };
}

SpawnTally::~SpawnTally() { controller_.spawned = nullptr; }

void SpawnTally::after_frame() {
    for (const engine::ObjRef& o : checking_)
        if (!o) ++removed_first_;
    // Swapping makes the newest spawns the next to be checked; clearing drops those just examined.
    checking_.swap(fresh_);
    fresh_.clear();
}

void SpawnTally::new_flight() {
    fresh_.clear();
    checking_.clear();
}
