#include "game/shop/shop_screen.h"

#include "game/core/find_controller.h"
#include "game/core/view_helpers.h"

namespace {

std::array<engine::Object*, 4> tab_panels(const ff& c) {
    return {c.stuff_shop.get(), c.gun_shop.get(), c.starter_shop.get(), c.character_shop.get()};
}

bool shown(const engine::ObjRef& o) { return o && o->active_self(); }

}  // namespace

const engine::OperationTable<shop_screen>& shop_screen::operations() {
    static const engine::OperationTable<shop_screen> ops{
        {"open_shop", [](shop_screen& s, int tab) { s.open_shop(tab); }},
    };
    return ops;
}

// A button may be pressed before this object's first frame.
ff* shop_screen::controller() {
    if (!ff_) ff_ = find_controller(scene());
    return ff_;
}

void shop_screen::open_shop(std::int32_t tab) {
    ff* c = controller();
    if (!c) return;
    show(c->menu, false);
    show(c->paus_menu, false);
    show(c->rebut, false);
    show(c->fon, true);
    object().set_active(true);
    c->shop_buy(tab);
}

void shop_screen::update() {
    ff* c = controller();
    if (!c) return;
    keep_one_tab(*c);
    if (shown(c->menu) || shown(c->paus_menu) || shown(c->rebut)) {
        close(*c);
        return;
    }
    set_text(coins, std::to_string(c->account->coin));
    set_text(diamonds, std::to_string(c->account->diamond));
}

void shop_screen::keep_one_tab(ff& c) {
    const auto panels = tab_panels(c);
    std::size_t newest = panels.size();
    for (std::size_t t = 0; t < panels.size(); ++t)
        if (panels[t] && panels[t]->active_self() && !tab_was_shown_[t]) newest = t;
    for (std::size_t t = 0; t < panels.size(); ++t) {
        if (newest < panels.size() && t != newest && panels[t]) panels[t]->set_active(false);
        tab_was_shown_[t] = panels[t] && panels[t]->active_self();
    }
}

void shop_screen::close(ff& c) {
    show(c.fon, false);
    object().set_active(false);
    // Back at the title no flight has begun: seat what may have just been equipped, as the
    // start-up does (the power indicator waits until the player aims).
    if (shown(c.menu)) {
        c.rebut_canv();
        show(c.paw, false);
    }
}
