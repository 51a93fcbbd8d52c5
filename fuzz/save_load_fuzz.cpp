// libFuzzer target for the save loader: every input is loaded as the game's save file and
// checked (save_check.h); a broken rule aborts, so the fuzzer keeps the input.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>

#include "save_check.h"

namespace {

namespace fs = std::filesystem;

// The data folder of this process's loads, in memory where there is a tmpfs; gone at exit.
struct fuzz_folder {
    fs::path path;
    fuzz_folder() {
        const char* shm = "/dev/shm";
        const fs::path root = fs::is_directory(shm) ? fs::path(shm) : fs::temp_directory_path();
        path = root / ("save_load_fuzz." + std::to_string(::getpid()));
        fs::create_directories(path);
    }
    ~fuzz_folder() {
        std::error_code ignored;
        fs::remove_all(path, ignored);
    }
};

const fs::path& folder() {
    static const fuzz_folder dir;
    return dir.path;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto broken = check_save_input(folder(), std::string_view(reinterpret_cast<const char*>(data), size));
    if (broken.empty()) return 0;
    for (const std::string& rule : broken) std::fprintf(stderr, "save_load_fuzz: broken: %s\n", rule.c_str());
    std::abort();
}
