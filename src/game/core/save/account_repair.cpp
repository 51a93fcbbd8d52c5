#include "game/core/save/account_repair.h"

#include <algorithm>
#include <string>
#include <string_view>

#include "engine/log.h"

using all_so = ff_records::all_so;
using equiping = ff_records::equiping;

namespace {

void log_repair(std::string_view list_name, const std::string& what) {
    engine::log_info("account: " + std::string(list_name) + " " + what);
}

// Ids index the content lists (templates, sprites), so an entry the game has no content for
// would be out of range: extra entries are dropped, missing ones come from the defaults.
void fit_to_defaults(std::vector<all_so>& list, const std::vector<all_so>& defaults,
                     std::string_view name) {
    const std::size_t had = list.size();
    if (had > defaults.size()) {
        list.resize(defaults.size());
        log_repair(name, "had " + std::to_string(had) + " entries, extra ones dropped");
    } else if (had < defaults.size()) {
        list.insert(list.end(), defaults.begin() + static_cast<std::ptrdiff_t>(had),
                    defaults.end());
        log_repair(name, "had " + std::to_string(had) + " entries, the rest taken from defaults");
    }
    for (std::size_t i = 0; i < list.size(); ++i) {
        const auto position = static_cast<std::int32_t>(i);
        if (list[i].id == position) continue;
        log_repair(name, "entry " + std::to_string(i) + " had id " +
                             std::to_string(list[i].id) + ", set to its position");
        list[i].id = position;
    }
}

// The equipped-item lookup takes the first `eqip` entry; without one the game has no item.
void keep_one_equipped(std::vector<all_so>& list, std::string_view name) {
    auto is = [](equiping state) {
        return [state](const all_so& e) { return e.eqp == state; };
    };
    auto equipped = std::find_if(list.begin(), list.end(), is(equiping::eqip));
    if (equipped == list.end()) {
        equipped = std::find_if(list.begin(), list.end(), is(equiping::not_eqip));
        if (equipped == list.end()) equipped = list.begin();
        if (equipped == list.end()) return;
        equipped->eqp = equiping::eqip;
        log_repair(name, "had nothing equipped, entry " +
                             std::to_string(equipped - list.begin()) + " equipped");
    }
    for (auto it = equipped + 1; it != list.end(); ++it) {
        if (it->eqp != equiping::eqip) continue;
        it->eqp = equiping::not_eqip;
        log_repair(name, "entry " + std::to_string(it - list.begin()) +
                             " was equipped as well, now only owned");
    }
}

}  // namespace

void repair_account(ff_records::acc& account, const ff_records::acc& defaults) {
    fit_to_defaults(account.all_stuf, defaults.all_stuf, "all_stuf");
    fit_to_defaults(account.all_weap, defaults.all_weap, "all_weap");
    fit_to_defaults(account.all_canon, defaults.all_canon, "all_canon");
    fit_to_defaults(account.all_pers, defaults.all_pers, "all_pers");
    // Power-ups are all equipped from the start and nothing reads their state.
    keep_one_equipped(account.all_weap, "all_weap");
    keep_one_equipped(account.all_canon, "all_canon");
    keep_one_equipped(account.all_pers, "all_pers");
}
