// The game headless, stopped by signals while a save is held up by the disk (an fsync that never
// returns, put in by the fault shim): the first signal asks for the stop, which waits for that
// save; a second ends the run at once, and the save on the disk stays whole.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "test_helpers.h"

namespace {

namespace fs = std::filesystem;

// Waits for `done` to come true, for at most a minute (a machine under load is slow).
template <class F>
bool within_a_minute(F done) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::minutes(1);
    while (!done()) {
        if (std::chrono::steady_clock::now() > end) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return true;
}

TEST(StopSignals, ASecondStopSignalEndsTheRunWhileTheFirstWaitsForASave) {
    const fs::path dir = fs::temp_directory_path() / ("flight-stop-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir / "data");
    const std::string data = (dir / "data").string();
    const std::string marker = (dir / "fsync-started").string();
    const std::string script = (dir / "input.txt").string();
    std::ofstream(script) << "5 call save\n";
    // A first run leaves the save and the settings, so that the next writes only the save.
    ASSERT_EQ(
        std::system((std::string(FLIGHT_BIN) + " --headless --frames 10 --data-dir " + data + " 2>/dev/null").c_str()),
        0);
    const std::string saved = read_file(dir / "data/jop.jop");
    ASSERT_FALSE(saved.empty());

    const pid_t game = ::fork();
    ASSERT_GE(game, 0);
    if (game == 0) {
        ::setenv("LD_PRELOAD", FAULT_SHIM, 1);
        ::setenv("ASAN_OPTIONS", "verify_asan_link_order=0", 1);
        ::setenv("FAULT_FSYNC_HANGS", marker.c_str(), 1);
        ::execl(FLIGHT_BIN, FLIGHT_BIN, "--headless", "--frames", "100000000", "--data-dir", data.c_str(), "--input",
                script.c_str(), static_cast<char*>(nullptr));
        ::_exit(127);
    }
    int status = 0;
    auto ended = [&] { return ::waitpid(game, &status, WNOHANG) == game; };
    ASSERT_TRUE(within_a_minute([&] { return fs::exists(marker); })) << "the save never began";
    ASSERT_EQ(::kill(game, SIGINT), 0);
    ASSERT_EQ(::kill(game, SIGTERM), 0);
    const bool stopped = within_a_minute(ended);
    if (!stopped) {
        ::kill(game, SIGKILL);
        ::waitpid(game, &status, 0);
    }
    EXPECT_TRUE(stopped) << "the second signal did not end the run";
    // Ended by whichever of the two came second.
    EXPECT_TRUE(WIFSIGNALED(status) && (WTERMSIG(status) == SIGTERM || WTERMSIG(status) == SIGINT)) << status;
    EXPECT_EQ(read_file(dir / "data/jop.jop"), saved);
    fs::remove_all(dir);
}

}  // namespace
