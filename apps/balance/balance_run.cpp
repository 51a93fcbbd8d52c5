/*
 * Plays a batch of careers in parallel and returns their results as one list. Each career is a job
 * of the worker pool: it builds its own policy and settings from the seed, plays, and writes its
 * result as JSON to a file named after its number. When run_jobs reports success, the files are
 * read back in career order, whatever order the jobs ended in, and the folder is removed.
 */
#include "balance_run.h"

#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>

#include "career.h"
#include "worker_pool.h"

namespace {

std::filesystem::path result_file(const std::filesystem::path& dir, int k) {
    return dir / ("career_" + std::to_string(k) + ".json");
}

}  // namespace

std::vector<CareerResult> play_careers(const BalanceOptions& o) {
    namespace fs = std::filesystem;
    // The workers hand their careers over through files in a folder of this run's own.
    const fs::path work = fs::temp_directory_path() / ("balance-run-" + std::to_string(::getpid()));
    fs::remove_all(work);
    fs::create_directories(work);
    const auto started = std::chrono::steady_clock::now();
    // Widened before the multiplication: 100000 careers of 1000000 flights, both accepted on the
    // command line, would overflow an int.
    const long total_flights = static_cast<long>(o.careers) * o.flights;
    int finished = 0;

    WorkerPool pool;
    pool.workers = o.jobs > 0 ? o.jobs : static_cast<int>(std::max(1L, ::sysconf(_SC_NPROCESSORS_ONLN)));
    pool.work = [&](int k, const std::function<void()>& tick) {
        // Seeded from the run's seed and the career number, so a career's policy does not depend
        // on which worker plays it.
        engine::Random shuffle(o.seed + static_cast<std::uint64_t>(k));
        const auto policy = make_policy(o.policy, shuffle);
        if (!policy) return 2;
        CareerSettings s;
        s.seed = o.seed + static_cast<std::uint64_t>(k);
        s.flights = o.flights;
        s.frame_cap = o.frame_cap;
        s.after_flight = tick;
        s.asset_dir = o.assets;
        const CareerResult r = play_career(*policy, s);
        std::ofstream out(result_file(work, k));
        out << to_json(r).dump();
        return out ? 0 : 1;
    };
    pool.done = [&](int k, bool ok, const std::string& how) {
        ++finished;
        if (!ok) std::fprintf(stderr, "\nbalance: career %d failed (%s)\n", k + 1, how.c_str());
    };
    // Starting at -1 lets the first report through at once: at 0 s the gap is already 1 s, over
    // the 0.5 s limit.
    double shown_at = -1;
    pool.progress = [&](long flights) {
        const double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
        if (o.quiet || (s - shown_at < 0.5 && flights < total_flights)) return;
        shown_at = s;
        std::fprintf(stderr, "\rbalance: %s, %d/%d careers, %ld/%ld flights, %.0f s  ", o.policy.c_str(), finished,
                     o.careers, flights, total_flights, s);
        std::fflush(stderr);
    };
    const bool ok = run_jobs(pool, o.careers);
    if (!o.quiet) std::fprintf(stderr, "\n");

    std::vector<CareerResult> careers;
    if (ok) {
        for (int k = 0; k < o.careers; ++k) {
            std::ifstream in(result_file(work, k));
            try {
                careers.push_back(career_from_json(nlohmann::json::parse(in)));
            } catch (const std::exception& e) {
                std::fprintf(stderr, "balance: the result of career %d cannot be read: %s\n", k + 1, e.what());
                // One unreadable file drops the careers already read too, since the caller takes
                // an empty list as failure.
                careers.clear();
                break;
            }
        }
    }
    fs::remove_all(work);
    return careers;
}
