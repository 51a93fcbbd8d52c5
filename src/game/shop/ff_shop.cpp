// The shop's operations of the controller: opening a tab, buying and equipping, the not-money
// feedback of a row, and leaving the shop.
#include <string>

#include "engine/base/log.h"
#include "engine/files/keep_data.h"
#include "game/sound/sound_names.h"
#include "game/core/catalogue_ids.h"
#include "game/core/ff.h"
#include "game/core/view_helpers.h"
#include "game/shop/shop_rows.h"

namespace {

// The rows of tab `t` as the scene lists them, or null when it lists none.
const std::vector<engine::Ref<child_find>>* tab_rows(const shop_records& s, std::int32_t t) {
    // A list handle that resolves to nothing also gives null, so callers have one pointer to
    // check.
    if (t < 0 || static_cast<std::size_t>(t) >= s.but_magaz.size()) return nullptr;
    const child_find* list = s.but_magaz[static_cast<std::size_t>(t)].get();
    return list ? &list->child_comp : nullptr;
}

}  // namespace

// Must agree with weap_buy_eq_canv, which charges diamonds for characters and coins for the other
// tabs.
std::string ff::rub_dol(std::int32_t t) const { return t == tab::characters ? " dol" : " rub"; }

// Opens a tab and buys nothing: shows its panel, then rewrites the rows from the account's
// entries, so counts, prices and ownership are current each time.
void ff::shop_buy(std::int32_t id) {
    const engine::ObjRef* panel = tab_panel(id);
    if (!panel) {
        engine::log_error("shop: there is no tab " + std::to_string(id));
        return;
    }
    show(*panel, true);
    const auto* rows = tab_rows(*this, id);
    // Dereferenced without a check because tab_panel has accepted the id: shop_family must know
    // the same tabs.
    const std::vector<all_so>& family = *shop_family(*account, id);
    if (!rows) return;
    // Row and entry are paired by position; the shorter list ends the loop, so extra rows keep the
    // look they had.
    for (std::size_t j = 0; j < rows->size() && j < family.size(); ++j) {
        const child_find* row = (*rows)[j].get();
        if (!row) continue;
        const all_so& e = family[j];
        if (id == tab::power_ups) {
            shop_row::set_label(*row, shop_row::count, "x" + std::to_string(e.max_pul));
            shop_row::set_label(*row, shop_row::price, shop_row::power_up_price(e));
        } else {
            shop_row::show_state(*row, e, rub_dol(id));
        }
    }
}

