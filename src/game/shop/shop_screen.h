#pragma once
// The shop as one screen among the menus. Opening it hides the menu it was reached from and
// opens a tab. While it is open it keeps one tab panel shown (the one shown last, as the tab
// buttons show theirs without hiding the others), shows the player's coins and diamonds, and
// closes as soon as a menu is shown again (the close button's exit_shop_canv shows one).
#include <array>
#include <cstdint>

#include "engine/handle.h"
#include "engine/object.h"
#include "engine/ui.h"

class ff;

class shop_screen : public engine::ComponentOf<shop_screen> {
public:
    engine::Ref<engine::Text> coins;     // scene: the coin readout
    engine::Ref<engine::Text> diamonds;  // scene: the diamond readout

    static const engine::OperationTable<shop_screen>& operations();
    void open_shop(std::int32_t tab);

    void update() override;

private:
    ff* controller();
    void keep_one_tab(ff& c);
    void close(ff& c);
    ff* ff_ = nullptr;
    std::array<bool, 4> tab_was_shown_{};
};
