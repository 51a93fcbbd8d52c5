// The game executable: a window for play, or --headless for tests and simulation.
#include "engine/sdl/sdl_backend.h"
#include "runner/start_up.h"

int main(int argc, char** argv) {
    // The system keeps the game's data in a folder named for it (organisation and app alike).
    const Platform desktop{[] { return engine::sdl::SdlBackend::pref_path("flight", "flight"); }, "",
                           engine::sdl::SdlBackend::route_log};
    GameRun run;
    if (const auto status = start_game(argc, argv, desktop, run)) return *status;
    return run.runner->run_to_end();
}
