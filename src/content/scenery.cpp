/*
 * Sets cloud, backdrop and sky state afresh from the main camera's position each frame, with no
 * motion accumulated, so a camera jump needs no catching up. Without a main camera an update
 * returns early and the last look stays. The cloud pool has to be built by start() before update()
 * can deal its objects out to grid cells. The sky fade turns camera altitude into a background
 * colour and a star alpha, which it passes to its object's children and grandchildren.
 */
#include "content/scenery.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/render/render.h"
#include "engine/scene/scene.h"

namespace content {
namespace {

// Works in float so that b may be below a; u must lie in 0..1. mix(125, 8, 0.5) is 66.5, cut to
// 66.
std::uint8_t mix(std::uint8_t a, std::uint8_t b, float u) {
    return static_cast<std::uint8_t>(static_cast<float>(a) + (static_cast<float>(b) - static_cast<float>(a)) * u);
}

struct CloudLayer {
    float parallax;  // how much of the camera's motion the layer follows on screen
    engine::Vec2 cell;
    float scale, z;
    std::uint8_t alpha;
};

// Far, middle, near: the farther, the smaller, paler and slower.
const CloudLayer kCloudLayers[] = {
    {0.25f, {24, 13}, 0.7f, 140, 150},
    {0.5f, {30, 16}, 1.1f, 125, 200},
    {0.8f, {40, 21}, 1.6f, 110, 235},
};
constexpr int kCloudsPerLayer = 16;  // enough for the widest screen's view of the nearest layer

// Depends only on layer and cell, so a cloud keeps its look when another pool object shows it.
// Negative cell indices wrap to unsigned, which is well defined.
std::uint32_t cell_hash(int layer, int i, int j) {
    std::uint32_t h = 2166136261u;
    for (const int v : {layer, i, j}) {
        h ^= static_cast<std::uint32_t>(v);
        h *= 16777619u;
        h ^= h >> 13;
    }
    return h;
}

// Takes the eight bits from `shift` up as a value in 0..1, both ends included.
float unit(std::uint32_t h, int shift) { return static_cast<float>((h >> shift) & 0xFF) / 255.0f; }

}  // namespace

void SkyClouds::start() {
    for (int i = 0; i < kCloudsPerLayer * static_cast<int>(std::size(kCloudLayers)); ++i) {
        engine::Object& cloud = scene().create("cloud", &object());
        cloud.add<engine::SpriteRenderer>().visible = false;
        pool_.push_back(&cloud);
    }
}

void SkyClouds::update() {
    const engine::Camera* cam = scene().main_camera();
    // The picture choice below takes a remainder by pictures.size(), so an empty list must stop
    // here.
    if (!cam || pictures.empty()) return;
    const engine::Vec3 c = cam->object().position();
    const engine::Vec2 screen = scene().screen_size();
    const float half_h = cam->half_height, half_w = half_h * (screen.y > 0 ? screen.x / screen.y : 1.0f);
    std::size_t next = 0;
    for (int l = 0; l < static_cast<int>(std::size(kCloudLayers)); ++l) {
        const CloudLayer& layer = kCloudLayers[l];
        // The layer's own coordinates: world = layer + camera × (1 - parallax).
        const float lx = c.x * layer.parallax, ly = c.y * layer.parallax;
        // One cell of margin on each side keeps clouds in place before they enter the view.
        const float reach_x = half_w + layer.cell.x, reach_y = half_h + layer.cell.y;
        // floor, not a bare cast, keeps cells left of zero apart: -19 / 24 is cell -1, where a
        // cast would give 0.
        const int i0 = static_cast<int>(std::floor((lx - reach_x) / layer.cell.x));
        const int i1 = static_cast<int>(std::floor((lx + reach_x) / layer.cell.x));
        const int j0 = static_cast<int>(std::floor((ly - reach_y) / layer.cell.y));
        const int j1 = static_cast<int>(std::floor((ly + reach_y) / layer.cell.y));
        // Each layer owns a fixed slice of the pool: the middle one has slots 16 to 31.
        const std::size_t end = next + kCloudsPerLayer;
        for (int i = i0; i <= i1; ++i)
            for (int j = j0; j <= j1 && next < end; ++j) {
                const std::uint32_t h = cell_hash(l, i, j);
                if (unit(h, 0) < 0.45f) continue;  // an empty cell
                // The jitter keeps the centre within 0.15 to 0.85 of the cell's width. With
                // parallax 0.25, a camera move of 100 shifts the cloud 75 in the world, hence 25
                // on screen.
                const float x =
                    (static_cast<float>(i) + 0.15f + 0.7f * unit(h, 8)) * layer.cell.x + c.x * (1 - layer.parallax);
                const float y =
                    (static_cast<float>(j) + 0.2f + 0.6f * unit(h, 16)) * layer.cell.y + c.y * (1 - layer.parallax);
                // Tested before a slot is taken, so clouds outside the altitude band use up none
                // of the slice.
                if (y < lowest || y > highest) continue;
                // The smaller of the two ramps wins: with the default altitudes y = 29 gives 0.5
                // from the lower one, y = 510 gives 0.5 from the upper.
                const float thin = std::min(std::clamp((y - lowest) / (fade_in - lowest), 0.0f, 1.0f),
                                            1 - std::clamp((y - fade_from) / (highest - fade_from), 0.0f, 1.0f));
                engine::Object* cloud = pool_[next++].get();
                if (!cloud) continue;
                cloud->set_local_position({x, y, layer.z});
                const float size = layer.scale * (0.8f + 0.4f * unit(h, 24));
                cloud->set_local_scale({size, size, 1});
                auto* drawer = cloud->get<engine::SpriteRenderer>();
                drawer->flip_x = (h & 1) != 0;
                drawer->sprite = pictures[(h >> 4) % pictures.size()];
                drawer->color = {255, 255, 255, static_cast<std::uint8_t>(static_cast<float>(layer.alpha) * thin)};
                drawer->visible = true;
            }
        // Hides what earlier frames left in unused slots, and brings next to the start of the
        // following layer's slice.
        for (; next < end; ++next)
            if (engine::Object* cloud = pool_[next].get()) cloud->get<engine::SpriteRenderer>()->visible = false;
    }
}

void BackdropParallax::update() {
    const engine::Camera* cam = scene().main_camera();
    if (!cam) return;
    const engine::Vec3 p = object().local_position();
    object().set_local_position({cam->object().position().x * factor, p.y, p.z});
}

void SpaceFade::update() {
    engine::Camera* cam = scene().main_camera();
    if (!cam) return;
    // With the defaults, altitude 410 gives u = 290 / 580 = 0.5; night is then about 0.09 and the
    // star alpha 2.
    const float u = std::clamp((cam->object().position().y - space_from) / (space_full - space_from), 0.0f, 1.0f);
    cam->background = {mix(sky.r, space.r, u), mix(sky.g, space.g, u), mix(sky.b, space.b, u), 255};
    // Stars come out once the sky is dark enough for them; against blue they read as snow.
    const float night = std::clamp((u - stars_from) / (1 - stars_from), 0.0f, 1.0f);
    // Squaring makes the stars come in slowly at first.
    const auto alpha = static_cast<std::uint8_t>(255 * night * night);
    // Nothing else touches the stars, so the same alpha as last frame has nothing to change.
    if (alpha == shown_alpha_) return;
    shown_alpha_ = alpha;
    auto fade = [alpha](engine::Object& o) {
        if (auto* drawer = o.get<engine::SpriteRenderer>()) {
            drawer->color.a = alpha;
            drawer->visible = alpha > 0;
        }
    };
    // The tiles and what is drawn on them (planets, nebulae).
    for (const auto& child : object().children())
        if (engine::Object* tile = child.get()) {
            fade(*tile);
            for (const auto& part : tile->children())
                if (engine::Object* p = part.get()) fade(*p);
        }
}

}  // namespace content
