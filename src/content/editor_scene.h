#pragma once
// The designers' obstacle editor, built over the game's scene (build_game first): the rows
// panel, the field panel, the buttons, the stage's handles and the editor component.
#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/render/sprite.h"
#include "engine/scene/scene.h"

namespace content {

// `catalogue_problems`: what build_game could not read; the editor shows it and writes nothing
// over that file. Returns what adds the editor to the runner's state object.
std::function<void(nlohmann::ordered_json&)> build_editor(engine::Scene& scene, engine::SpriteLibrary& sprites,
                                                          const std::vector<std::string>& catalogue_problems);

}  // namespace content
