#pragma once
// Failed comparisons show accounts and entries as JSON instead of raw bytes.
#include <ostream>

#include "game/save/account_json.h"

inline std::ostream& operator<<(std::ostream& out, const ff_records::acc& account) {
    return out << account_to_json(account).dump();
}

inline std::ostream& operator<<(std::ostream& out, const ff_records::all_so& entry) {
    ff_records::acc holder;
    holder.all_stuf = {entry};
    return out << account_to_json(holder)["all_stuf"][0].dump();
}
