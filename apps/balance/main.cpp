// balance: plays careers on the real game and writes a report a designer reads for grind and luck.
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "balance_run.h"
#include "engine/base/log.h"
#include "launch_table.h"
#include "options.h"
#include "report.h"

// Exits with 2 for a bad command line or assets folder, with 1 when the launch table or the
// careers come back empty or the report cannot be written, and with 0 after the help text or a
// finished report.
int main(int argc, char** argv) {
    const ParsedOptions parsed = parse_options(std::vector<std::string>(argv + 1, argv + argc));
    if (!parsed.options) {
        std::fprintf(stderr, "balance: %s (see --help)\n", parsed.error.c_str());
        return 2;
    }
    const BalanceOptions& o = *parsed.options;
    if (o.help) {
        std::fputs(usage_text().c_str(), stdout);
        return 0;
    }
    // Checked before anything is played, so a mistyped --assets ends in one plain line. Only the
    // presence of sprites.json is tested, not its content.
    if (!std::filesystem::is_regular_file(std::filesystem::path(o.assets) / "sprites.json")) {
        std::fprintf(stderr, "balance: %s holds no game assets (no sprites.json)\n", o.assets.c_str());
        return 2;
    }
    engine::set_log_quiet(true);
    std::string error;
    // Both kinds of report print this table, so it is made before the modes part, and an empty one
    // ends the run before any career is played.
    const std::vector<LaunchRow> launch = launch_table(o);
    if (launch.empty()) return 1;
    if (o.launch_table_only) {
        if (!write_launch_report(o.out, o, launch, error)) {
            std::fprintf(stderr, "balance: %s\n", error.c_str());
            return 1;
        }
        std::fputs(launch_summary_text(o, launch).c_str(), stdout);
        return 0;
    }
    const std::vector<CareerResult> careers = play_careers(o);
    if (careers.empty()) return 1;
    if (!write_report(o.out, o, careers, launch, error)) {
        std::fprintf(stderr, "balance: %s\n", error.c_str());
        return 1;
    }
    std::fputs(summary_text(o, careers, launch).c_str(), stdout);
    return 0;
}
