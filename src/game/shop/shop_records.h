#pragma once
// The shop's fields of `ff`: its tab panels, their item rows and the menus it returns to.
#include <cstdint>
#include <vector>

#include "engine/scene/handle.h"
#include "engine/ui/ui.h"
#include "game/core/account.h"
#include "game/core/catalogue_ids.h"
#include "game/shop/child_find.h"

struct shop_records {
    engine::ObjRef stuff_shop;                       // scene: the power-up tab's panel (tab 0)
    engine::ObjRef gun_shop;                         // scene: the gun tab's panel (tab 1)
    engine::ObjRef starter_shop;                     // scene: the starter tab's panel (tab 2)
    engine::ObjRef character_shop;                   // scene: the character tab's panel (tab 3)
    std::vector<engine::Ref<child_find>> but_magaz;  // scene: per tab, the list whose child_comp are its rows
    engine::ObjRef menu;                             // scene: the main menu panel
    engine::ObjRef paus_menu;                        // scene: the pause menu panel
    engine::ObjRef rebut;                            // scene: the play-again panel of a game over
    engine::ObjRef fon;                              // scene: the backdrop behind the shop

    // The panel of tab `t` (tab::power_ups ... tab::characters); null for a number that is no
    // tab. The one place that says which field is which tab.
    engine::ObjRef* tab_panel(std::int32_t t) {
        switch (t) {
            case tab::power_ups: return &stuff_shop;
            case tab::guns: return &gun_shop;
            case tab::starters: return &starter_shop;
            case tab::characters: return &character_shop;
            default: return nullptr;
        }
    }
    const engine::ObjRef* tab_panel(std::int32_t t) const { return const_cast<shop_records*>(this)->tab_panel(t); }

protected:
    // What one press on a row's buttons works on; a not-money routine keeps its own copy.
    struct buy_context {
        engine::Ref<engine::Button> but_ic;   // the row's icon button
        engine::Ref<engine::Button> but_but;  // the row's action button
        engine::Ref<engine::Text> price;      // the row's price label
        std::int32_t list_int = 0;            // the tab
        ff_records::all_so* wpp = nullptr;    // the row's entry, the account's own
    };
};
