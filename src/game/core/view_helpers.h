#pragma once
// Showing, hiding and relabelling scene-set objects that may be missing from a scene.
#include <string>

#include "engine/scene/handle.h"
#include "engine/scene/object.h"
#include "engine/ui/ui.h"

inline void show(const engine::ObjRef& o, bool visible) {
    if (engine::Object* obj = o.get()) obj->set_active(visible);
}

inline void set_text(const engine::Ref<engine::Text>& label, std::string text) {
    if (auto* l = label.get()) l->set_text(std::move(text));
}
