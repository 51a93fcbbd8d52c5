// The desktop network's full-screen advert, drawn over everything while it shows.
#include <cmath>

#include "engine/ads/ad_screen.h"
#include "engine/sdl/painter.h"

namespace engine::sdl {
namespace {

const Color kBackdrop{22, 20, 38, 255};
const Color kCard{255, 200, 70, 255};
const Color kCardBand{240, 110, 60, 255};
const Color kInk{40, 30, 60, 255};
const Color kLight{245, 245, 250, 255};
const Color kBarBack{70, 68, 96, 255};
const Color kBarFill{110, 210, 120, 255};

}  // namespace

// Stretches the white region over the rectangle; the vertex colour alone gives the shape its
// colour.
void Painter::fill(const Rect& r, Color c) { batch_.add(textures_.white(), rect_corners(r), to_sdl(c)); }

void Painter::write(const std::string& text, Color c, float pixels, Vec2 centre) {
    const int size = static_cast<int>(std::lround(pixels));
    // A size that rounds to zero, such as 0.4 pixels, draws nothing, and neither does empty text.
    if (size < 1 || text.empty()) return;
    const LabelTexture& label = texts_.line(text, c, size);
    if (!label.picture.texture) return;
    const float w = static_cast<float>(label.width), h = static_cast<float>(label.height);
    // Snapped to whole pixels: a label 101 wide centred on x = 200 would start at 149.5 and is put
    // at 150.
    const Rect dst{std::round(centre.x - w / 2), std::round(centre.y - h / 2), w, h};
    // The label was requested in colour `c` already, so a white vertex keeps it from being tinted
    // twice.
    batch_.add(label.picture, rect_corners(dst), SDL_Color{255, 255, 255, c.a});
}

// Draws back to front, since later quads cover earlier ones: backdrop, card, progress bar, then
// the close button. Fixed offsets are multiplied by the look's scale, while fractions of the card
// need no scaling.
void Painter::draw_advert(const ads::AdScreen& screen, Vec2 size) {
    const ads::AdScreen::Look look = screen.look();
    const float k = look.scale;
    fill({0, 0, size.x, size.y}, kBackdrop);

    // The picture carries its own words and advert mark; plain shapes get ours.
    const Rect& card = look.card;
    if (look.card_sprite) {
        batch_.add(textures_.get(look.card_sprite, {card.w, card.h}), rect_corners(card), to_sdl(Color::white(255)));
    } else {
        fill(card, kCard);
        // The band ends on the card's lower edge, as 0.62 + 0.38 = 1; the line of text at 0.81
        // sits at its middle.
        fill({card.x, card.y + card.h * 0.62f, card.w, card.h * 0.38f}, kCardBand);
        fill({card.x + 12 * k, card.y + 12 * k, 52 * k, 30 * k}, kInk);
        write("Ad", kCard, 20 * k, {card.x + 38 * k, card.y + 27 * k});
        write("Sponsored", kInk, 26 * k, {card.x + card.w / 2, card.y + card.h * 0.16f});
        write(look.headline, kInk, 34 * k, {card.x + card.w / 2, card.y + card.h * 0.42f});
        write(look.format == ads::Format::rewarded ? "Watch to the end for your reward" : "Tap to learn more", kLight,
              26 * k, {card.x + card.w / 2, card.y + card.h * 0.81f});
    }

    const Rect& bar = look.progress;
    fill(bar, kBarBack);
    // `watched` is a share of the bar's width: at 0.25 a bar 400 wide is filled for 100.
    fill({bar.x, bar.y, bar.w * look.watched, bar.h}, kBarFill);
    write(look.note, kLight, 24 * k, {bar.x + bar.w / 2, bar.y + bar.h + 28 * k});

    // The close button is dimmed until it works.
    const Rect& x = look.close;
    fill(x, look.closable ? kLight : Color{110, 108, 130, 255});
    const bool cross = look.closable;
    write(look.close_label, kInk, (cross ? 52 : 34) * k, {x.x + x.w / 2, x.y + x.h / 2 - (cross ? 3 : 0) * k});
}

}  // namespace engine::sdl
