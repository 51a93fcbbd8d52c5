#include "content/obstacle_catalogue.h"

#include "engine/animation_library.h"
#include "game/obstacles/catalogue_file.h"

namespace content {

std::vector<std::string> load_obstacle_catalogue(engine::SpriteLibrary& sprites, const std::string& catalogue_file,
                                                 ff& controller) {
    engine::AnimationLibrary animations;
    std::vector<std::string> problems = animations.load(sprites.asset_dir() + "/" + kAnimationsFile, sprites);
    const std::string path = catalogue_file.empty() ? sprites.asset_dir() + "/" + kShippedCatalogue : catalogue_file;
    for (std::string& p : load_catalogue(path, sprites, animations, controller)) problems.push_back(std::move(p));
    controller.catalogue_file = path;
    return problems;
}

}  // namespace content
