#pragma once
// The field panel's model: every catalogue field of the stage obstacle, in catalogue order,
// how each reads as text and how one step of the panel changes it. Vectors step one component
// at a time; enumerations, pictures and animation controllers step through the names that exist.
#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "engine/animation/animation.h"
#include "engine/render/sprite.h"
#include "game/obstacles/pref.h"

namespace editor_fields {

enum class kind { vector, whole, real, flag, choice, picture, controller, text, angle };

// What the stepping of pictures and controllers picks from.
struct choices {
    std::vector<engine::Sprite> pictures;
    std::vector<engine::AnimationController> controllers;  // none is offered as well
};

// One of the names a field can take, with its picture for pictures.
struct option {
    std::string name;
    engine::Sprite picture = nullptr;
};

struct field {
    const char* name;  // the catalogue list's name
    kind type;
    int components;  // values shown side by side: 3 for vectors, 2 for the trigger's x and y, else 1
    std::function<std::string(const pref&, int component)> text;
    // One step of `size` (numbers) or to the next name, up (+1) or down (-1).
    std::function<void(pref&, int component, int direction, float size, const choices&)> step;
    // Copies the field between obstacles (undo and the trial flight keep the stage this way).
    std::function<void(pref& to, const pref& from)> copy;
    // Sets one value to a typed number (degrees for angles); empty for fields that are not numbers.
    std::function<void(pref&, int component, float value)> set{};
    // For enumerations, pictures and controllers: the names to pick from, and picking one.
    std::function<std::vector<option>(const choices&)> options{};
    std::function<void(pref&, std::size_t, const choices&)> choose{};
    const char* meaning = "";  // one line for the designer: what the game does with it
};

const std::vector<field>& all();
// The field's position in all(), or all().size() when no field has the name.
std::size_t find(const char* name);

// Numbers as the panel shows them: at most three decimals, no trailing zeros.
std::string number_text(float v);

}  // namespace editor_fields
