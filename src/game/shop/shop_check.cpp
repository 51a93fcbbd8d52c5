// What the shop expects of the scene: its panels and rows, and the HUD of the power-ups and the
// gun it sells.
#include <algorithm>

#include "game/core/catalogue_ids.h"
#include "game/core/ff.h"
#include "game/core/scene_check.h"
#include "game/shop/shop_rows.h"

namespace {

using Problems = std::vector<std::string>;

// Checks the HUD lists against the account's guns and the six slots. The code in flight skips
// missing pictures and labels quietly, so a gap would otherwise show only as an icon or button
// that fails to change.
void power_ups_and_guns(const ff& c, Problems& out) {
    const std::size_t guns = c.account->all_weap.size();
    need(out, c.bulet.size() >= guns && c.weap_pic.size() >= guns, "every gun needs a shot sprite and a picture");
    // The icons are shared by the guns, so the one with the most shots decides: guns of 3, 5 and 4
    // shots need five icons.
    std::int32_t most_shots = 0;
    for (const auto& g : c.account->all_weap) most_shots = std::max(most_shots, g.max_pul);
    need(out, c.puls_ref.size() >= static_cast<std::size_t>(most_shots),
         "the HUD has " + std::to_string(c.puls_ref.size()) + " ammunition icons for a gun of " +
             std::to_string(most_shots) + " shots");
    need(out,
         c.stuf_ref.size() == static_cast<std::size_t>(slot::count) &&
             c.stuf_in_game_text.size() == static_cast<std::size_t>(slot::count),
         "the power-up panel needs six slot buttons and six count labels");
    // Goes only as far as both lists reach, because a wrong size has been noted above without
    // stopping the check.
    for (std::size_t i = 0; i < c.stuf_ref.size() && i < c.stuf_in_game_text.size(); ++i) {
        const engine::Text* label = c.stuf_in_game_text[i].get();
        // stuf_activ hides a spent slot's button through the label's parent; with another object
        // in between, it would hide that one instead.
        need(out, label && label->object().parent() == c.stuf_ref[i].get(),
             "the count label of slot " + std::to_string(i) + " is not a direct child of its button");
    }
    need(out, c.stuf_rez.size() >= static_cast<std::size_t>(slot::count), "the power-up flags need six slots");
}

// A row's parts by position, each button calling weap_buy_eq_canv with 10 × tab + row.
void shop_row_parts(const child_find& row, std::int32_t list_id, const std::string& where, Problems& out) {
    const bool parts =
        shop_row::part<engine::Text>(row, shop_row::count) && shop_row::part<engine::Text>(row, shop_row::price);
    need(out, parts, where + " needs a count label as child 1 and a price label as child 3");
    // Both buttons of a row carry the same number, as either one buys or equips the entry.
    for (std::size_t index : {shop_row::icon, shop_row::action}) {
        const engine::Button* b = shop_row::part<engine::Button>(row, index);
        // The image must sit on the button's own object, where set_colour and not_money look for
        // it.
        const bool image = b && b->object().get<engine::Image>();
        need(out, image && b->operation == "weap_buy_eq_canv" && b->argument == list_id,
             where + " needs as child " + std::to_string(index) + " a button with an image calling weap_buy_eq_canv " +
                 std::to_string(list_id));
    }
}

void panels_and_rows(const ff& c, Problems& out) {
    bool panels = true;
    // Reports the panels as one problem, however many are missing. The pointer from tab_panel is
    // followed untested, so each number below tab::count needs a case there.
    for (std::int32_t t = 0; static_cast<std::size_t>(t) < tab::count; ++t) panels = panels && *c.tab_panel(t);
    need(out, panels, "the shop needs its four tab panels");
    need(out, c.menu && c.paus_menu && c.rebut && c.fon,
         "the shop needs the main menu, the pause menu, the play-again panel and its backdrop");
    need(out, c.but_magaz.size() == tab::count,
         "the shop lists " + std::to_string(c.but_magaz.size()) + " tabs' rows, not " + std::to_string(tab::count));
    // The smaller bound keeps both the tab number and the list index in range when the scene lists
    // too few or too many tabs.
    for (std::int32_t t = 0; static_cast<std::size_t>(t) < std::min(tab::count, c.but_magaz.size()); ++t) {
        const std::string tab_name = "shop tab " + std::to_string(t);
        const child_find* list = c.but_magaz[static_cast<std::size_t>(t)].get();
        const std::size_t entries = shop_family(*c.account, t)->size();
        // With a different number of rows, positions no longer tell which entry a row stands for,
        // so the tab gets this one message and its rows are not looked at.
        if (!list || list->child_comp.size() != entries) {
            need(out, false, tab_name + " needs one row per entry (" + std::to_string(entries) + ")");
            continue;
        }
        for (std::size_t j = 0; j < entries; ++j) {
            const std::string where = tab_name + " row " + std::to_string(j);
            // The expected number is built the way weap_buy_eq_canv takes it apart: tab 3, row 2
            // gives 32.
            if (const child_find* row = list->child_comp[j].get())
                shop_row_parts(*row, 10 * t + static_cast<std::int32_t>(j), where, out);
            else need(out, false, where + " is missing");
        }
    }
}

}  // namespace

// Adds to `out` without clearing it, so the findings of other checks are kept. The account must
// already be set, since both parts read its lists.
void shop_problems(const ff& c, std::vector<std::string>& out) {
    power_ups_and_guns(c, out);
    panels_and_rows(c, out);
}
