/*
 * Plays a list of careers in parallel workers and gathers their results. play_careers makes plans
 * that differ only in their seed, and play_plans runs them through a WorkerPool. A job writes its
 * career as JSON to a file named after its plan index, and after run_jobs the files are read back
 * by that index. The outcome is all or nothing: one failed job or unreadable file gives an empty
 * list.
 */
#include "balance_run.h"

#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>

#include "worker_pool.h"

namespace {

std::filesystem::path result_file(const std::filesystem::path& dir, int k) {
    return dir / ("career_" + std::to_string(k) + ".json");
}

}  // namespace

std::vector<CareerResult> play_plans(const std::vector<CareerPlan>& plans, int jobs, bool quiet,
                                     const std::string& label) {
    namespace fs = std::filesystem;
    // The workers hand their careers over through files in a folder of this run's own.
    const fs::path work = fs::temp_directory_path() / ("balance-run-" + std::to_string(::getpid()));
    fs::remove_all(work);
    fs::create_directories(work);
    const auto started = std::chrono::steady_clock::now();
    const int count = static_cast<int>(plans.size());
    long total_flights = 0;
    // An upper bound, since a career stops early once it has bought everything.
    for (const CareerPlan& p : plans) total_flights += p.settings.flights;
    int finished = 0;

    WorkerPool pool;
    // sysconf gives -1 when it cannot tell the core count; the max turns that into one worker.
    pool.workers = jobs > 0 ? jobs : static_cast<int>(std::max(1L, ::sysconf(_SC_NPROCESSORS_ONLN)));
    pool.work = [&](int k, const std::function<void()>& tick) {
        const CareerPlan& plan = plans[static_cast<std::size_t>(k)];
        // Seeded from the plan alone, so the policy does not depend on which worker plays it or
        // when.
        engine::Random shuffle(plan.settings.seed);
        const auto policy = make_policy(plan.policy, shuffle);
        if (!policy) return 2;
        CareerSettings s = plan.settings;
        s.after_flight = tick;
        const CareerResult r = play_career(*policy, s);
        std::ofstream out(result_file(work, k));
        out << to_json(r).dump();
        return out ? 0 : 1;
    };
    pool.done = [&](int k, bool ok, const std::string& how) {
        ++finished;
        if (!ok) std::fprintf(stderr, "\nbalance: career %d failed (%s)\n", k + 1, how.c_str());
    };
    double shown_at = -1;
    pool.progress = [&](long flights) {
        const double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
        // Redraws at most twice a second, except that reaching the total always shows. Starting
        // shown_at at -1 lets the first call through: at 0 s the gap is already 1.
        if (quiet || (s - shown_at < 0.5 && flights < total_flights)) return;
        shown_at = s;
        std::fprintf(stderr, "\rbalance: %s, %d/%d careers, %ld/%ld flights, %.0f s  ", label.c_str(), finished, count,
                     flights, total_flights, s);
        std::fflush(stderr);
    };
    const bool ok = run_jobs(pool, count);
    if (!quiet) std::fprintf(stderr, "\n");

    std::vector<CareerResult> careers;
    if (ok) {
        // Reading by index restores plan order, whatever order the careers finished in.
        for (int k = 0; k < count; ++k) {
            std::ifstream in(result_file(work, k));
            try {
                careers.push_back(career_from_json(nlohmann::json::parse(in)));
            } catch (const std::exception& e) {
                std::fprintf(stderr, "balance: the result of career %d cannot be read: %s\n", k + 1, e.what());
                // Drops the careers already read, so a caller never takes a partial list for a
                // whole one.
                careers.clear();
                break;
            }
        }
    }
    fs::remove_all(work);
    return careers;
}

std::vector<CareerResult> play_careers(const BalanceOptions& o) {
    std::vector<CareerPlan> plans;
    for (int k = 0; k < o.careers; ++k) {
        CareerPlan p{o.policy, {}};
        p.settings.seed = o.seed + static_cast<std::uint64_t>(k);
        p.settings.flights = o.flights;
        p.settings.frame_cap = o.frame_cap;
        p.settings.asset_dir = o.assets;
        plans.push_back(std::move(p));
    }
    return play_plans(plans, o.jobs, o.quiet, o.policy);
}
