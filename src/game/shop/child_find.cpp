/*
 * Rebuilds an object's two child lists in one walk, so both describe the same moment.
 */
#include "game/shop/child_find.h"

void child_find::lst_child() {
    std::vector<engine::ObjRef> children;
    std::vector<engine::Ref<child_find>> components;
    for (const engine::ObjRef& c : object().children()) {
        engine::Object* o = c.get();
        if (!o) continue;
        children.push_back(c);
        // A child without the component is skipped, so positions in the two lists can differ.
        if (child_find* f = o->get<child_find>()) components.emplace_back(f);
    }
    child = std::move(children);
    child_comp = std::move(components);
}
