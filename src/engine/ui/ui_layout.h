#pragma once
// Where the UI lies on screen this frame, for checks without a picture: every element a player
// can see, with its rectangle, the element it sits in and, for a label, its drawn text's bounds.
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/scene/scene.h"
#include "engine/ui/ui.h"

namespace engine {

struct UiElement {
    std::string name;
    Rect rect;
    std::string parent;  // empty: it sits on the screen itself
    bool hud = false;
    std::optional<Rect> text_rect;  // labels only
};

// Active objects with a picture or a text, in drawing order; an element wholly under an opaque
// picture drawn after it (one it does not sit in) is left out.
std::vector<UiElement> ui_layout(const Scene& scene);
nlohmann::ordered_json to_json(const std::vector<UiElement>& layout);

}  // namespace engine
