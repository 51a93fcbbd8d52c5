/*
 * Turns the command line into a RunOptions. parse_options walks the arguments once, and small
 * helpers check the form of numbers, sizes, ranges and lists. The first bad argument ends the walk
 * with a message and no options; combinations are checked after the walk, so the order of the
 * options does not matter to them. When a value option is repeated, the last one wins.
 */
#include "options.h"

#include "ad_network.h"

#include <charconv>
#include <cstring>
#include <string_view>

namespace {

// Reads all of `s` as one number. from_chars skips no spaces and takes no leading plus, and a
// number too large for T sets ec, so " 5", "+5" and an overflow are refused. For an unsigned T a
// minus sign is refused too.
template <class T>
bool whole(std::string_view s, T& out) {
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    // from_chars stops at the first character that is no digit: "60fps" reads 60 with p at the
    // "f", and only the comparison with the end turns it down.
    return ec == std::errc() && p == s.data() + s.size();
}

// "a,b,c" into its words; false for an empty word.
bool key_list(std::string_view s, std::vector<std::string>& out) {
    out.clear();
    for (;;) {
        const auto comma = s.find(',');
        const std::string_view word = s.substr(0, comma);
        // Catches an empty list, a doubled comma and a trailing one: "a," takes "a", then leaves
        // nothing for the next turn. Words taken before the failure stay in `out`.
        if (word.empty()) return false;
        out.emplace_back(word);
        // With no comma left, substr above has taken the whole rest, so this was the last word.
        if (comma == std::string_view::npos) return true;
        s.remove_prefix(comma + 1);
    }
}

// Splits at the first "x": "1280x720" gives 1280 and 720, while "1280x720x2" fails because "720x2"
// is no whole number. w and h may already be overwritten when this returns false, so the caller
// must drop them.
bool screen_size(std::string_view s, int& w, int& h) {
    const auto x = s.find('x');
    return x != std::string_view::npos && whole(s.substr(0, x), w) && whole(s.substr(x + 1), h) && w > 0 && h > 0 &&
           w <= 16384 && h <= 16384;
}

// Both halves must be there, since an empty half is no number: "3:" fails. Negative numbers pass,
// and "0:0" passes as an ordinary pair.
bool row_range(std::string_view s, std::pair<std::int32_t, std::int32_t>& out) {
    const auto colon = s.find(':');
    return colon != std::string_view::npos && whole(s.substr(0, colon), out.first) &&
           whole(s.substr(colon + 1), out.second);
}

}  // namespace

const char* usage_text() {
    // FLIGHT_ASSET_DIR has to be a string literal: it is joined with its neighbours into one
    // static string, which the caller does not free.
    return "usage: flight [options]\n"
           "  --headless          run without a window (fixed 1/60 s frames)\n"
           "  --mute              play no sound through the speakers (settings unchanged)\n"
           "  --frames N          stop after N frames\n"
           "  --seed S            seed the random source (default: from the clock)\n"
           "  --data-dir DIR      the persistent data folder (default: the app's own)\n"
           "  --screen WxH        screen size in pixels (default 1280x720)\n"
           "  --input FILE        play a script of input: '<frame> call <op> [int]',\n"
           "                      '<frame> down|move|up <x> <y>', '<frame> key NAME down|up'\n"
           "                      (SDL key names, lower case: space, return, escape, up, 1),\n"
           "                      '<frame> pad BUTTON down|up' (a, start, leftshoulder, dpup)\n"
           "  --record FILE       write this run's input in the same format\n"
           "  --watch FILE        play back the flight whose code FILE holds (as the share\n"
           "                      button writes it), then race it; --input's actions wait\n"
           "                      until the flight is at rest\n"
           "  --state-out FILE    at exit, write the game's state as JSON\n"
           "  --trace FILE        write the state after every frame (JSON Lines)\n"
           "  --trace-keys LIST   only these members of the state in each trace line, e.g.\n"
           "                      flags,labels,camera,hero (\"frame\" is always there)\n"
           "  --screenshot FILE   at exit, save the window's picture as PNG (not with --headless)\n"
           "  --ads NETWORK       where adverts come from: desktop, none (offline) or\n"
           "                      script:FILE ('<frame> rewarded|interstitial[#N] <event>')\n"
           "  --ad-unit-interstitial ID, --ad-unit-rewarded ID\n"
           "                      the network's unit ids (default: from settings.json)\n"
           "  --assets DIR        the game's assets (sprites, tuning.json, obstacles.json, ...)\n"
           "                      to play with (default " FLIGHT_ASSET_DIR
           ")\n"
           "  --catalogue FILE    read the obstacle catalogue from FILE instead of the\n"
           "                      assets' obstacles.json (catalogue_save writes it)\n"
           "  --obstacle-rows MIN:MAX  spawn only catalogue rows MIN (included) to MAX\n"
           "                      (excluded); 0:0 is off (default: assets/tuning.json)\n"
           "  --frame-times FILE  one line per frame: window runs, the milliseconds from the\n"
           "                      start to the first frame shown, then each frame's\n"
           "                      milliseconds; headless runs, each frame's CPU microseconds\n"
           "                      (scene, physics and game logic, no pacing)\n"
           "  --editor            the designers' obstacle editor: edit the catalogue's rows\n"
           "                      on a stage, save them to the catalogue file, try a row\n"
           "                      in a flight (works with --catalogue)\n"
           "  --help              this text\n";
}

