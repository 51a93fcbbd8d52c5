#pragma once
// A scene object that lists its own direct children: a shop tab's list of item rows, and each
// row's icon button, count label, action button and price label, read by position.
#include <vector>

#include "engine/scene/handle.h"
#include "engine/scene/object.h"

class child_find : public engine::ComponentOf<child_find> {
public:
    std::vector<engine::ObjRef> child;                // the direct children, in child order
    std::vector<engine::Ref<child_find>> child_comp;  // those children's own child_find, in child order

    // Fills both lists afresh from the object's children.
    void lst_child();
};
