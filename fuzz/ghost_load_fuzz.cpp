// libFuzzer target for the ghost loader: every input is read as the text of ghost.json. The
// loader must say no (without throwing) or give a track the game can fly: a step of at least one
// frame, at least one point, every coordinate finite; and what the writer makes of that track
// must load again. A broken rule aborts, so the fuzzer keeps the input.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "game/ghost/ghost_file.h"

namespace {

[[noreturn]] void broken(const char* rule) {
    std::fprintf(stderr, "ghost_load_fuzz: broken: %s\n", rule);
    std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::string error;
    const auto track = ghost_from_text(text, error);
    if (!track) {
        if (error.empty()) broken("a refused ghost says why");
        return 0;
    }
    if (track->every < 1) broken("a step of at least one frame");
    if (track->points.empty()) broken("at least one point");
    for (const engine::Vec2& p : track->points)
        if (!std::isfinite(p.x) || !std::isfinite(p.y)) broken("every coordinate finite");
    const auto again = ghost_from_text(ghost_to_text(*track), error);
    if (!again) broken(("the written track loads again: " + error).c_str());
    if (again->every < track->every) broken("the written track keeps its step or a longer one");
    return 0;
}
