#pragma once
// The children of an object, or the roots of a scene, in order. Removing one leaves a hole at its
// place in constant time (a play field loses its oldest obstacles and tiles, at the front of a
// list of hundreds); the holes are closed up the next time the list is read in order, so no
// reader ever sees one.
#include <cstdint>
#include <vector>

#include "engine/scene/handle.h"

namespace engine {

class ChildList {
public:
    const std::vector<ObjRef>& items() const {
        if (holes_) close_up();
        return items_;
    }
    bool empty() const { return items_.size() == holes_; }
    void push_back(Object& child);
    void remove(Object& child);
    // The last child, or null when there is none.
    Object* last();

private:
    void close_up() const;
    mutable std::vector<ObjRef> items_;  // with a default ObjRef at each hole
    mutable std::uint32_t holes_ = 0;
};

}  // namespace engine