// Handles a press on a row. `list_id` packs tab and row, so 23 is tab 2, row 3, and a tab can have
// at most ten reachable rows. Power-ups are bought by the unit; entries of the other tabs are
// bought once, then equipped by a later press.
void ff::weap_buy_eq_canv(std::int32_t list_id) {
    const std::int32_t t = list_id / 10;
    const std::size_t n = static_cast<std::size_t>(list_id % 10);
    // The sign has to be tested on `list_id` itself: -5 / 10 is 0, which would pass for the
    // power-up tab.
    std::vector<all_so>* family = list_id >= 0 ? shop_family(*account, t) : nullptr;
    const auto* rows = family ? tab_rows(*this, t) : nullptr;
    const child_find* row = rows && n < rows->size() ? (*rows)[n].get() : nullptr;
    // A miswired button must not spend or save anything.
    const char* no_row = !family               ? "no such tab"
                         : n >= family->size() ? "no such entry"
                         : !row                ? "no row there"
                                               : nullptr;
    if (no_row) {
        engine::log_error("shop: list_id " + std::to_string(list_id) + " names no row (" + no_row +
                          "), nothing bought");
        return;
    }
    all_so& e = (*family)[n];
    buy_context b;
    b.list_int = t;
    // Points into the account's own list, and not_money still reads it after its wait, so the list
    // must not be reallocated meanwhile.
    b.wpp = &e;
    b.but_ic = shop_row::part<engine::Button>(*row, shop_row::icon);
    b.but_but = shop_row::part<engine::Button>(*row, shop_row::action);
    b.price = shop_row::part<engine::Text>(*row, shop_row::price);

    if (t == tab::power_ups) {
        engine::log_info(but_magaz[static_cast<std::size_t>(t)]->object().name());
        // Tested before the coins, so a press at the limit costs nothing and max_pul cannot go
        // past it.
        if (shop_row::at_most_units(e)) {
            engine::log_info("shop: power-up " + std::to_string(n) +
                             " is at the most units one can hold, nothing bought");
        } else if (account->coin >= e.price) {
            account->coin -= e.price;
            engine::ask_to_keep_data();  // the first purchase: something to lose
            e.max_pul += 1;
            shop_row::set_label(*row, shop_row::count, "x" + std::to_string(e.max_pul));
            // Only the purchase that reaches the limit changes what the price label says.
            if (shop_row::at_most_units(e)) shop_row::set_label(*row, shop_row::price, shop_row::power_up_price(e));
        } else {
            // Told like the other tabs, so a press never seems to do nothing.
            engine::log_info("не тенге ");
            scene().start_routine(object(), not_money(b));
        }
    } else {
        // A reference, so the subtraction below changes the account itself.
        std::int64_t& balance = t == tab::characters ? account->diamond : account->coin;
        // One press moves an entry one step, not_ to not_eqip to eqip: buying does not equip.
        switch (e.eqp) {
            case equiping::not_:
                // The exact price is enough: a balance of 500 buys an entry at 500 and leaves 0.
                if (balance >= e.price) {
                    if (engine::Button* icon = b.but_ic.get()) engine::log_info(icon->object().name());
                    shop_row::set_colour(*row, shop_row::icon, shop_row::owned_icon);
                    balance -= e.price;
                    engine::ask_to_keep_data();
                    set_text(b.price, "Equip");
                    e.eqp = equiping::not_eqip;
                    shop_row::set_colour(*row, shop_row::action, shop_row::equip_colour);
                } else {
                    engine::log_info("не тенге ");
                    scene().start_routine(object(), not_money(b));
                }
                break;
            case equiping::not_eqip:
                // Puts every owned entry back to not_eqip, the pressed one included, so the
                // pressed row's colours, label and state have to be set after the loop. Entries
                // not owned are skipped and keep their price. An entry without a row still has its
                // state reset, which leaves just one entry of the family in use.
                for (std::size_t j = 0; j < family->size(); ++j) {
                    if ((*family)[j].eqp == equiping::not_) continue;
                    if (const child_find* other = j < rows->size() ? (*rows)[j].get() : nullptr)
                        shop_row::show_owned(*other);
                    (*family)[j].eqp = equiping::not_eqip;
                }
                shop_row::set_colour(*row, shop_row::action, shop_row::equipped_colour);
                set_text(b.price, "Equipped");
                shop_row::set_colour(*row, shop_row::icon, shop_row::equipped_icon);
                e.eqp = equiping::eqip;
                // A gun goes through equip_gun because it may have to wait for the flight to end;
                // the other two take effect at once.
                if (t == tab::guns) equip_gun(e);
                else if (t == tab::starters) eq_cannon = &e;
                else eq_pers = &e;
                break;
            case equiping::eqip: break;
        }
    }
    // Reached by each press that found its row, a refused one or one on an equipped entry
    // included.
    save();
}

// Shows the refusal on the row for two seconds, then puts the price back. The context is taken by
// value because the routine outlives the press that started it. Both buttons are disabled during
// the wait, so a second press cannot start another routine on the same row.
engine::Routine ff::not_money(buy_context b) {
    if (auto* icon = b.but_ic.get()) icon->interactable = false;
    if (auto* action = b.but_but.get()) {
        action->interactable = false;
        if (auto* image = action->object().get<engine::Image>()) image->color = shop_row::not_money_colour;
    }
    set_text(b.price, "not money");
    sound.play(sfx::not_money);
    // Real time: in the pause menu's shop the game's clock stands still.
    co_await engine::wait_real_seconds(2);
    // The power-up tab shows its prices without a currency.
    set_text(b.price, b.list_int == tab::power_ups ? shop_row::power_up_price(*b.wpp)
                                                   : std::to_string(b.wpp->price) + rub_dol(b.list_int));
    // The handles are resolved again after the wait, as the objects may have gone in the meantime.
    if (auto* action = b.but_but.get()) {
        // The for-sale colour is right here because only a refused purchase starts this routine.
        if (auto* image = action->object().get<engine::Image>()) image->color = shop_row::buy_colour;
        action->interactable = true;
    }
    if (auto* icon = b.but_ic.get()) icon->interactable = true;
}

// The flight's shots and their icons belong to the gun it started with.
void ff::equip_gun(all_so& gun) {
    // After launch the choice is only noted and eq_weap stays as it is; a second choice in the
    // same flight replaces the first.
    if (launched()) {
        eq_weap_next = &gun;
        return;
    }
    eq_weap = &gun;
    // Drops a choice still waiting, so it cannot outlast this newer one.
    eq_weap_next = nullptr;
}

// Shows the menu the shop was opened from. A game over is tested before a pause, and only that
// branch hides the backdrop. The shop's own panels are not touched here: shop_screen closes them
// once a menu is shown.
void ff::exit_shop_canv() {
    if (rebut_bool) {
        show(rebut, true);
        show(fon, false);
    } else {
        show(paus_bool ? paus_menu : menu, true);
    }
}
