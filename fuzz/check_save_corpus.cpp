// Loads every file of the given corpus folders (or single files) as the game's save and checks
// the loaded account (save_check.h); CI runs it over the seeds and what the fuzzer kept.
// usage: check_save_corpus PATH...     exit status 1 when a rule breaks, 2 on a bad path
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "save_check.h"

namespace fs = std::filesystem;

namespace {

std::string read_all(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) return std::fputs("usage: check_save_corpus PATH...\n", stderr), 2;
    std::vector<fs::path> files;
    for (int i = 1; i < argc; ++i) {
        std::error_code error;
        if (fs::is_directory(argv[i], error)) {
            for (const auto& entry : fs::directory_iterator(argv[i]))
                if (entry.is_regular_file()) files.push_back(entry.path());
        } else if (fs::is_regular_file(argv[i], error)) {
            files.emplace_back(argv[i]);
        } else {
            return std::fprintf(stderr, "check_save_corpus: %s is no file or folder\n", argv[i]), 2;
        }
    }
    char name[] = "/tmp/check_save_corpus.XXXXXX";
    if (!mkdtemp(name)) return std::perror("check_save_corpus: a work folder"), 2;
    const fs::path folder = name;
    int failed = 0;
    for (const fs::path& file : files) {
        const auto broken = check_save_input(folder, read_all(file));
        failed += !broken.empty();
        for (const std::string& rule : broken)
            std::fprintf(stderr, "check_save_corpus: %s: %s\n", file.c_str(), rule.c_str());
    }
    fs::remove_all(folder);
    std::printf("check_save_corpus: %zu files, %d broke a rule\n", files.size(), failed);
    return failed == 0 ? 0 : 1;
}
