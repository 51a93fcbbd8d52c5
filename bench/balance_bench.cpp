// Careers per minute of the balance tool: the same careers played by one worker process and by
// one worker per core. The work happens in the children, so the time is the wall clock.
// Then one career in this process at two lengths: the wall time per simulated minute of play
// stays the same whether the career is 10 or 40 flights long, so the tool's time grows with the
// flights played and nothing piles up from flight to flight.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <chrono>

#include "balance_run.h"
#include "career.h"
#include "engine/base/log.h"
#include "engine/base/random.h"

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

void career_length(benchmark::State& state) {
    engine::set_log_quiet(true);
    engine::Random rng(1);
    const auto policy = make_policy("careful", rng);
    CareerSettings s;
    s.seed = 1;
    s.flights = static_cast<int>(state.range(0));
    double played_minutes = 0, flights = 0;
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        const CareerResult r = play_career(*policy, s);
        if (r.flights.size() != static_cast<std::size_t>(s.flights)) state.SkipWithError("the career ended early");
        for (const FlightRow& f : r.flights) played_minutes += f.cycle_seconds / 60;
        flights += static_cast<double>(r.flights.size());
    }
    const double wall_ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    state.counters["flights"] = flights / static_cast<double>(state.iterations());
    state.counters["ms_per_flight"] = wall_ms / flights;
    state.counters["ms_per_played_minute"] = wall_ms / played_minutes;
}

}  // namespace

BENCHMARK(careers)->Arg(1)->Unit(benchmark::kSecond)->UseRealTime()->Iterations(1);
BENCHMARK(careers)->Arg(cores())->Unit(benchmark::kSecond)->UseRealTime()->Iterations(2);
BENCHMARK(career_length)->Arg(10)->Arg(40)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(2);

BENCHMARK_MAIN();
