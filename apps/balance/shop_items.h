#pragma once
// What a career can buy: every catalogue entry a new player does not own, with its price as the
// game's default account gives it, addressed as the shop's buttons address it (10 × tab + entry).
#include <cstdint>
#include <string>
#include <vector>

struct ShopItem {
    std::int32_t list_id = 0;  // 10 × tab + entry, the argument of weap_buy_eq_canv
    std::string name;          // for the report
    std::int64_t price = 0;
    bool diamonds = false;  // priced in diamonds (characters), else coins
    std::int32_t tab() const { return list_id / 10; }
    std::int32_t entry() const { return list_id % 10; }
    bool is_starter() const;
};

// A starter's name for the report, by its id.
std::string starter_name(int id);
// In catalogue order: power-ups, guns, starters, characters.
const std::vector<ShopItem>& shop_items();
// The item with this list id; null when the catalogue has none.
const ShopItem* find_item(std::int32_t list_id);
