/*
 * Loads the animations, then the catalogue that is checked against them, and gathers the problems
 * of both loads in one list.
 */
#include "content/obstacle_catalogue.h"

#include "engine/animation/animation_library.h"
#include "engine/base/log.h"
#include "game/obstacles/catalogue_file.h"
#include "game/obstacles/obstacle_check.h"

namespace content {

std::vector<std::string> load_obstacle_catalogue(engine::SpriteLibrary& sprites, const std::string& catalogue_file,
                                                 ff& controller) {
    engine::AnimationLibrary animations;
    std::vector<std::string> problems = animations.load(sprites.asset_dir() + "/" + kAnimationsFile, sprites);
    const std::string path = catalogue_file.empty() ? sprites.asset_dir() + "/" + kShippedCatalogue : catalogue_file;
    for (std::string& p : load_catalogue(path, sprites, animations, controller)) problems.push_back(std::move(p));
    // Stored even when loading reported problems, and always as the resolved path, never the empty
    // argument.
    controller.catalogue_file = path;
    // Runs only after a load without problems; its finding is logged, so the returned list stays
    // empty.
    if (problems.empty())
        if (const std::string warning = missing_role_rows(path, controller.scale.size()); !warning.empty())
            engine::log_warning(warning);
    return problems;
}

}  // namespace content
