/*
 * Reads the shop's live scene objects into JSON without changing them. describe_shop goes from tab
 * to list to row, and row_state collects each row's colours, texts and button state through
 * shop_row::part. A panel, row or part that is absent becomes null rather than being left out.
 */
#include "game/shop/shop_state.h"

#include "game/core/catalogue_ids.h"
#include "game/core/ff.h"
#include "game/shop/shop_rows.h"

namespace {

using json = nlohmann::ordered_json;

json colour_of(const child_find& row, std::size_t index) {
    const auto* image = shop_row::part<engine::Image>(row, index);
    return image ? json::array({image->color.r, image->color.g, image->color.b, image->color.a}) : json(nullptr);
}

json label_of(const child_find& row, std::size_t index) {
    const auto* label = shop_row::part<engine::Text>(row, index);
    return label ? json(label->text()) : json(nullptr);
}

json row_state(const child_find& row, bool with_count) {
    const auto* action = shop_row::part<engine::Button>(row, shop_row::action);
    json out{{"icon_colour", colour_of(row, shop_row::icon)}, {"action_colour", colour_of(row, shop_row::action)}};
    // Added between the colours and the price because ordered_json keeps insertion order;
    // describe_shop asks for it on the power-ups tab alone.
    if (with_count) out["count"] = label_of(row, shop_row::count);
    out["price"] = label_of(row, shop_row::price);
    out["interactable"] = action ? json(action->interactable) : json(nullptr);
    return out;
}

}  // namespace

json shop_panels_shown(const ff& c) {
    json out = json::array();
    for (std::int32_t t = 0; static_cast<std::size_t>(t) < tab::count; ++t) {
        const engine::ObjRef& panel = *c.tab_panel(t);
        out.push_back(panel ? json(panel->active()) : json(nullptr));
    }
    return out;
}

json describe_shop(const ff& c) {
    json open = nullptr;
    const json panels = shop_panels_shown(c);
    // A later shown panel overwrites an earlier one: true, false, true, false gives 2. With none
    // shown, open stays null, and a null panel does not equal true.
    for (std::size_t t = 0; t < panels.size(); ++t)
        if (panels[t] == true) open = t;
    json tabs = json::array();
    for (std::size_t t = 0; t < c.but_magaz.size(); ++t) {
        json rows = json::array();
        // A tab without a list still adds an empty array, so a position in tabs remains the tab's
        // index.
        if (const child_find* list = c.but_magaz[t].get())
            for (const auto& r : list->child_comp)
                rows.push_back(r ? row_state(*r, t == static_cast<std::size_t>(tab::power_ups)) : json(nullptr));
        tabs.push_back(std::move(rows));
    }
    return {{"open", open}, {"tabs", std::move(tabs)}};
}
