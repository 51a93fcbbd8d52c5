#include "engine/sdl/texture_cache.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <memory>

#include <SDL_image.h>

#include "engine/base/log.h"
#include "engine/render/picture_cover.h"
#include "engine/render/raster_size.h"
#include "engine/sdl/surface_ptr.h"

namespace engine::sdl {
namespace {

// Rasters unused this many frames go, unless they are the newest of their file; those with a
// texture of their own (the large ones) go too, the newest too, and with threads sooner.
constexpr std::uint64_t kKeepFrames = 600;
constexpr std::uint64_t kKeepLargeFrames = 120;
constexpr int kPageSize = 1024;
constexpr int kMaxPages = 8;
constexpr std::uint64_t kClearEvery = 600;  // frames at least between two clears of the atlas
// Pixels on a side of the cells a large picture's clear parts are cut away in. Software GL pays
// more for the clear pixels of larger cells than for the extra pieces of smaller ones: 8 drew a
// flight's frame fastest (16 and 32 slower; 4 no faster, with half as many pieces again).
constexpr int kCoverCell = 8;
constexpr double kFrameMs = 1000.0 / 60;

bool ends_with_svg(const std::string& file) {
    if (file.size() < 4) return false;
    std::string tail = file.substr(file.size() - 4);
    std::transform(tail.begin(), tail.end(), tail.begin(), [](unsigned char c) { return std::tolower(c); });
    return tail == ".svg";
}

PictureCover cover_of(SDL_Surface* picture) {
    // Rasters come with alpha in the top byte already (ARGB from the disk cache, ABGR from the
    // SVG loader): only another layout is copied into that one first.
    const SDL_PixelFormat& f = *picture->format;
    const bool alpha_on_top = f.BytesPerPixel == 4 && f.Amask == 0xff000000u && picture->pitch % 4 == 0;
    SurfacePtr copy(alpha_on_top ? nullptr : SDL_ConvertSurfaceFormat(picture, SDL_PIXELFORMAT_ARGB8888, 0));
    SDL_Surface* argb = alpha_on_top ? picture : copy.get();
    if (!argb || SDL_LockSurface(argb) != 0) return {};
    PictureCover cover =
        picture_cover(static_cast<const std::uint32_t*>(argb->pixels), argb->pitch / 4, argb->w, argb->h, kCoverCell);
    SDL_UnlockSurface(argb);
    return cover;
}

}  // namespace

TextureCache::TextureCache(SDL_Renderer* renderer, const SpriteLibrary& library, int max_texture_width,
                           std::function<void()> before_atlas_clear, std::string raster_cache_dir, bool threaded)
    : renderer_(renderer), library_(library), max_width_(max_texture_width),
      before_atlas_clear_(std::move(before_atlas_clear)), threaded_(threaded),
      atlas_(renderer, std::min(kPageSize, max_texture_width), kMaxPages), disk_(std::move(raster_cache_dir)),
      worker_(disk_, threaded) {}

TextureCache::~TextureCache() {
    for (auto& [file, source] : by_file_)
        for (const Raster& r : source.rasters)
            if (r.own) SDL_DestroyTexture(r.own);
}

TextureRegion TextureCache::get(Sprite sprite, Vec2 pixels) {
    Source& source = source_for(sprite);
    if (source.broken) return atlas_.magenta();
    int width = 0;
    Raster* raster = find(source, sprite, pixels, width);
    if (!raster && source.svg && !threaded_) {
        request(sprite, pixels, true);
        raster = stand_in(source, width);
        if (!raster) return {};
    }
    if (!raster) raster = rasterize(source, width, sprite->file);
    if (!raster) return atlas_.magenta();
    raster->last_used = frame_;
    TextureRegion region = raster->region;
    region.pieces = raster->pieces;
    return region;
}

bool TextureCache::ready(Sprite sprite, Vec2 pixels) {
    Source& source = source_for(sprite);
    int width = 0;
    return source.broken || find(source, sprite, pixels, width);
}

void TextureCache::request(Sprite sprite, Vec2 pixels, bool urgent) {
    Source& source = source_for(sprite);
    if (source.broken || !source.svg) return;  // a picture file loads in no time
    int width = 0;
    if (find(source, sprite, pixels, width)) return;
    auto has = [width](const std::vector<int>& widths) {
        return std::find(widths.begin(), widths.end(), width) != widths.end();
    };
    // An urgent one goes ahead even when one that waits its turn was asked for.
    if (has(source.asked_urgent) || (!urgent && has(source.asked))) return;
    (urgent ? source.asked_urgent : source.asked).push_back(width);
    worker_.post({sprite->file, library_.asset_dir() + "/" + sprite->file, width, urgent});
}

void TextureCache::collect(double milliseconds, double frame_ms) {
    skipped_collect_ = frame_ms > kFrameMs && !skipped_collect_;
    if (skipped_collect_) return;
    const Uint64 start = SDL_GetPerformanceCounter();
    const auto budget = static_cast<Uint64>(static_cast<double>(SDL_GetPerformanceFrequency()) * milliseconds / 1000);
    RasterWorker::Done d;
    while (SDL_GetPerformanceCounter() - start < budget) {
        if (worker_.pack_some()) continue;  // without threads, new rasters for the disk
        if (!worker_.take(d)) {
            if (worker_.make_some()) continue;  // without threads, a step of the next picture
            break;
        }
        Source& source = by_file_[d.file];
        std::erase(d.urgent ? source.asked_urgent : source.asked, d.width);
        if (!d.picture) {
            if (!source.broken) log_error("sprites: cannot read or draw " + library_.asset_dir() + "/" + d.file);
            source.broken = true;
            continue;
        }
        source.hash = d.hash;
        source.hashed = true;
        const bool made_meanwhile =
            std::find(source.widths.begin(), source.widths.end(), d.width) != source.widths.end();
        const bool wanted = d.urgent || atlas_.fits(d.picture->w, d.picture->h);
        if (wanted && !made_meanwhile && !source.broken) adopt(source, d.width, d.file, d.picture);
        else SDL_FreeSurface(d.picture);
    }
}

TextureCache::Raster* TextureCache::find(Source& source, Sprite sprite, Vec2 pixels, int& width) {
    if (!source.svg) return source.rasters.empty() ? nullptr : &source.rasters[0];
    // The raster must be sharp along both axes; its height follows the picture's own aspect.
    const float aspect = source.aspect > 0    ? source.aspect
                         : sprite->size.y > 0 ? sprite->size.x / sprite->size.y
                                              : 1.0f;
    width = pick_raster_width(source.widths, raster_need(pixels, aspect, sprite->raster_scale, max_width_), max_width_);
    const auto it = std::find(source.widths.begin(), source.widths.end(), width);
    return it != source.widths.end() ? &source.rasters[static_cast<std::size_t>(it - source.widths.begin())] : nullptr;
}

TextureCache::Raster* TextureCache::stand_in(Source& source, int width) {
    Raster* nearest = nullptr;
    int off = 0;
    for (std::size_t i = 0; i < source.widths.size(); ++i)
        if (const int d = std::abs(source.widths[i] - width); !nearest || d < off) {
            nearest = &source.rasters[i];
            off = d;
        }
    return nearest;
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
    // The file itself is read when a raster is made of it (by the worker, mostly).
    source.broken = file.empty();
    source.svg = ends_with_svg(file);
}

bool TextureCache::read(Source& source, const std::string& file) const {
    const std::string path = library_.asset_dir() + "/" + file;
    std::size_t size = 0;
    // SDL_RWFromFile also reads from an Android APK's assets.
    SDL_RWops* file_rw = SDL_RWFromFile(path.c_str(), "rb");
    void* data = file_rw ? SDL_LoadFile_RW(file_rw, &size, 1) : nullptr;
    if (!data) {
        log_error("sprites: cannot read " + path + ": " + SDL_GetError());
        return false;
    }
    source.bytes.assign(static_cast<const char*>(data), size);
    SDL_free(data);
    return true;
}

TextureCache::Raster* TextureCache::rasterize(Source& source, int width, const std::string& file) {
    SDL_Surface* picture = source.svg && source.hashed ? disk_.load(source.hash, width) : nullptr;
    if (!picture) {
        if (!read(source, file)) {
            source.broken = true;
            return nullptr;
        }
        if (source.svg && !source.hashed) {
            source.hash = RasterCache::hash_of(source.bytes);
            source.hashed = true;
            picture = disk_.load(source.hash, width);
        }
    }
    if (!picture) {
        SDL_RWops* rw = SDL_RWFromConstMem(source.bytes.data(), static_cast<int>(source.bytes.size()));
        picture = source.svg ? IMG_LoadSizedSVG_RW(rw, width, 0) : IMG_Load_RW(rw, 0);
        SDL_RWclose(rw);
        if (source.svg && picture) disk_.store(source.hash, width, picture);
    }
    // Kept, the pictures' text would take megabytes; it is read again the rare time it is needed.
    std::string().swap(source.bytes);
    return adopt(source, width, file, picture);
}

TextureCache::Raster* TextureCache::adopt(Source& source, int width, const std::string& file, SDL_Surface* picture) {
    SDL_Texture* own = nullptr;
    const TextureRegion region = picture && picture->w > 0 && picture->h > 0 ? place(picture, own) : TextureRegion{};
    if (!region.texture) {
        log_error("sprites: cannot draw " + library_.asset_dir() + "/" + file + ": " + SDL_GetError());
        source.broken = true;
        if (picture) SDL_FreeSurface(picture);
        return nullptr;
    }
    source.aspect = static_cast<float>(picture->w) / static_cast<float>(picture->h);
    Raster raster{region, own, frame_, {}};
    // Only a texture of its own is large enough to be worth it.
    if (own) {
        PictureCover cover = cover_of(picture);
        raster.region.cut = !cover.whole;
        raster.pieces = std::move(cover.pieces);
    }
    SDL_FreeSurface(picture);
    source.widths.push_back(width);
    source.rasters.push_back(std::move(raster));
    return &source.rasters.back();
}

TextureRegion TextureCache::place(SDL_Surface* picture, SDL_Texture*& own) {
    if (atlas_.fits(picture->w, picture->h)) {
        TextureRegion region = atlas_.add(picture);
        // Full, mostly of rasters that sharper or smaller ones replaced: start the pages afresh.
        // Not often though: when the pictures in use need more than the pages hold, clearing
        // would rasterize them all again every frame; they get textures of their own instead.
        if (!region.texture && (!atlas_cleared_ || *atlas_cleared_ + kClearEvery <= frame_)) {
            atlas_cleared_ = frame_;
            if (before_atlas_clear_) before_atlas_clear_();
            forget_atlas_rasters();
            atlas_.clear();
            region = atlas_.add(picture);
        }
        if (region.texture) return region;
    }
    own = SDL_CreateTextureFromSurface(renderer_, picture);
    if (!own) return {};
    SDL_SetTextureBlendMode(own, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(own, SDL_ScaleModeLinear);
    return {own};
}

void TextureCache::forget_atlas_rasters() {
    for (auto& [file, s] : by_file_)
        for (std::size_t i = s.rasters.size(); i-- > 0;)
            if (!s.rasters[i].own) drop(s, i);
}

void TextureCache::drop(Source& s, std::size_t i) {
    if (s.rasters[i].own) SDL_DestroyTexture(s.rasters[i].own);
    s.rasters.erase(s.rasters.begin() + static_cast<std::ptrdiff_t>(i));
    s.widths.erase(s.widths.begin() + static_cast<std::ptrdiff_t>(i));
}

void TextureCache::end_frame() {
    ++frame_;
    if (frame_ % 60 != 0) return;
    for (auto& [file, s] : by_file_) {
        std::uint64_t newest = 0;
        for (const Raster& r : s.rasters) newest = std::max(newest, r.last_used);
        for (std::size_t i = s.rasters.size(); i-- > 0;) {
            const Raster& r = s.rasters[i];
            // A texture of its own is large: it goes soon, and a sprite that shows again gets it
            // back from the disk cache before it comes into view. Without threads that comes
            // back in a frame of the game's (a parallax layer's next tile, every few seconds):
            // there it is kept as long as the small ones.
            const std::uint64_t keep = r.own && s.svg && threaded_ ? kKeepLargeFrames : kKeepFrames;
            const bool idle = r.last_used + keep <= frame_;
            if (idle && (r.last_used != newest || (r.own && s.svg))) drop(s, i);
        }
    }
}

}  // namespace engine::sdl
