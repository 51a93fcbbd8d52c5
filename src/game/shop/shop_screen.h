#pragma once
// The shop as one screen among the menus. It opens when a menu's shop button calls open_shop, or
// when a tab is shown while it is closed, hiding the menus; while open it keeps one tab panel
// shown (the one shown last: a tab button shows its panel without hiding the others) with its
// tab button lit, and shows the player's coins and diamonds and a lock on what they cannot pay
// for yet; it closes, tabs and all, as soon as
// a menu is shown again (the close button's exit_shop_canv shows one).
#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "engine/scene/handle.h"
#include "engine/scene/object.h"
#include "engine/ui/ui.h"
#include "game/core/catalogue_ids.h"
#include "game/core/find_controller.h"

class shop_screen : public controller_component<shop_screen> {
public:
    engine::ObjRef shop;                                  // scene: the shop's frame: header and tab panels
    engine::Ref<engine::Text> coins;                      // scene: the coin readout
    engine::Ref<engine::Text> diamonds;                   // scene: the diamond readout
    std::vector<engine::Ref<engine::Image>> tab_buttons;  // scene: the tab buttons' images, by tab
    engine::Color other_tab{150, 150, 170, 255};          // scene: the tint of the tabs not shown

    static const engine::OperationTable<shop_screen>& operations();
    void open_shop(std::int32_t tab);
    bool is_open() const { return shop && shop->active_self(); }

    void update() override;

private:
    // The tab panel shown since the last frame, if any, after hiding the others.
    std::optional<std::size_t> keep_one_tab(ff& c);
    void show_shop(ff& c);
    void close(ff& c);
    void show_locks(ff& c);  // the lock badges of what the player cannot pay for yet
    std::array<bool, tab::count> tab_was_shown_{};
};
