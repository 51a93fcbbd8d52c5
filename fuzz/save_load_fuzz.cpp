// libFuzzer target for the save loader. Each input is put where the game keeps its save and
// loaded; whatever the bytes, the loaded account must keep what the game relies on, and it must
// survive a save and a reload unchanged and without any repair.
//
// An input that starts with '{' is taken as the JSON layer (the harness pads it with spaces and
// writes it as hex digits, as the game would), so mutations reach the JSON parser and the
// repairs; any other input is the file's bytes as they are.
#include <unistd.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "engine/log.h"
#include "game/core/account.h"
#include "game/save/hex_text.h"
#include "game/save/save_file.h"

namespace {

namespace fs = std::filesystem;
using acc = ff_records::acc;
using all_so = ff_records::all_so;

void require(bool holds, const char* what) {
    if (holds) return;
    std::fprintf(stderr, "save_load_fuzz: broken: %s\n", what);
    std::abort();
}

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

bool moderate(float v) { return std::isfinite(v) && std::fabs(v) <= 1e6f; }
bool moderate(engine::Vec3 v) { return moderate(v.x) && moderate(v.y) && moderate(v.z); }

void check_list(const std::vector<all_so>& list, const std::vector<all_so>& defaults, bool one_equipped,
                std::int32_t most_shots) {
    require(list.size() == defaults.size(), "a list keeps its default length");
    int equipped = 0;
    for (std::size_t i = 0; i < list.size(); ++i) {
        const all_so& e = list[i];
        require(e.id == static_cast<std::int32_t>(i), "ids equal positions");
        require(moderate(e.power) && e.power >= 0 && moderate(e.pow) && e.pow >= 0, "powers in range");
        require(moderate(e.rot) && moderate(e.vec) && moderate(e.in_pers), "floats in range");
        require(e.price >= 0, "prices not negative");
        require(e.max_pul >= 0 && e.to_pul >= 0, "counts not negative");
        require(most_shots < 0 || e.max_pul <= most_shots, "no more shots than the HUD shows");
        equipped += e.eqp == ff_records::equiping::eqip;
    }
    if (one_equipped) require(equipped == 1, "exactly one entry equipped");
}

void check_invariants(const acc& a, const acc& d) {
    require(a.rekl >= 0 && a.rekl <= 2, "the advert counter is 0 to 2");
    check_list(a.all_stuf, d.all_stuf, false, -1);
    check_list(a.all_weap, d.all_weap, true, 16);
    check_list(a.all_canon, d.all_canon, true, -1);
    check_list(a.all_pers, d.all_pers, true, -1);
}

std::string file_content(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    if (bytes.empty() || bytes.front() != '{') return std::string(bytes);
    std::string json(bytes);
    if (json.size() < 4000) json.resize(4000, ' ');  // a whole save is never shorter
    return bytes_to_hex(json);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    engine::set_log_quiet(true);
    engine::clear_log();
    const fs::path& dir = folder();
    for (const auto& entry : fs::directory_iterator(dir)) fs::remove_all(entry.path());
    {
        std::FILE* f = std::fopen((dir / "jop.jop").c_str(), "wb");
        require(f != nullptr, "the input can be written");
        const std::string content = file_content(data, size);
        require(std::fwrite(content.data(), 1, content.size(), f) == content.size(), "the input is written whole");
        std::fclose(f);
    }

    const auto defaults = std::make_shared<acc>(ff_records::default_account());
    save_slot slot(dir.string());
    const std::shared_ptr<acc> loaded = slot.load(defaults);
    require(loaded != nullptr, "a load gives an account");
    check_invariants(*loaded, *defaults);

    require(slot.save(*loaded), "the loaded account can be saved");
    engine::clear_log();
    const std::shared_ptr<acc> again = save_slot(dir.string()).load(defaults);
    require(*again == *loaded, "save and reload give the same account");
    require(engine::log_lines().empty(), "a saved account needs no repair");
    return 0;
}
