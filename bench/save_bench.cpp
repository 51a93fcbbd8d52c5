// Saving and loading the default account, fsync included, in a fresh folder under `root`:
// /tmp is on the disk, /dev/shm in memory (shows what the syncs cost).
#include <benchmark/benchmark.h>

#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/base/log.h"
#include "game/core/account.h"
#include "game/save/save_file.h"

namespace {

// Times account saves and loads in a scratch folder made once per benchmark call, before the timed
// loop, and removed on every return, early error returns included. An empty path means the folder
// could not be made, so both benchmarks test for it before saving.
class bench_folder {
public:
    explicit bench_folder(const std::string& root) {
        std::string name = root + "/save_bench.XXXXXX";
        // mkdtemp overwrites the six X's in place, so the name becomes the real path only on
        // success.
        if (mkdtemp(name.data()) != nullptr) path_ = name;
    }
    ~bench_folder() {
        if (!path_.empty()) std::filesystem::remove_all(path_);
    }
    const std::string& path() const { return path_; }

private:
    std::string path_;
};

void save_default_account(benchmark::State& state, const char* root) {
    bench_folder folder(root);
    if (folder.path().empty()) return state.SkipWithError("no folder");
    const ff_records::acc account = ff_records::default_account();
    for (auto _ : state) {
        // Every pass saves to the same folder, so passes after the first find an earlier save
        // there.
        if (!save_account(folder.path(), account)) return state.SkipWithError("save failed");
    }
}

void load_default_account(benchmark::State& state, const char* root) {
    engine::set_log_quiet(true);
    bench_folder folder(root);
    const auto account_def = std::make_shared<ff_records::acc>(ff_records::default_account());
    if (folder.path().empty() || !save_account(folder.path(), *account_def))
        return state.SkipWithError("no save to load");
    for (auto _ : state) {
        auto account = load_account(folder.path(), account_def);
        // Compares pointers, not contents: the saved account is itself the default one, so equal
        // values would prove nothing, while getting the same object back means the fallback was
        // returned.
        if (account == account_def) return state.SkipWithError("save not loaded");
        benchmark::DoNotOptimize(account);
    }
}

BENCHMARK_CAPTURE(save_default_account, disk, "/tmp")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(save_default_account, memory, "/dev/shm")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(load_default_account, disk, "/tmp")->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
