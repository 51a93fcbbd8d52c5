#pragma once
// The desktop provider's full-screen advert: our own drawn advert over the whole window with a
// countdown and a close button. An interstitial can be closed once its countdown is over; a
// rewarded advert can be closed at any time but earns its reward only when watched to the end.
// While it shows, the pointer is its own. Main thread only; its events go out on the
// provider's thread. It keeps the network's time (see timeline.h) whether it shows or not.
#include <memory>
#include <string>

#include "engine/ads/advert.h"
#include "engine/ads/timeline.h"
#include "engine/render/sprite.h"
#include "engine/scene/screen_cover.h"
#include "engine/ui/ui.h"

namespace engine::ads {

struct AdTiming {
    float interstitial_wait = 5;  // seconds before an interstitial may be closed
    float rewarded_length = 15;   // seconds a rewarded advert plays to earn its reward
};

class AdScreen final : public ScreenCover {
public:
    AdScreen(std::shared_ptr<Timeline> time, AdTiming timing, Sprite card);

    // Starts showing `advert` (its `opening` follows); false when another one shows.
    bool open(std::shared_ptr<Advert> advert);
    bool frame(const CoverFrame& f) override;
    bool showing() const { return advert_ != nullptr; }

    // What the backend draws, laid out for the screen of the last frame.
    struct Look {
        Format format = Format::interstitial;
        Rect card;                     // the advertiser's picture
        Rect close;                    // the close button
        bool closable = false;         // whether the close button works yet
        std::string close_label;       // "×", or the seconds until it works
        Rect progress;                 // the bar under the picture
        float watched = 0;             // 0..1: the bar's fill
        std::string headline;          // the advertiser's line, drawn on the picture
        std::string note;              // the countdown or the reward's state, under the bar
        Sprite card_sprite = nullptr;  // our advert's picture; null: plain shapes
        float scale = 1;               // pixels per reference pixel (720 high)
    };
    Look look() const;

private:
    void send(Event event, EventArgs args = {});
    void close();

    std::shared_ptr<Timeline> time_;
    AdTiming timing_;
    Sprite card_;
    std::shared_ptr<Advert> advert_;  // the one showing, or null
    float elapsed_ = 0;               // real seconds it has shown
    bool rewarded_ = false;           // its reward has been given
    bool close_pressed_ = false;      // a press began on the close button
    bool card_pressed_ = false;       // a press began on the picture
    bool clicked_through_ = false;    // the picture was clicked (once per advert)
    Vec2 screen_{1280, 720};
};

// Where the parts of a full-screen advert go on a screen of `screen` pixels.
struct AdLayout {
    Rect card, close, progress;
    float scale = 1;  // pixels per reference pixel (720 high)
};
AdLayout ad_layout(Vec2 screen);

}  // namespace engine::ads
