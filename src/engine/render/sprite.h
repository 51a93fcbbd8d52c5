#pragma once
// Sprites are content: an SVG file with its natural size and pivot, listed in a manifest.
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/base/math.h"

namespace engine {

struct SpriteAsset {
    std::string name;
    std::string file;        // relative to the asset folder
    Vec2 size;               // natural size: world units for world sprites, reference pixels for UI
    Vec2 pivot{0.5f, 0.5f};  // the image point at the object's origin, from the left/bottom
    // Rasterize at this fraction of the drawn size: soft, huge pictures (far backdrops, star
    // fields) stay cheap to rasterize and small in texture memory.
    float raster_scale = 1.0f;
};

// Sprites are compared and stored by pointer; null means no sprite.
using Sprite = const SpriteAsset*;

class SpriteLibrary {
public:
    // Reads a manifest {"name": {"file": ..., "size": [w, h], "pivot": [x, y]}, ...}. A member
    // "include": ["other.json", ...] reads further manifests of the same folder, so each art set
    // keeps a manifest of its own. Returns false (with an error line in the log) when a file is
    // missing or malformed.
    bool load_manifest(const std::string& asset_dir, const std::string& manifest_file);
    // A sprite by name; a missing name logs an error once and yields a placeholder sprite.
    Sprite get(std::string_view name);
    const std::string& asset_dir() const { return asset_dir_; }

    // Whether the manifests name this sprite (a placeholder made by get() does not count).
    bool has(std::string_view name) const;
    // The sprites of the manifests with the same natural size and raster scale as `s`, `s` too:
    // variants of one picture (tiles of a kind), drawn alike.
    std::vector<Sprite> alike(Sprite s) const;
    // The manifests' sprite names, sorted.
    std::vector<std::string> names() const;

private:
    std::string asset_dir_;
    std::unordered_map<std::string, std::unique_ptr<SpriteAsset>> sprites_;
    std::unordered_map<std::string, std::unique_ptr<SpriteAsset>> placeholders_;  // names no manifest has
};

}  // namespace engine
