/*
 * Keeps ordered child lists in which each object stores its own slot, so removal needs no search
 * and leaves a counted hole unless the slot is the last one.
 */
#include "engine/scene/child_list.h"

#include "engine/scene/object.h"

namespace engine {

void ChildList::push_back(Object& child) {
    child.sibling_slot_ = static_cast<std::uint32_t>(items_.size());
    items_.push_back(child.ref());
}

void ChildList::remove(Object& child) {
    const std::uint32_t slot = child.sibling_slot_;
    if (slot >= items_.size() || items_[slot].get() != &child) return;
    if (slot + 1 == items_.size()) {
        items_.pop_back();
        return;
    }
    items_[slot] = ObjRef{};
    ++holes_;
}

Object* ChildList::last() {
    while (!items_.empty()) {
        if (Object* o = items_.back().get()) return o;
        // Trailing holes are dropped here, so holes_ must fall together with items_ or empty()
        // would miscount.
        items_.pop_back();
        --holes_;
    }
    return nullptr;
}

void ChildList::close_up() const {
    std::size_t kept = 0;
    for (ObjRef& r : items_) {
        Object* o = r.get();
        if (!o) continue;
        o->sibling_slot_ = static_cast<std::uint32_t>(kept);
        items_[kept++] = r;
    }
    items_.resize(kept);
    holes_ = 0;
}

}  // namespace engine
