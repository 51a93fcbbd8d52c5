/*
 * Reads sprite manifests into a library that owns the assets and hands out plain pointers to them.
 * Each asset sits in its own allocation, so those pointers survive the maps growing. Names that
 * get() cannot find go to a separate map of placeholders, which keeps them out of has(), alike()
 * and names().
 */
#include "engine/render/sprite.h"

#include <algorithm>
#include <optional>

#include <nlohmann/json.hpp>

#include "engine/base/log.h"
#include "engine/files/json_file.h"

namespace engine {

// Calls itself for included manifests. Entries stored before a failure stay in the library, though
// the result is false.
bool SpriteLibrary::load_manifest(const std::string& asset_dir, const std::string& manifest_file) {
    asset_dir_ = asset_dir;
    const std::string path = asset_dir + "/" + manifest_file;
    std::string problem;
    const std::optional<nlohmann::json> doc = read_json_file(path, problem);
    if (!doc) {
        log_error("sprites: " + problem);
        return false;
    }
    std::vector<std::string> includes;
    try {
        for (const auto& [name, entry] : doc->items()) {
            if (name == "include") {
                includes = entry.get<std::vector<std::string>>();
                continue;
            }
            auto asset = std::make_unique<SpriteAsset>();
            asset->name = name;
            asset->file = entry.at("file").get<std::string>();
            const auto& size = entry.at("size");
            asset->size = {size.at(0).get<float>(), size.at(1).get<float>()};
            if (entry.contains("pivot")) {
                const auto& pivot = entry.at("pivot");
                asset->pivot = {pivot.at(0).get<float>(), pivot.at(1).get<float>()};
            }
            if (entry.contains("raster_scale")) asset->raster_scale = entry.at("raster_scale").get<float>();
            // Stored only once fully read, so a malformed entry leaves no half-filled asset. A
            // name already present has its old asset freed, which ends the life of pointers to it.
            sprites_[name] = std::move(asset);
        }
    } catch (const nlohmann::json::exception& e) {
        log_error("sprites: " + path + " is malformed: " + e.what());
        return false;
    }
    bool ok = true;
    // Includes load after this file's own entries, so theirs win on a shared name. The call stands
    // before `&& ok` so that one failed include does not skip the rest.
    for (const auto& file : includes) ok = load_manifest(asset_dir, file) && ok;
    return ok;
}

Sprite SpriteLibrary::get(std::string_view name) {
    auto it = sprites_.find(std::string(name));
    if (it != sprites_.end()) return it->second.get();
    // A placeholder from an earlier miss returns here, before the log line, and keeps the same
    // pointer.
    if (auto p = placeholders_.find(std::string(name)); p != placeholders_.end()) return p->second.get();
    log_error("sprites: no sprite named \"" + std::string(name) + "\"");
    auto asset = std::make_unique<SpriteAsset>();
    asset->name = std::string(name);
    asset->size = {1, 1};
    Sprite s = asset.get();
    placeholders_[std::string(name)] = std::move(asset);
    return s;
}

bool SpriteLibrary::has(std::string_view name) const { return sprites_.count(std::string(name)) != 0; }

std::vector<Sprite> SpriteLibrary::alike(Sprite s) const {
    std::vector<Sprite> out;
    if (!s) return out;
    // Sizes and scales must match exactly, and the order is that of the hash map, so it is not to
    // be relied on.
    for (const auto& [name, asset] : sprites_)
        if (asset->size == s->size && asset->raster_scale == s->raster_scale) out.push_back(asset.get());
    return out;
}

std::vector<std::string> SpriteLibrary::names() const {
    std::vector<std::string> out;
    for (const auto& entry : sprites_) out.push_back(entry.first);
    std::sort(out.begin(), out.end());
    return out;
}

}  // namespace engine