std::optional<RunOptions> parse_options(int argc, const char* const* argv, std::string& error) {
    RunOptions o;
    // Starts at 1 because argv[0] is the program's name.
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        // Takes the next argument as this option's value and moves `i` past it, so the loop does
        // not read it as an option. It is taken whatever it looks like: after "--input", the word
        // "--mute" is a file name.
        auto value = [&](std::string_view& out) {
            if (i + 1 >= argc) {
                error = std::string(arg) + " needs a value";
                return false;
            }
            out = argv[++i];
            return true;
        };
        std::string_view v;
        if (arg == "--help" || arg == "-h") {
            // Parsing goes on after this, so a bad option later on the line still gives an error
            // instead of the help flag.
            o.help = true;
        } else if (arg == "--editor") {
            o.editor = true;
        } else if (arg == "--headless") {
            o.headless = true;
        } else if (arg == "--mute") {
            o.mute = true;
        } else if (arg == "--frames" || arg == "--seed") {
            // Left unset until whole() succeeds; it is read only after that check. Zero is
            // accepted.
            std::uint64_t n;
            if (!value(v)) return std::nullopt;
            // In these returns the comma operator stores the message first and then yields nullopt
            // as the result.
            if (!whole(v, n))
                return error = std::string(arg) + " takes a whole number, not \"" + std::string(v) + "\"", std::nullopt;
            (arg == "--frames" ? o.frames : o.seed) = n;
        } else if (arg == "--screen") {
            if (!value(v)) return std::nullopt;
            if (!screen_size(v, o.width, o.height))
                return error = "--screen takes WIDTHxHEIGHT in pixels, not \"" + std::string(v) + "\"", std::nullopt;
        } else if (arg == "--trace-keys") {
            if (!value(v)) return std::nullopt;
            if (!key_list(v, o.trace_keys))
                return error = "--trace-keys takes names separated by commas, not \"" + std::string(v) + "\"",
                       std::nullopt;
        } else if (arg == "--obstacle-rows") {
            std::pair<std::int32_t, std::int32_t> rows;
            if (!value(v)) return std::nullopt;
            if (!row_range(v, rows))
                return error = "--obstacle-rows takes MIN:MAX, two whole numbers, not \"" + std::string(v) + "\"",
                       std::nullopt;
            o.obstacle_rows = rows;
        } else if (arg == "--data-dir" || arg == "--input" || arg == "--record" || arg == "--state-out" ||
                   arg == "--trace" || arg == "--screenshot" || arg == "--catalogue" || arg == "--frame-times" ||
                   arg == "--assets" || arg == "--watch") {
            if (!value(v)) return std::nullopt;
            // An empty string in these fields means that the option was not given, as the checks
            // after the loop rely on, so an empty value cannot be let through.
            if (v.empty()) return error = std::string(arg) + " needs a non-empty value", std::nullopt;
            // The last arm has no test of its own and stands for --frame-times. A name added to
            // the condition above needs an arm here too, or its value lands in frame_times_file.
            std::string& field = arg == "--data-dir"     ? o.data_dir
                                 : arg == "--input"      ? o.input_file
                                 : arg == "--record"     ? o.record_file
                                 : arg == "--state-out"  ? o.state_out_file
                                 : arg == "--trace"      ? o.trace_file
                                 : arg == "--catalogue"  ? o.catalogue_file
                                 : arg == "--assets"     ? o.assets
                                 : arg == "--watch"      ? o.watch_file
                                 : arg == "--screenshot" ? o.screenshot_file
                                                         : o.frame_times_file;
            field = std::string(v);
        } else if (arg == "--ads" || arg == "--ad-unit-interstitial" || arg == "--ad-unit-rewarded") {
            if (!value(v)) return std::nullopt;
            // Checks only the form of the choice; a script file is opened later, when the network
            // is made.
            if (arg == "--ads" && !is_ad_network_choice(std::string(v)))
                return error = "--ads takes desktop, none or script:FILE, not \"" + std::string(v) + "\"", std::nullopt;
            auto& field = arg == "--ads"                    ? o.ads
                          : arg == "--ad-unit-interstitial" ? o.ad_unit_interstitial
                                                            : o.ad_unit_rewarded;
            // An empty unit id is accepted and still counts as given, because the optional is then
            // set and overrides the settings.
            field = std::string(v);
        } else {
            error = "unknown option \"" + std::string(arg) + "\" (see --help)";
            return std::nullopt;
        }
    }
    if (o.headless && !o.screenshot_file.empty())
        return error = "--screenshot needs the window; it cannot be used with --headless", std::nullopt;
    // key_list refuses an empty list, so a non-empty trace_keys is the same as the option having
    // been given.
    if (!o.trace_keys.empty() && o.trace_file.empty()) return error = "--trace-keys needs --trace FILE", std::nullopt;
    return o;
}
