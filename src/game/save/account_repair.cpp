#include "game/save/account_repair.h"

#include <algorithm>
#include <cmath>
#include <sstream>
#include <string>
#include <string_view>

#include "engine/base/log.h"

using all_so = ff_records::all_so;
using equiping = ff_records::equiping;

namespace {

void log_repair(std::string_view list_name, const std::string& what) {
    engine::log_info("account: " + std::string(list_name) + " " + what);
}

// Ids index the content lists (templates, sprites), so an entry the game has no content for
// would be out of range: extra entries are dropped, missing ones come from the defaults.
void fit_to_defaults(std::vector<all_so>& list, const std::vector<all_so>& defaults, std::string_view name) {
    const std::size_t had = list.size();
    if (had > defaults.size()) {
        list.resize(defaults.size());
        log_repair(name, "had " + std::to_string(had) + " entries, extra ones dropped");
    } else if (had < defaults.size()) {
        list.insert(list.end(), defaults.begin() + static_cast<std::ptrdiff_t>(had), defaults.end());
        log_repair(name, "had " + std::to_string(had) + " entries, the rest taken from defaults");
    }
    for (std::size_t i = 0; i < list.size(); ++i) {
        const auto position = static_cast<std::int32_t>(i);
        if (list[i].id == position) continue;
        log_repair(name,
                   "entry " + std::to_string(i) + " had id " + std::to_string(list[i].id) + ", set to its position");
        list[i].id = position;
    }
}

// The equipped-item lookup takes the first `eqip` entry; without one the game has no item.
void keep_one_equipped(std::vector<all_so>& list, std::string_view name) {
    auto is = [](equiping state) { return [state](const all_so& e) { return e.eqp == state; }; };
    auto equipped = std::find_if(list.begin(), list.end(), is(equiping::eqip));
    if (equipped == list.end()) {
        equipped = std::find_if(list.begin(), list.end(), is(equiping::not_eqip));
        if (equipped == list.end()) equipped = list.begin();
        if (equipped == list.end()) return;
        equipped->eqp = equiping::eqip;
        log_repair(name, "had nothing equipped, entry " + std::to_string(equipped - list.begin()) + " equipped");
    }
    for (auto it = equipped + 1; it != list.end(); ++it) {
        if (it->eqp != equiping::eqip) continue;
        it->eqp = equiping::not_eqip;
        log_repair(name, "entry " + std::to_string(it - list.begin()) + " was equipped as well, now only owned");
    }
}

// --- Numbers. Each value outside what the game itself can write takes the default entry's value.

// No float the game writes comes near this; a larger one would overflow a launch or a draw.
constexpr float kLargestFloat = 1e6f;

template <class T>
std::string spelled(T value) {
    std::ostringstream out;
    out << value;
    return out.str();
}

template <class T, class Fits>
void keep_if(T& value, const T& fallback, const std::string& where, Fits fits) {
    if (fits(value)) return;
    engine::log_info("account: " + where + " was " + spelled(value) + ", set to " + spelled(fallback));
    value = fallback;
}

bool finite_and_moderate(float v) { return std::isfinite(v) && std::fabs(v) <= kLargestFloat; }
bool moderate_and_not_negative(float v) { return finite_and_moderate(v) && v >= 0; }
template <class Int>
bool not_negative(Int v) {
    return v >= 0;
}

void repair_vector(engine::Vec3& v, const engine::Vec3& fallback, const std::string& where) {
    keep_if(v.x, fallback.x, where + ".x", finite_and_moderate);
    keep_if(v.y, fallback.y, where + ".y", finite_and_moderate);
    keep_if(v.z, fallback.z, where + ".z", finite_and_moderate);
}

// `most_shots` bounds max_pul (the HUD has one icon per shot of the defaults' biggest gun);
// a negative bound means no upper bound.
void repair_entry_numbers(all_so& e, const all_so& d, const std::string& where, std::int32_t most_shots) {
    keep_if(e.power, d.power, where + ".power", moderate_and_not_negative);
    repair_vector(e.in_pers, d.in_pers, where + ".in_pers");
    keep_if(e.price, d.price, where + ".price", not_negative<std::int64_t>);
    keep_if(e.rot, d.rot, where + ".rot", finite_and_moderate);
    repair_vector(e.vec, d.vec, where + ".vec");
    keep_if(e.pow, d.pow, where + ".pow", moderate_and_not_negative);
    keep_if(e.max_pul, d.max_pul, where + ".max_pul",
            [most_shots](std::int32_t v) { return v >= 0 && (most_shots < 0 || v <= most_shots); });
    keep_if(e.to_pul, d.to_pul, where + ".to_pul", not_negative<std::int32_t>);
}

void repair_list_numbers(std::vector<all_so>& list, const std::vector<all_so>& defaults, std::string_view name,
                         std::int32_t most_shots = -1) {
    for (std::size_t i = 0; i < list.size() && i < defaults.size(); ++i)
        repair_entry_numbers(list[i], defaults[i], std::string(name) + "[" + std::to_string(i) + "]", most_shots);
}

std::int32_t most_shots_of(const std::vector<all_so>& guns) {
    std::int32_t most = 0;
    for (const all_so& g : guns) most = std::max(most, g.max_pul);
    return most;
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

    // Coins and diamonds may be anything: a backwards flight lowers the coins below zero, and
    // every sum into them saturates.
    keep_if(account.rekl, std::int32_t{0}, "rekl", [](std::int32_t v) { return v >= 0 && v <= 2; });
    // The record is a distance flown past 0; below it, every flight would pay a record bonus.
    keep_if(account.record, std::int64_t{0}, "record", not_negative<std::int64_t>);
    repair_list_numbers(account.all_stuf, defaults.all_stuf, "all_stuf");
    repair_list_numbers(account.all_weap, defaults.all_weap, "all_weap", most_shots_of(defaults.all_weap));
    repair_list_numbers(account.all_canon, defaults.all_canon, "all_canon");
    repair_list_numbers(account.all_pers, defaults.all_pers, "all_pers");
}
