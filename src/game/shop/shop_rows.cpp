/*
 * Turns the state of an account entry into the look of its shop row: texts, button colours and
 * lock badge. The setters go through part, so a row without the child or component asked for stays
 * as it is. shop_family ties a tab number to the account's own list, so what callers change
 * through it changes the account.
 */
#include "game/shop/shop_rows.h"

#include <limits>

#include "game/core/catalogue_ids.h"

namespace shop_row {

void set_colour(const child_find& row, std::size_t index, engine::Color c) {
    if (auto* image = part<engine::Image>(row, index)) image->color = c;
}

void set_label(const child_find& row, std::size_t index, std::string text) {
    if (auto* label = part<engine::Text>(row, index)) label->set_text(std::move(text));
}

bool at_most_units(const ff_records::all_so& power_up) {
    return power_up.max_pul == std::numeric_limits<std::int32_t>::max();
}

std::string power_up_price(const ff_records::all_so& power_up) {
    return at_most_units(power_up) ? "Full" : std::to_string(power_up.price);
}

void show_owned(const child_find& row) {
    set_colour(row, icon, owned_icon);
    set_colour(row, action, equip_colour);
    set_label(row, price, "Equip");
}

void show_lock(const child_find& row, bool for_sale, std::int64_t price, std::int64_t balance) {
    const auto* button = part<engine::Button>(row, action);
    // Being able to pay exactly is enough: at a price of 50 the lock shows with 49 and is hidden
    // with 50.
    if (engine::Object* lock = button ? button->object().find_child(lock_badge) : nullptr)
        lock->set_active(for_sale && balance < price);
}

// An entry not yet owned gets its price and button colour, while its icon keeps the colour it had.
void show_state(const child_find& row, const ff_records::all_so& entry, const std::string& currency) {
    switch (entry.eqp) {
        case ff_records::equiping::not_:
            set_label(row, price, std::to_string(entry.price) + currency);
            set_colour(row, action, buy_colour);
            break;
        case ff_records::equiping::not_eqip: show_owned(row); break;
        case ff_records::equiping::eqip:
            set_label(row, price, "Equipped");
            set_colour(row, action, equipped_colour);
            set_colour(row, icon, equipped_icon);
            break;
    }
}

}  // namespace shop_row

std::vector<ff_records::all_so>* shop_family(ff_records::acc& account, std::int32_t t) {
    switch (t) {
        case tab::power_ups: return &account.all_stuf;
        case tab::guns: return &account.all_weap;
        case tab::starters: return &account.all_canon;
        case tab::characters: return &account.all_pers;
        default: return nullptr;
    }
}
