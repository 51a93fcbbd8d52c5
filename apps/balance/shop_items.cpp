/*
 * Builds the list of things to buy from the game's default account, on first use, and looks items
 * up in it by list id. The other functions read that one list, so ids, names and prices agree
 * wherever they are used.
 */
#include "shop_items.h"

#include <array>

#include "game/core/account.h"
#include "game/core/catalogue_ids.h"

namespace {

// Both name tables are indexed by catalogue id, so their order matters. An id outside this one
// makes at() throw, while an unknown starter gets a numbered name.
constexpr std::array<const char*, 6> kPowerUps{"small boost", "shield",    "magnet",
                                               "spare shot",  "blue fire", "big boost"};
constexpr std::array<const char*, 6> kStarters{"cannon",      "slingshot", "sighted cannon", "big sighted cannon",
                                               "fuse barrel", "big cannon"};

std::vector<ShopItem> build() {
    const ff_records::acc account = ff_records::default_account();
    std::vector<ShopItem> out;
    auto add = [&](std::int32_t t, const std::vector<ff_records::all_so>& family, auto name) {
        for (const auto& e : family) {
            // What a new player already owns is not for sale; power-ups are bought unit by unit.
            if (t != tab::power_ups && e.eqp != ff_records::equiping::not_) continue;
            // Tab 2, entry 3 gives 23. tab() and entry() undo this by dividing by 10, so entry ids
            // must stay below 10.
            out.push_back({10 * t + e.id, name(e.id), e.price, t == tab::characters});
        }
    };
    add(tab::power_ups, account.all_stuf, [](int id) { return std::string(kPowerUps.at(id)); });
    add(tab::guns, account.all_weap, [](int id) { return "gun " + std::to_string(id); });
    add(tab::starters, account.all_canon, starter_name);
    add(tab::characters, account.all_pers, [](int id) { return "character " + std::to_string(id); });
    return out;
}

}  // namespace

std::string starter_name(int id) {
    return id >= 0 && static_cast<std::size_t>(id) < kStarters.size() ? kStarters[static_cast<std::size_t>(id)]
                                                                      : "starter " + std::to_string(id);
}

bool ShopItem::is_starter() const { return tab() == tab::starters; }

const std::vector<ShopItem>& shop_items() {
    // Built once and never changed, so pointers from find_item stay valid.
    static const std::vector<ShopItem> items = build();
    return items;
}

const ShopItem* find_item(std::int32_t list_id) {
    for (const ShopItem& i : shop_items())
        if (i.list_id == list_id) return &i;
    return nullptr;
}
