#pragma once
// Counts the obstacles a flight spawns, each once, by its catalogue row and by whether the hero
// was below the altitude threshold when it came.
#include <array>
#include <cstdint>
#include <unordered_set>
#include <vector>

class ff;

class SpawnTally {
public:
    static constexpr float kThreshold = 550;  // the spawner's altitude threshold, in play field units

    explicit SpawnTally(std::size_t rows) : rows_(rows, {0, 0}) {}
    // After a frame: counts the obstacles new in the play field since the last call. The hero's
    // height now is its height when they spawned: the spawner runs after the frame's physics.
    void after_frame(const ff& c);
    // A new play field: what was seen belongs to the old one.
    void new_flight() { seen_.clear(); }
    // [row][0] below the threshold, [row][1] at or above it.
    const std::vector<std::array<std::int64_t, 2>>& rows() const { return rows_; }

private:
    std::vector<std::array<std::int64_t, 2>> rows_;
    std::unordered_set<std::uint64_t> seen_;
};
