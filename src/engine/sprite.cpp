/*
 * Fills a table of sprite assets from a JSON manifest and hands out pointers into it by name. The
 * manifest belongs before the first lookup: a name asked for too early gets a blank entry, which a
 * later load replaces with another asset.
 */
#include "engine/sprite.h"

#include <fstream>

#include <nlohmann/json.hpp>

#include "engine/log.h"

namespace engine {

bool SpriteLibrary::load_manifest(const std::string& asset_dir, const std::string& manifest_file) {
    asset_dir_ = asset_dir;
    const std::string path = asset_dir + "/" + manifest_file;
    std::ifstream in(path);
    if (!in) {
        log_error("sprites: cannot open " + path);
        return false;
    }
    try {
        const auto doc = nlohmann::json::parse(in);
        for (const auto& [name, entry] : doc.items()) {
            auto asset = std::make_unique<SpriteAsset>();
            asset->name = name;
            // "file" and "size" are required, as at() throws without them; "pivot" and
            // "raster_scale" keep the asset's defaults when absent.
            asset->file = entry.at("file").get<std::string>();
            const auto& size = entry.at("size");
            asset->size = {size.at(0).get<float>(), size.at(1).get<float>()};
            if (entry.contains("pivot")) {
                const auto& pivot = entry.at("pivot");
                asset->pivot = {pivot.at(0).get<float>(), pivot.at(1).get<float>()};
            }
            if (entry.contains("raster_scale")) asset->raster_scale = entry.at("raster_scale").get<float>();
            // Stored entry by entry, so when a later one is malformed the load returns false but
            // the earlier ones stay.
            sprites_[name] = std::move(asset);
        }
    } catch (const nlohmann::json::exception& e) {
        log_error("sprites: " + path + " is malformed: " + e.what());
        return false;
    }
    return true;
}

Sprite SpriteLibrary::get(std::string_view name) {
    auto it = sprites_.find(std::string(name));
    if (it != sprites_.end()) return it->second.get();
    log_error("sprites: no sprite named \"" + std::string(name) + "\"");
    // Storing a blank asset makes the result non-null and logs each unknown name once.
    auto asset = std::make_unique<SpriteAsset>();
    asset->name = std::string(name);
    asset->size = {1, 1};
    Sprite s = asset.get();
    sprites_[std::string(name)] = std::move(asset);
    return s;
}

}  // namespace engine
