#include "engine/sdl/texture_cache.h"

#include <algorithm>
#include <cctype>

#include <SDL_image.h>

#include "engine/log.h"
#include "engine/raster_size.h"

namespace engine::sdl {
namespace {

// Rasters unused this many frames go, unless they are the newest of their file.
constexpr std::uint64_t kKeepFrames = 600;

bool ends_with_svg(const std::string& file) {
    if (file.size() < 4) return false;
    std::string tail = file.substr(file.size() - 4);
    std::transform(tail.begin(), tail.end(), tail.begin(), [](unsigned char c) { return std::tolower(c); });
    return tail == ".svg";
}

}  // namespace

TextureCache::TextureCache(SDL_Renderer* renderer, const SpriteLibrary& library, int max_texture_width)
    : renderer_(renderer), library_(library), max_width_(max_texture_width) {}

TextureCache::~TextureCache() {
    for (auto& [file, source] : by_file_)
        for (const Raster& r : source.rasters) SDL_DestroyTexture(r.texture);
    if (placeholder_) SDL_DestroyTexture(placeholder_);
}

SDL_Texture* TextureCache::get(Sprite sprite, Vec2 pixels) {
    Source& source = source_for(sprite);
    if (source.broken) return make_placeholder();
    if (!source.svg) {
        if (source.rasters.empty() && !rasterize(source, 0, sprite->file)) return make_placeholder();
        source.rasters[0].last_used = frame_;
        return source.rasters[0].texture;
    }
    // The raster must be sharp along both axes; its height follows the picture's own aspect.
    const float aspect = source.aspect > 0 ? source.aspect
                         : sprite->size.y > 0 ? sprite->size.x / sprite->size.y
                                              : 1.0f;
    const float need = std::max(pixels.x, pixels.y * aspect);
    const int width = pick_raster_width(source.widths, need, max_width_);
    for (std::size_t i = 0; i < source.widths.size(); ++i) {
        if (source.widths[i] == width) {
            source.rasters[i].last_used = frame_;
            return source.rasters[i].texture;
        }
    }
    SDL_Texture* made = rasterize(source, width, sprite->file);
    return made ? made : make_placeholder();
}

TextureCache::Source& TextureCache::source_for(Sprite sprite) {
    auto it = by_sprite_.find(sprite);
    if (it != by_sprite_.end()) return *it->second;
    auto [file_it, fresh] = by_file_.try_emplace(sprite->file);
    Source& source = file_it->second;
    if (fresh) load(source, sprite->file);
    by_sprite_.emplace(sprite, &source);
    return source;
}

void TextureCache::load(Source& source, const std::string& file) {
    // A sprite the library made up for a missing name has no file; the library logged it.
    if (file.empty()) {
        source.broken = true;
        return;
    }
    const std::string path = library_.asset_dir() + "/" + file;
    std::size_t size = 0;
    void* data = SDL_LoadFile(path.c_str(), &size);  // also reads from an Android APK's assets
    if (!data) {
        log_error("sprites: cannot read " + path + ": " + SDL_GetError());
        source.broken = true;
        return;
    }
    source.bytes.assign(static_cast<const char*>(data), size);
    SDL_free(data);
    source.svg = ends_with_svg(file);
}

SDL_Texture* TextureCache::rasterize(Source& source, int width, const std::string& file) {
    SDL_RWops* rw = SDL_RWFromConstMem(source.bytes.data(), static_cast<int>(source.bytes.size()));
    SDL_Surface* surface = source.svg ? IMG_LoadSizedSVG_RW(rw, width, 0) : IMG_Load_RW(rw, 0);
    SDL_RWclose(rw);
    SDL_Texture* texture = nullptr;
    if (surface && surface->w > 0 && surface->h > 0) texture = SDL_CreateTextureFromSurface(renderer_, surface);
    if (!texture) {
        log_error("sprites: cannot draw " + library_.asset_dir() + "/" + file + ": " + SDL_GetError());
        source.broken = true;
        if (surface) SDL_FreeSurface(surface);
        return nullptr;
    }
    source.aspect = static_cast<float>(surface->w) / static_cast<float>(surface->h);
    SDL_FreeSurface(surface);
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    source.widths.push_back(width);
    source.rasters.push_back({texture, frame_});
    return texture;
}

SDL_Texture* TextureCache::make_placeholder() {
    if (placeholder_) return placeholder_;
    placeholder_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, 1, 1);
    const Uint32 magenta = 0xFFFF00FF;
    if (placeholder_) SDL_UpdateTexture(placeholder_, nullptr, &magenta, sizeof magenta);
    return placeholder_;
}

void TextureCache::end_frame() {
    ++frame_;
    if (frame_ % 60 != 0) return;
    for (auto& [file, s] : by_file_) {
        if (s.rasters.size() < 2) continue;
        std::uint64_t newest = 0;
        for (const Raster& r : s.rasters) newest = std::max(newest, r.last_used);
        for (std::size_t i = s.rasters.size(); i-- > 0;) {
            if (s.rasters[i].last_used == newest || s.rasters[i].last_used + kKeepFrames > frame_) continue;
            SDL_DestroyTexture(s.rasters[i].texture);
            s.rasters.erase(s.rasters.begin() + static_cast<std::ptrdiff_t>(i));
            s.widths.erase(s.widths.begin() + static_cast<std::ptrdiff_t>(i));
        }
    }
}

}  // namespace engine::sdl
