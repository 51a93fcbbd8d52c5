#pragma once
// The game executable's command line.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>
#include <utility>

struct RunOptions {
    bool headless = false;
    bool mute = false;                    // the window's sound goes to no device (headless runs never have one)
    std::optional<std::uint64_t> frames;  // stop after this many frames
    std::optional<std::uint64_t> seed;    // default: from the clock
    std::string data_dir;                 // default: SDL's pref path
    int width = 1280, height = 720;
    std::string watch_file;  // a flight's code to play back (a file share wrote, a link's code)
    std::string input_file, record_file, state_out_file, trace_file, screenshot_file, frame_times_file;
    std::vector<std::string> trace_keys;  // members of each trace line; empty: all of them
    // For this run only, over the settings file's values.
    std::optional<std::string> ads, ad_unit_interstitial, ad_unit_rewarded;
    std::string assets = FLIGHT_ASSET_DIR;  // sprites, tuning, catalogue: a copy lets a designer try numbers
    std::string catalogue_file;             // default: the assets' obstacle catalogue
    std::optional<std::pair<std::int32_t, std::int32_t>> obstacle_rows;  // default: the tuning's
    bool editor = false;  // the designers' obstacle editor instead of the game
    bool help = false;
};

// Parses argv; on a bad option, value or combination returns nullopt and sets `error` to a
// one-line message.
std::optional<RunOptions> parse_options(int argc, const char* const* argv, std::string& error);
const char* usage_text();
