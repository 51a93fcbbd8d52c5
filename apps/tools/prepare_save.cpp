// Writes a save file for trying things out: the default account with chosen items equipped.
// usage: prepare_save DATA_DIR [--starter ID] [--gun ID] [--character ID] [--coins N] [--diamonds N]
//                     [--units N] [--rekl N] [--power N]
// --power sets the launch power of the starter equipped when it is read (give --starter first),
// e.g. for the longest flights the benchmarks time.
#include <charconv>
#include <cstdio>
#include <string_view>

#include "game/core/save/save_file.h"

namespace {

bool equip(std::vector<ff_records::all_so>& list, std::string_view value) {
    int id = -1;
    auto [p, ec] = std::from_chars(value.data(), value.data() + value.size(), id);
    if (ec != std::errc() || p != value.data() + value.size() || id < 0 || id >= static_cast<int>(list.size())) return false;
    for (auto& e : list) e.eqp = e.id == id ? ff_records::equiping::eqip : ff_records::equiping::not_eqip;
    return true;
}

bool number(std::string_view value, std::int64_t& out) {
    auto [p, ec] = std::from_chars(value.data(), value.data() + value.size(), out);
    return ec == std::errc() && p == value.data() + value.size();
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2 || argc % 2 != 0) {
        std::fprintf(stderr, "usage: prepare_save DATA_DIR [--starter ID] [--gun ID] [--character ID] [--coins N] [--diamonds N] [--units N] [--rekl N] [--power N]\n");
        return 2;
    }
    auto account = ff_records::default_account();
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
            for (std::size_t i = 2; ok && i < account.all_stuf.size(); ++i)
                account.all_stuf[i].max_pul = static_cast<std::int32_t>(units);
        }
        else if (option == "--rekl") {
            std::int64_t rekl = 0;
            ok = number(value, rekl) && rekl >= 0 && rekl < 3;
            account.rekl = static_cast<std::int32_t>(rekl);
        }
        else if (option == "--power") {
            std::int64_t power = 0;
            ok = number(value, power) && power >= 0 && power <= 100000;
            for (auto& e : account.all_canon)
                if (ok && e.eqp == ff_records::equiping::eqip) e.power = static_cast<float>(power);
        }
        if (!ok) {
            std::fprintf(stderr, "prepare_save: bad %s %s\n", argv[i], argv[i + 1]);
            return 2;
        }
    }
    return save_account(argv[1], account) ? 0 : 1;
}
