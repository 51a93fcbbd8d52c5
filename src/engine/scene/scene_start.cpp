// Step 3 of the frame: start() of every component not yet started whose object is active, in
// the order the components were made. A component of an inactive object waits; it can only
// become due when an object above it (or itself) is switched on or moved, so the waiting ones
// are looked at under those objects alone, never all of them each frame.
#include <algorithm>
#include <functional>

#include "engine/scene/scene.h"

namespace engine {

void Scene::start_one(Component& c) {
    c.started_ = true;
    ++unstarted_gone_;
    c.start();
}

void Scene::gather_waiting(Object& root, std::int64_t after, std::vector<std::uint32_t>& out) {
    if (!root.active()) return;
    std::vector<Object*>& stack = start_walk_;
    stack.assign(1, &root);
    while (!stack.empty()) {
        Object* o = stack.back();
        stack.pop_back();
        for (const auto& c : o->components_) {
            const std::uint32_t slot = c->unstarted_slot_;
            if (!c->started_ && slot<first_unchecked_&& static_cast<std::int64_t>(slot)> after) out.push_back(slot);
        }
        for (const ObjRef& child : o->children_.items())
            if (Object* k = child.get(); k && k->active_self()) stack.push_back(k);
    }
}

void Scene::start_components() {
    // The waiting ones that may be due, smallest place first. A start() may switch on more of
    // them: those further on in the list start in this pass, the others in the next frame's, as
    // a walk over the whole list in its order would have it.
    std::vector<std::uint32_t>& queue = start_queue_;
    queue.clear();
    std::vector<ObjRef> roots;
    roots.swap(activated_);
    for (const ObjRef& r : roots)
        if (Object* o = r.get()) gather_waiting(*o, -1, queue);
    const auto later = std::greater<>{};
    std::make_heap(queue.begin(), queue.end(), later);
    std::int64_t last = -1;
    while (!queue.empty()) {
        std::pop_heap(queue.begin(), queue.end(), later);
        const std::uint32_t i = queue.back();
        queue.pop_back();
        if (static_cast<std::int64_t>(i) <= last) continue;  // found under two of the objects
        last = i;
        Component* c = unstarted_[i];
        if (!c || c->started_ || !c->object().active()) continue;
        const std::size_t before = activated_.size();
        start_one(*c);
        for (std::size_t k = before; k < activated_.size(); ++k) {
            const std::size_t mark = queue.size();
            if (Object* o = activated_[k].get()) gather_waiting(*o, last, queue);
            for (std::size_t q = mark; q < queue.size(); ++q)
                std::push_heap(queue.begin(), queue.begin() + static_cast<std::ptrdiff_t>(q) + 1, later);
        }
    }
    // Then those made since the last pass, by index: components made by start() join this pass,
    // and removal nulls entries.
    for (std::size_t i = first_unchecked_; i < unstarted_.size(); ++i) {
        Component* c = unstarted_[i];
        if (!c || c->started_ || !c->object().active()) continue;
        start_one(*c);
    }
    // The objects switched on or moved during the pass stay in activated_ for the next one.
    if (unstarted_gone_ * 2 > unstarted_.size()) {
        compact(unstarted_, &Component::unstarted_slot_, [](const Component& c) { return !c.started_; });
        unstarted_gone_ = 0;
    }
    first_unchecked_ = unstarted_.size();
}

}  // namespace engine
