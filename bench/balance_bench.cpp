// Careers per minute of the balance tool: the same careers played by one worker process and by
// one worker per core. The work happens in the children, so the time is the wall clock.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <chrono>

#include "balance_run.h"
#include "engine/log.h"

namespace {

constexpr int kFlights = 10;

int cores() { return static_cast<int>(std::max(1L, ::sysconf(_SC_NPROCESSORS_ONLN))); }

void careers(benchmark::State& state) {
    engine::set_log_quiet(true);
    BalanceOptions o;
    o.policy = "careful";
    o.careers = cores();  // the same careers whatever the number of workers
    o.flights = kFlights;
    o.jobs = static_cast<int>(state.range(0));
    o.quiet = true;
    std::int64_t played = 0;
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        const auto r = play_careers(o);
        if (r.size() != static_cast<std::size_t>(o.careers)) state.SkipWithError("a career failed");
        played += static_cast<std::int64_t>(r.size());
    }
    const double minutes = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() / 60;
    state.counters["careers_per_minute"] = static_cast<double>(played) / minutes;
    state.counters["workers"] = static_cast<double>(o.jobs);
}

}  // namespace

BENCHMARK(careers)->Arg(1)->Unit(benchmark::kSecond)->UseRealTime()->Iterations(1);
BENCHMARK(careers)->Arg(cores())->Unit(benchmark::kSecond)->UseRealTime()->Iterations(2);

BENCHMARK_MAIN();
