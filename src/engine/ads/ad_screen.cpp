/*
 * Runs and lays out the drawn full-screen advert. open() takes an advert and resets the state,
 * frame() advances its time, grants the reward and follows the pointer, and close() lets it go.
 * look() derives both what is drawn and where clicks count, so the two agree. Events are queued on
 * the shared timeline through send() instead of calling the handlers directly.
 */
#include "engine/ads/ad_screen.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/scene.h"

namespace engine::ads {
namespace {

// Our own made-up advertisers.
const char* const kHeadlines[] = {
    "Comet Crunch cereal: now with more stars!",
    "Bounce Boots: jump higher than the clouds",
    "Sky Pizza: delivered by parachute",
    "Moon Socks: warm feet in outer space",
};

// Rounds up, so 1.8 seconds left shows as 2, and 0 appears only once the time is over.
int whole_seconds(float s) { return static_cast<int>(std::ceil(std::max(s, 0.0f))); }
std::string seconds_text(float s) { return std::to_string(whole_seconds(s)) + " s"; }

}  // namespace

AdLayout ad_layout(Vec2 screen) {
    AdLayout l;
    l.scale = screen.y / kUiReferenceHeight;
    // The picture keeps its 800 x 480 shape and fills most of the screen.
    const float w = std::min(screen.x * 0.8f, screen.y * 0.72f * 800.0f / 480.0f);
    // On 1280 x 720 the height is the limit: w is min(1024, 864) = 864 and h is 518.4, so the card
    // starts at x 208 and y 70.8.
    const float h = w * 480.0f / 800.0f;
    l.card = {(screen.x - w) / 2, (screen.y - h) / 2 - 30 * l.scale, w, h};
    l.progress = {l.card.x, l.card.y + h + 18 * l.scale, w, 12 * l.scale};
    const float button = 64 * l.scale, margin = 24 * l.scale;
    l.close = {screen.x - button - margin, margin, button, button};
    return l;
}

AdScreen::AdScreen(std::shared_ptr<Timeline> time, AdTiming timing, Sprite card)
    : time_(std::move(time)), timing_(timing), card_(card) {}

bool AdScreen::open(std::shared_ptr<Advert> advert) {
    if (advert_) return false;
    advert_ = std::move(advert);
    elapsed_ = 0;
    rewarded_ = close_pressed_ = card_pressed_ = clicked_through_ = false;
    send(Event::opening);
    return true;
}

void AdScreen::send(Event event, EventArgs args) {
    // The task holds its own reference to the advert, so `closed` can still be delivered after
    // close() has reset advert_.
    time_->after(0, [advert = advert_, event, args = std::move(args)] { advert->emit(event, args); });
}

void AdScreen::close() {
    send(Event::closed);
    advert_.reset();
}

bool AdScreen::frame(const CoverFrame& f) {
    // Comes before the early return, because events still queued after a close need the timeline
    // to go on.
    time_->frame(f);
    screen_ = f.screen_size;
    if (!advert_) return false;
    elapsed_ += f.real_seconds;
    const bool rewarded = advert_->format() == Format::rewarded;
    // Granted before the pointer is looked at, so a close in the very frame that reaches the
    // length still sends the reward first.
    if (rewarded && !rewarded_ && elapsed_ >= timing_.rewarded_length) {
        rewarded_ = true;
        send(Event::earned_reward, EventArgs::reward("Reward", 1));
    }
    const Look l = look();
    const PointerInput& p = *f.pointer;
    if (p.down) {
        // A click counts only if press and release fall on the same part; a press made before the
        // button works does not count on release.
        close_pressed_ = l.closable && l.close.contains(p.position);
        card_pressed_ = !close_pressed_ && l.card.contains(p.position);
    }
    if (p.up) {
        if (close_pressed_ && l.close.contains(p.position)) {
            close();
            return false;
        }
        // A click on an interstitial's picture would open the advertiser's page.
        if (card_pressed_ && l.card.contains(p.position) && !rewarded && !clicked_through_) {
            clicked_through_ = true;
            send(Event::leaving_application);
        }
        close_pressed_ = card_pressed_ = false;
    }
    return true;
}

AdScreen::Look AdScreen::look() const {
    Look l;
    const AdLayout at = ad_layout(screen_);
    l.card = at.card;
    l.close = at.close;
    l.progress = at.progress;
    l.scale = at.scale;
    l.card_sprite = card_;
    if (!advert_) return l;
    l.format = advert_->format();
    // Interstitials and rewarded adverts start from different advertisers.
    const std::size_t first = l.format == Format::interstitial ? 0 : 2;
    // Serials start at 1, so the first interstitial takes headline 0 and the first rewarded advert
    // headline 2; the third rewarded one wraps to (2 + 3 - 1) % 4 = 0.
    l.headline = kHeadlines[(first + advert_->serial() - 1) % std::size(kHeadlines)];
    if (l.format == Format::interstitial) {
        const float left = timing_.interstitial_wait - elapsed_;
        l.closable = left <= 0;
        l.watched = timing_.interstitial_wait > 0 ? std::clamp(elapsed_ / timing_.interstitial_wait, 0.0f, 1.0f) : 1;
        l.note = l.closable ? "You can close the advert now" : "You can close the advert in " + seconds_text(left);
        l.close_label = l.closable ? "\u00d7" : std::to_string(whole_seconds(left));
    } else {
        l.closable = true;
        l.close_label = "\u00d7";
        l.watched = timing_.rewarded_length > 0 ? std::clamp(elapsed_ / timing_.rewarded_length, 0.0f, 1.0f) : 1;
        l.note = rewarded_
                     ? "Reward earned: close the advert"
                     : "Reward in " + seconds_text(timing_.rewarded_length - elapsed_) + " (closing now gives none)";
    }
    return l;
}

}  // namespace engine::ads
