#pragma once
// The looks of a shop row and where its parts sit: child 0 the icon button, 1 the count label,
// 2 the action button, 3 the price label.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/base/math.h"
#include "engine/ui/ui.h"
#include "game/core/account.h"
#include "game/shop/child_find.h"

namespace shop_row {

inline constexpr std::size_t icon = 0;
inline constexpr std::size_t count = 1;
inline constexpr std::size_t action = 2;
inline constexpr std::size_t price = 3;
// The action button's child shown while the entry is for sale and the player cannot pay for it.
inline constexpr const char* lock_badge = "lock";

inline constexpr engine::Color buy_colour{171, 241, 151, 255};       // not owned: the price to pay
inline constexpr engine::Color equip_colour{255, 221, 160, 255};     // owned, press to equip
inline constexpr engine::Color equipped_colour{117, 132, 255, 255};  // in use
inline constexpr engine::Color not_money_colour{255, 0, 0, 255};
inline constexpr engine::Color owned_icon{255, 255, 255, 100};  // dimmed: owned, not in use
inline constexpr engine::Color equipped_icon{255, 255, 255, 255};

// The T on the row's child at `index`, or null.
template <class T>
T* part(const child_find& row, std::size_t index) {
    if (index >= row.child.size()) return nullptr;
    engine::Object* o = row.child[index].get();
    return o ? o->get<T>() : nullptr;
}

void set_colour(const child_find& row, std::size_t index, engine::Color c);
void set_label(const child_find& row, std::size_t index, std::string text);

// A power-up count cannot go past what its number holds.
bool at_most_units(const ff_records::all_so& power_up);
// The price label of a power-up row: its price, or that it cannot be bought any more.
std::string power_up_price(const ff_records::all_so& power_up);

// Tabs 1 to 3: the texts and colours of the entry's ownership state; `currency` follows a price.
void show_state(const child_find& row, const ff_records::all_so& entry, const std::string& currency);
// Owned but not in use.
void show_owned(const child_find& row);
// The lock badge of the row: shown while the entry is for sale (`for_sale`) at more than `balance`.
void show_lock(const child_find& row, bool for_sale, std::int64_t price, std::int64_t balance);

}  // namespace shop_row

// The account's list a shop tab sells, or null for a number that is no tab.
std::vector<ff_records::all_so>* shop_family(ff_records::acc& account, std::int32_t tab);
