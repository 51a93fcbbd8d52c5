/*
 * Turns the command line's words into a BalanceOptions, or into one line saying why they are
 * wrong, and builds the help text. parse_options walks the words once: a flag is set on the spot,
 * while an option with a value also takes the next word and checks it before the walk goes on. The
 * first fault ends the walk and no options are returned. The help text and the check of --policy
 * both read policy_names(), so they agree on which policies exist.
 */
#include "options.h"

#include <charconv>
#include <limits>

#include "policy.h"

namespace {

// Accepts the text only if all of it is one number from `lowest` to `highest`: "8x" stops before
// the end and fails, as do an empty text and a leading space. `out` changes on success only. T is
// deduced from `out` and both bounds, so these must have exactly the same type.
template <class T>
bool parse_number(const std::string& text, T& out, T lowest, T highest) {
    T value{};
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (ec != std::errc{} || ptr != end || value < lowest || value > highest) return false;
    out = value;
    return true;
}

}  // namespace

std::string usage_text() {
    std::string policies;
    for (const std::string& p : policy_names()) policies += (policies.empty() ? "" : "|") + p;
    return "usage: balance [options]\n"
           "Plays whole careers on the real game, headless, and writes a report folder:\n"
           "a CSV per career, summary.md and summary.csv, and SVG charts.\n"
           "\n"
           "  --policy " +
           policies +
           "  how the player launches, uses power-ups and shops (careful)\n"
           "  --careers N        careers to play (8)\n"
           "  --flights N        flights per career (300)\n"
           "  --seed S           seed of the first career; the same seed gives the same report (1)\n"
           "  --out DIR          report folder, made if missing (balance-report)\n"
           "  --assets DIR       the game's assets to play with (" FLIGHT_ASSET_DIR
           ")\n"
           "  --jobs N           worker processes (one per core)\n"
           "  --frame-cap N      frames a flight may last before it is ended without reward (36000)\n"
           "  --launch-table-only  play no careers: only the launch table (every starter's plain\n"
           "                     full-power launch, 20 seeds from --seed on) and its targets\n"
           "  --quiet            no progress line\n"
           "  --help             this text\n";
}

ParsedOptions parse_options(const std::vector<std::string>& args) {
    BalanceOptions o;
    constexpr int kMaxInt = std::numeric_limits<int>::max();
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a == "--help" || a == "-h") {
            // Parsing goes on after --help, so a bad option later in the line is still reported in
            // place of the help text.
            o.help = true;
            continue;
        }
        if (a == "--quiet") {
            o.quiet = true;
            continue;
        }
        if (a == "--launch-table-only") {
            o.launch_table_only = true;
            continue;
        }
        // An unknown name has to be told apart before a value is looked for, or it would be
        // reported as lacking one. A new option with a value belongs both here and in the chain
        // below.
        const bool takes_value = a == "--policy" || a == "--careers" || a == "--flights" || a == "--seed" ||
                                 a == "--out" || a == "--assets" || a == "--jobs" || a == "--frame-cap";
        if (!takes_value) return {std::nullopt, "unknown option " + a};
        if (i + 1 >= args.size()) return {std::nullopt, a + " needs a value"};
        const std::string& v = args[++i];
        bool ok = true;
        if (a == "--policy") {
            ok = false;
            for (const std::string& p : policy_names()) ok = ok || p == v;
            if (ok) o.policy = v;
        } else if (a == "--careers") {
            ok = parse_number(v, o.careers, 1, 100000);
        } else if (a == "--flights") {
            ok = parse_number(v, o.flights, 1, 1000000);
        } else if (a == "--seed") {
            // The bound is spelled std::uint64_t{0} to match the type of `seed`. For an unsigned
            // type from_chars takes no minus sign, so "-1" is refused rather than wrapped to a
            // huge seed.
            ok = parse_number(v, o.seed, std::uint64_t{0}, std::numeric_limits<std::uint64_t>::max());
        } else if (a == "--out") {
            ok = !v.empty();
            o.out = v;
        } else if (a == "--assets") {
            ok = !v.empty();
            o.assets = v;
        } else if (a == "--jobs") {
            ok = parse_number(v, o.jobs, 1, 4096);
        } else if (a == "--frame-cap") {
            ok = parse_number(v, o.frame_cap, 1, kMaxInt);
        }
        if (!ok) return {std::nullopt, "bad value for " + a + ": \"" + v + "\""};
    }
    return {o, ""};
}
