/*
 * Runs one input through a full round trip of the game's save: written to disk, loaded, checked,
 * saved, then read back two ways. Broken rules gather in one collector handed down through the
 * checks, while a step that leaves nothing to go on returns its single message at once. The log
 * serves as a repair detector: it is cleared before each read-back and must still be empty
 * afterwards.
 */
#include "save_check.h"

#include <cmath>
#include <cstdint>
#include <fstream>
#include <memory>

#include "engine/base/log.h"
#include "game/core/account.h"
#include "game/save/account_json.h"
#include "game/save/hex_text.h"
#include "game/save/save_file.h"

namespace {

namespace fs = std::filesystem;
using acc = ff_records::acc;
using all_so = ff_records::all_so;

// Records a failure and carries on, so one input can report several broken rules.
struct rules {
    std::vector<std::string> broken;
    void require(bool holds, const std::string& what) {
        if (!holds) broken.push_back(what);
    }
};

// The limit is inclusive and works on both signs: -1000000 passes, 1000001 fails, and so do NaN
// and the infinities.
bool moderate(float v) { return std::isfinite(v) && std::fabs(v) <= 1e6f; }
bool moderate(engine::Vec3 v) { return moderate(v.x) && moderate(v.y) && moderate(v.z); }

// `defaults` supplies only the expected length. A negative `most_shots` switches the shot limit
// off, as for every list but the weapons, which may have up to 16.
void check_list(rules& r, const char* name, const std::vector<all_so>& list, const std::vector<all_so>& defaults,
                bool one_equipped, std::int32_t most_shots) {
    const std::string of = std::string(" (") + name + ")";
    r.require(list.size() == defaults.size(), "a list keeps its default length" + of);
    int equipped = 0;
    for (std::size_t i = 0; i < list.size(); ++i) {
        const all_so& e = list[i];
        r.require(e.id == static_cast<std::int32_t>(i), "ids equal positions" + of);
        r.require(moderate(e.power) && e.power >= 0 && moderate(e.pow) && e.pow >= 0,
                  "powers finite and in range" + of);
        r.require(moderate(e.rot) && moderate(e.vec) && moderate(e.in_pers), "floats finite and in range" + of);
        r.require(e.price >= 0, "prices not negative" + of);
        r.require(e.max_pul >= 0 && e.to_pul >= 0, "counts not negative" + of);
        r.require(most_shots < 0 || e.max_pul <= most_shots, "no more shots than the HUD shows" + of);
        equipped += e.eqp == ff_records::equiping::eqip;
    }
    if (one_equipped) r.require(equipped == 1, "exactly one entry equipped" + of);
}

void check_account(rules& r, const acc& a, const acc& d) {
    r.require(a.rekl >= 0 && a.rekl <= 2, "the advert counter is 0 to 2");
    check_list(r, "all_stuf", a.all_stuf, d.all_stuf, false, -1);
    check_list(r, "all_weap", a.all_weap, d.all_weap, true, 16);
    check_list(r, "all_canon", a.all_canon, d.all_canon, true, -1);
    check_list(r, "all_pers", a.all_pers, d.all_pers, true, -1);
}

// A leading brace selects the hex form, so the two bytes "{}" become four digits; empty input
// stays empty.
std::string file_content(std::string_view input) {
    if (input.empty() || input.front() != '{') return std::string(input);
    return bytes_to_hex(input);
}

// A file that can't be opened reads as an empty string, so a missing one never matches non-empty
// content.
std::string read_all(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

}  // namespace

std::vector<std::string> check_save_input(const fs::path& folder, std::string_view input) {
    engine::set_log_quiet(true);
    engine::clear_log();
    // A moved-aside file left by an earlier input could otherwise satisfy the check that this one
    // was kept.
    for (const auto& entry : fs::directory_iterator(folder)) fs::remove_all(entry.path());
    rules r;
    const std::string content = file_content(input);
    {
        // The inner scope closes the stream before the loader opens the file.
        std::ofstream out(folder / "jop.jop", std::ios::binary);
        out.write(content.data(), static_cast<std::streamsize>(content.size()));
        if (!out.flush()) return {"the input could not be written"};
    }

    const auto defaults = std::make_shared<acc>(ff_records::default_account());
    save_slot slot(folder.string());
    const std::shared_ptr<acc> loaded = slot.load(defaults);
    if (!loaded) return {"a load gives an account"};
    check_account(r, *loaded, *defaults);
    // Must run before the save below, which rewrites jop.jop. Empty content has nothing to
    // preserve, so it passes.
    r.require(content.empty() || read_all(folder / "jop.jop") == content || read_all(folder / "jop.jop.bad") == content,
              "the file is kept as it was, at its name or moved aside");

    if (!slot.save(*loaded)) return {"the loaded account can be saved"};
    // Drops whatever the first load logged, since repairs are allowed there.
    engine::clear_log();
    try {
        // Decodes the file without the slot's load; a parse error becomes a broken rule instead of
        // escaping.
        const acc decoded =
            account_from_json(nlohmann::ordered_json::parse(bytes_from_hex(read_all(folder / "jop.jop"))), *defaults);
        r.require(decoded == *loaded, "the rewritten save decodes to the same account");
    } catch (const std::exception& e) {
        r.require(false, std::string("the rewritten save decodes: ") + e.what());
    }
    r.require(engine::log_lines().empty(), "a saved account needs no repair");
    engine::clear_log();
    // A new slot makes this load independent of anything the first one holds.
    r.require(*save_slot(folder.string()).load(defaults) == *loaded, "save and reload give the same account");
    r.require(engine::log_lines().empty(), "a reload logs nothing");
    return r.broken;
}
