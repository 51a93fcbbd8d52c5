#pragma once
// --input: the script's actions, each played at the start of its frame.
#include <cstddef>
#include <vector>

#include "engine/input/input_script.h"
#include "engine/scene/scene_driver.h"
#include "input_record.h"

class ScriptInput {
public:
    // `script` is the caller's and outlives this; the record gets the calls, keys and buttons
    // played (the pointer's actions it takes from the pointer itself).
    ScriptInput(const std::vector<engine::InputAction>& script, InputRecord& record)
        : script_(script), record_(record) {}

    // A script owns the pointer and the keys for its whole run, so a replay is not undone by the
    // player's mouse.
    bool owns_input() const { return !script_.empty(); }
    // Plays every action due by `frame`: calls go to the driver's scene at once, the pointer's
    // actions into `pointer` and keys and buttons onto `keys`, for the coming frame.
    void play(std::uint64_t frame, engine::SceneDriver& driver, engine::PointerInput& pointer,
              std::vector<engine::KeyEvent>& keys);

private:
    const std::vector<engine::InputAction>& script_;
    InputRecord& record_;
    std::size_t next_ = 0;
};
