// Writes a save file for trying things out: the default account with chosen items equipped.
// usage: prepare_save DATA_DIR [--starter ID] [--gun ID] [--character ID] [--coins N] [--diamonds N]
//                     [--units N] [--rekl N] [--power N]
// --power sets the launch power of the starter equipped when it is read (give --starter first),
// e.g. for the longest flights the benchmarks time.
#include <charconv>
#include <cstdio>
#include <filesystem>
#include <string_view>
#include <system_error>

#include "engine/base/log.h"
#include "game/save/save_file.h"

namespace {

// The limits quoted here are enforced separately in main's option branches, so a changed range has
// to be changed in both places.
constexpr const char* kUsage =
    "usage: prepare_save DATA_DIR [--starter ID] [--gun ID] [--character ID] [--coins N] [--diamonds N] [--units N] "
    "[--rekl N] [--power N]\n"
    "Writes DATA_DIR/jop.jop (making the folder if need be): the default account with these items equipped\n"
    "(ids from 0), these coins and diamonds, N units of each used-up power-up (0 to 1000) and the advert\n"
    "counter (0 to 2); --power N (0 to 100000) sets the launch power of the starter equipped when it is\n"
    "read (give --starter first), e.g. for the longest flights the benchmarks time.\n";

// The whole value must be a number within the list's positions: with 6 entries "5" passes, while
// "6", "-1" and "5x" return false before the list is touched. The loop then clears every entry
// whose id differs, so an earlier choice doesn't stay equipped beside the new one.
bool equip(std::vector<ff_records::all_so>& list, std::string_view value) {
    int id = -1;
    auto [p, ec] = std::from_chars(value.data(), value.data() + value.size(), id);
    if (ec != std::errc() || p != value.data() + value.size() || id < 0 || id >= static_cast<int>(list.size()))
        return false;
    for (auto& e : list) e.eqp = e.id == id ? ff_records::equiping::eqip : ff_records::equiping::not_eqip;
    return true;
}

// Text left after the digits is refused, though out has by then been overwritten ("12x" stores 12
// and returns false). A minus sign is accepted, so callers that need a range test it themselves.
bool number(std::string_view value, std::int64_t& out) {
    auto [p, ec] = std::from_chars(value.data(), value.data() + value.size(), out);
    return ec == std::errc() && p == value.data() + value.size();
}

// Returns the exit status for a bad command line, so main can return the call directly; failures
// to write use 1 instead.
int usage_error(const char* what) {
    std::fprintf(stderr, "prepare_save: %s (prepare_save --help tells how)\n", what);
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    // Empty when no argument is given, so the help test can come before the argument count is
    // checked.
    const std::string_view first = argc > 1 ? argv[1] : "";
    if (first == "--help" || first == "-h") return std::fputs(kUsage, stdout), 0;
    if (argc < 2) return usage_error("no data folder given");
    if (first.starts_with("-")) return usage_error("the data folder comes first, before the options");
    // The program name and folder make two, and each option with its value adds two more, so an
    // odd count means a value is missing.
    if (argc % 2 != 0) return usage_error("an option without its value");
    auto account = ff_records::default_account();
    // Options take effect from left to right on the account in memory; a bad one returns before
    // anything reaches the disk.
    for (int i = 2; i + 1 < argc; i += 2) {
        const std::string_view option = argv[i], value = argv[i + 1];
        bool ok = false;
        if (option == "--starter") ok = equip(account.all_canon, value);
        else if (option == "--gun") ok = equip(account.all_weap, value);
        else if (option == "--character") ok = equip(account.all_pers, value);
        else if (option == "--coins") ok = number(value, account.coin);
        else if (option == "--diamonds") ok = number(value, account.diamond);
        else if (option == "--units") {
            // Owned units of each used-up power-up: magnet, spare shot, blue fire, big boost.
            std::int64_t units = 0;
            ok = number(value, units) && units >= 0 && units <= 1000;
            // Testing ok here keeps a refused number out of the account; the first two entries are
            // left as they are.
            for (std::size_t i = 2; ok && i < account.all_stuf.size(); ++i)
                account.all_stuf[i].max_pul = static_cast<std::int32_t>(units);
        } else if (option == "--rekl") {
            std::int64_t rekl = 0;
            ok = number(value, rekl) && rekl >= 0 && rekl < 3;
            account.rekl = static_cast<std::int32_t>(rekl);
        } else if (option == "--power") {
            std::int64_t power = 0;
            ok = number(value, power) && power >= 0 && power <= 100000;
            // With "--power 500 --starter 3" the 500 goes to the starter equipped before, and
            // starter 3 keeps its own power.
            for (auto& e : account.all_canon)
                if (ok && e.eqp == ff_records::equiping::eqip) e.power = static_cast<float>(power);
        } else {
            std::fprintf(stderr, "prepare_save: unknown option %s\n", argv[i]);
            return 2;
        }
        if (!ok) {
            std::fprintf(stderr, "prepare_save: bad %s %s\n", argv[i], argv[i + 1]);
            return 2;
        }
    }
    const std::string folder(first);
    std::error_code error;
    // A folder that already exists sets no error, so the tool can be run again on it.
    std::filesystem::create_directories(folder, error);
    if (error) {
        std::fprintf(stderr, "prepare_save: cannot make the data folder %s: %s\n", folder.c_str(),
                     error.message().c_str());
        return 1;
    }
    engine::set_log_quiet(true);  // the one line below says what went wrong
    try {
        save_slot(folder).write(account);
    } catch (const std::system_error& failure) {
        std::fprintf(stderr, "prepare_save: no save written: %s\n", failure.what());
        return 1;
    }
    return 0;
}
