/*
 * Keeps the shop, its tabs and the menus around it from standing open together. Each update
 * settles which tab is shown, then opens the shop for a newly shown tab, closes it when a menu has
 * come up, or refreshes balances and locks. Other code therefore only has to show a panel, and the
 * next update does the rest. The tabs' state is remembered between updates, which is how a newly
 * shown one is recognised.
 */
#include "game/shop/shop_screen.h"

#include "game/core/catalogue_ids.h"
#include "game/core/view_helpers.h"
#include "game/shop/shop_rows.h"

namespace {

std::array<engine::Object*, tab::count> tab_panels(const ff& c) {
    std::array<engine::Object*, tab::count> panels{};
    for (std::size_t t = 0; t < tab::count; ++t) panels[t] = c.tab_panel(static_cast<std::int32_t>(t))->get();
    return panels;
}

bool shown(const engine::ObjRef& o) { return o && o->active_self(); }

}  // namespace

const engine::OperationTable<shop_screen>& shop_screen::operations() {
    static const engine::OperationTable<shop_screen> ops{
        {"open_shop", [](shop_screen& s, int tab) { s.open_shop(tab); }},
    };
    return ops;
}

void shop_screen::open_shop(std::int32_t tab) {
    ff* c = controller();
    if (!c) return;
    // Hides the menus first; one still showing would make the next update close the shop again.
    show_shop(*c);
    c->shop_buy(tab);
}

void shop_screen::show_shop(ff& c) {
    show(c.menu, false);
    show(c.paus_menu, false);
    show(c.rebut, false);
    show(c.fon, true);
    show(shop, true);
}

void shop_screen::update() {
    ff* c = controller();
    if (!c) return;
    // Runs before the test for an open shop, because a tab shown while it is closed is what opens
    // it.
    const std::optional<std::size_t> newest = keep_one_tab(*c);
    if (!is_open()) {
        if (newest) show_shop(*c);
        return;
    }
    if (shown(c->menu) || shown(c->paus_menu) || shown(c->rebut)) {
        close(*c);
        return;
    }
    set_text(coins, std::to_string(c->account->coin));
    set_text(diamonds, std::to_string(c->account->diamond));
    show_locks(*c);
}

void shop_screen::show_locks(ff& c) {
    for (std::size_t t = 0; t < c.but_magaz.size(); ++t) {
        const child_find* list = c.but_magaz[t].get();
        std::vector<ff_records::all_so>* family = shop_family(*c.account, static_cast<std::int32_t>(t));
        // Lists beyond the known tabs have no family and are passed over.
        if (!list || !family) continue;
        const std::int64_t balance =
            t == static_cast<std::size_t>(tab::characters) ? c.account->diamond : c.account->coin;
        for (std::size_t j = 0; j < list->child_comp.size() && j < family->size(); ++j) {
            const ff_records::all_so& e = (*family)[j];
            // Power-ups are bought again and again; the rest once.
            const bool for_sale = t == static_cast<std::size_t>(tab::power_ups) || e.eqp == ff_records::equiping::not_;
            if (const child_find* row = list->child_comp[j].get())
                shop_row::show_lock(*row, for_sale, e.price, balance);
        }
    }
}

// Leaves the tab shown last as the only one. With tab 1 open and tab 3 just shown, 3 is the newest
// and 1 is hidden. If two appear in the same update, the higher number wins; if none does, nothing
// is hidden.
std::optional<std::size_t> shop_screen::keep_one_tab(ff& c) {
    const auto panels = tab_panels(c);
    std::optional<std::size_t> newest;
    for (std::size_t t = 0; t < panels.size(); ++t)
        if (panels[t] && panels[t]->active_self() && !tab_was_shown_[t]) newest = t;
    for (std::size_t t = 0; t < panels.size(); ++t) {
        if (newest && t != *newest && panels[t]) panels[t]->set_active(false);
        // Read after the hiding above, so a tab just hidden counts as new when it is shown again.
        tab_was_shown_[t] = panels[t] && panels[t]->active_self();
        if (engine::Image* button = t < tab_buttons.size() ? tab_buttons[t].get() : nullptr)
            button->color = tab_was_shown_[t] ? engine::Color::white() : other_tab;
    }
    return newest;
}

void shop_screen::close(ff& c) {
    show(c.fon, false);
    show(shop, false);
    // Closed with no tab shown, so that showing any tab opens it again.
    for (engine::Object* panel : tab_panels(c))
        if (panel) panel->set_active(false);
    tab_was_shown_ = {};
    // Back at the title no flight has begun: seat what may have just been equipped, as the
    // start-up does (the power indicator waits until the player aims).
    if (shown(c.menu)) {
        c.rebut_canv();
        show(c.paw, false);
    }
}
