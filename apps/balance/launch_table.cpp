/*
 * Measures every starter by playing one-flight careers and reducing them to medians. launch_table
 * lays the plans out starter by starter, plays them through play_plans and relies on the results
 * keeping that order to find each starter's block again. launch_row then condenses one block, and
 * launch_table_text prints the rows as a Markdown table.
 */
#include "launch_table.h"

#include <sstream>

#include "balance_run.h"
#include "game/core/account.h"
#include "targets.h"

// Splits the flights into columns and takes each median on its own, so the numbers of one row may
// come from different flights.
LaunchRow launch_row(int starter, std::int64_t price, const std::vector<FlightRow>& flights) {
    std::vector<double> seconds, metres, bounces, ground;
    for (const FlightRow& f : flights) {
        seconds.push_back(f.game_seconds);
        metres.push_back(static_cast<double>(f.distance));
        bounces.push_back(f.bounces);
        ground.push_back(f.ground_seconds);
    }
    return {starter, price, median(seconds), median(metres), median(bounces), median(ground)};
}

std::vector<LaunchRow> launch_table(const BalanceOptions& o, int seeds) {
    const auto starters = ff_records::default_account().all_canon;
    std::vector<CareerPlan> plans;
    for (const auto& s : starters)
        for (int k = 0; k < seeds; ++k) {
            CareerPlan p{"plain", {}};
            // Every starter gets the same seeds, so the rows are compared on equal terms.
            p.settings.seed = o.seed + static_cast<std::uint64_t>(k);
            p.settings.flights = 1;
            p.settings.frame_cap = o.frame_cap;
            p.settings.asset_dir = o.assets;
            p.settings.starter = s.id;
            plans.push_back(std::move(p));
        }
    const std::vector<CareerResult> careers = play_plans(plans, o.jobs, o.quiet, "launch table");
    std::vector<LaunchRow> rows;
    // play_plans returns an empty list on failure, and the indexing below needs one career per
    // plan.
    if (careers.size() != plans.size()) return rows;
    for (std::size_t i = 0; i < starters.size(); ++i) {
        std::vector<FlightRow> flights;
        for (int k = 0; k < seeds; ++k) {
            // Undoes the plan order: with 20 seeds, starter index 2 and k = 3 is career 43.
            const CareerResult& r = careers[i * static_cast<std::size_t>(seeds) + static_cast<std::size_t>(k)];
            if (!r.flights.empty()) flights.push_back(r.flights.front());
        }
        rows.push_back(launch_row(starters[i].id, starters[i].price, flights));
    }
    return rows;
}

std::string launch_table_text(const std::vector<LaunchRow>& rows, int seeds) {
    std::ostringstream s;
    s << "## Launch table (plain full-power launches, " << seeds << " seeds each, medians)\n\n"
      << "| starter | price | seconds | metres | bounces | ground seconds |\n|---|---|---|---|---|---|\n";
    char buf[160];
    for (const LaunchRow& r : rows) {
        std::snprintf(buf, sizeof buf, "| %d | %lld | %.1f | %.1f | %.1f | %.1f |\n", r.starter,
                      static_cast<long long>(r.price), r.seconds, r.metres, r.bounces, r.ground_seconds);
        s << buf;
    }
    return s.str();
}
