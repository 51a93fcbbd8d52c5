#pragma once
// Counts the obstacles a flight spawns, told by the spawner itself: by catalogue row, by whether
// the hero was below the altitude threshold when they came, and how many were gone again after
// their first frame (placed too far from the hero to live).
#include <array>
#include <cstdint>
#include <vector>

#include "engine/scene/handle.h"

class ff;

class SpawnTally {
public:
    static constexpr float kThreshold = 550;  // the spawner's altitude threshold, in play field units

    // Listens to the controller's spawner until destroyed; `c` must outlive the tally.
    explicit SpawnTally(ff& c);
    ~SpawnTally();
    SpawnTally(const SpawnTally&) = delete;
    SpawnTally& operator=(const SpawnTally&) = delete;

    // After every frame of a flight: the obstacles of the frame before have had their first frame.
    void after_frame();
    // A new play field: what was spawned belongs to the old one.
    void new_flight();

    // [row][0] below the threshold, [row][1] at or above it.
    const std::vector<std::array<std::int64_t, 2>>& rows() const { return rows_; }
    std::int64_t spawns() const { return spawns_; }
    std::int64_t removed_in_first_frame() const { return removed_first_; }

private:
    ff& controller_;
    std::vector<std::array<std::int64_t, 2>> rows_;
    std::int64_t spawns_ = 0, removed_first_ = 0;
    std::vector<engine::ObjRef> fresh_;     // spawned in the frame just played
    std::vector<engine::ObjRef> checking_;  // spawned the frame before: their first frame is over
};
