// The UI part of a frame: images and labels of active objects with a UiRect, in tree order.
#include <cmath>

#include "engine/sdl/painter.h"
#include "engine/ui/text_layout.h"

namespace engine::sdl {

// Called for its effect on texts_, so the returned pointers are dropped. It passes the same rect
// and scale as draw_ui does, so label_of asks for the same pixel size in both.
void Painter::make_labels() {
    for (const auto& [o, place] : shown_ui_)
        if (const Text* text = o->get<Text>()) label_of(*text, place->screen_rect(), place->ui_scale());
}

// An object's own image goes into the batch before its text, so the label lies on top.
void Painter::draw_ui() {
    for (const auto& [o, place] : shown_ui_) {
        const Rect rect = place->screen_rect();
        if (const Image* image = o->get<Image>()) draw_image(*image, rect);
        if (const Text* text = o->get<Text>()) draw_text(*text, rect, place->ui_scale());
    }
}

void Painter::draw_image(const Image& image, const Rect& rect) {
    const FillCut cut = fill_cut(rect, image.fill_mode, image.fill());
    // An empty cut ends here, before textures_.get could make a raster for it.
    if (cut.dst.w <= 0 || cut.dst.h <= 0) return;
    // Rasterized for the whole image, so the picture stays put as the fill changes.
    const TextureRegion picture = image.sprite ? textures_.get(image.sprite, {rect.w, rect.h}) : textures_.white();
    batch_.add(picture, rect_corners(cut.dst), to_sdl(image.color), cut.u0, cut.v0, cut.u1, cut.v1);
}

// Null when the text has no size to be drawn at; `fitted` is filled in even then.
const LabelTexture* Painter::label_of(const Text& text, const Rect& rect, float ui_scale, FittedText* fitted) {
    const FittedText fit = fit_text(text, rect, ui_scale, text.object().scene().text_measure());
    if (fitted) *fitted = fit;
    return fit.pixel_size < 1 ? nullptr : &texts_.get(text, fit.pixel_size);
}

void Painter::draw_text(const Text& text, const Rect& rect, float ui_scale) {
    FittedText fit;
    const LabelTexture* made = label_of(text, rect, ui_scale, &fit);
    if (!made || !made->picture.texture) return;
    const LabelTexture& label = *made;
    const Rect dst{fit.rect.x, fit.rect.y, static_cast<float>(label.width), static_cast<float>(label.height)};
    // White leaves the colours in the label's texture as they are; only the alpha of text.color
    // fades it.
    batch_.add(label.picture, rect_corners(dst), SDL_Color{255, 255, 255, text.color.a});
}

}  // namespace engine::sdl
