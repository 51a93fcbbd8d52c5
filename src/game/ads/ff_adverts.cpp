// The interstitial after every third game over and the rewarded advert for one diamond.
#include "engine/ads/on_main_thread.h"
#include "engine/base/log.h"
#include "game/core/money.h"
#include "game/sound/sound_names.h"
#include "game/core/ff.h"

using engine::ads::Event;
using engine::ads::Format;

// Binds one event of one advert to a member function, run through the main-thread wrapper. The
// callback holds a Ref instead of `this`: when that yields nothing any more, the event is dropped
// before it touches the ledger or the handler.
void ff::on_advert(advert& a, Event event, advert_handler handler) {
    // The ledger learns of the event first, so a handler sees what the advert has done so far.
    engine::Ref<ff> self = this;
    a.subscribe(event,
                engine::ads::on_main_thread(scene(), [self, event, handler](advert& sender, const advert_args& args) {
                    if (ff* c = self.get()) {
                        c->adverts.event(sender, event);
                        (c->*handler)(sender, args);
                    }
                }));
}

// Makes, tracks and starts loading one advert; without a network the result is null, which the
// callers check before showing.
std::shared_ptr<ff::advert> ff::request_advert(Format format, const std::string& unit,
                                               std::initializer_list<std::pair<Event, advert_handler>> handlers) {
    if (!ad_network) return nullptr;
    std::shared_ptr<advert> a = ad_network->create(format, unit);
    // Tracking and subscribing both come before load(), so an event that arrives early finds its
    // ledger entry and its handler.
    adverts.track(a);
    for (const auto& [event, handler] : handlers) on_advert(*a, event, handler);
    a->load(engine::ads::Request{});
    return a;
}

void ff::RequestInterstitial() {
    interstitial = request_advert(Format::interstitial, interstitial_unit,
                                  {{Event::loaded, &ff::HandleOnAdLoaded},
                                   {Event::failed_to_load, &ff::HandleOnAdFailedToLoad},
                                   {Event::opening, &ff::HandleOnAdOpened},
                                   {Event::closed, &ff::HandleOnAdClosed},
                                   {Event::leaving_application, &ff::HandleOnAdLeavingApplication}});
}

void ff::RequestRewarded() {
    rewardedAd = request_advert(Format::rewarded, rewarded_unit,
                                {{Event::loaded, &ff::HandleRewardedAdLoaded},
                                 {Event::failed_to_load, &ff::HandleRewardedAdFailedToLoad},
                                 {Event::opening, &ff::HandleRewardedAdOpening},
                                 {Event::failed_to_show, &ff::HandleRewardedAdFailedToShow},
                                 {Event::earned_reward, &ff::HandleUserEarnedReward},
                                 {Event::closed, &ff::HandleRewardedAdClosed}});
}

// Shows the interstitial if it has loaded, and asks for a new one either way. With none ready the
// game simply goes on without an advert.
void ff::GameOver() {
    if (interstitial && interstitial->is_loaded()) {
        // Recorded before show(), so the ledger already counts the advert as shown when its first
        // events come.
        adverts.shown(*interstitial);
        interstitial->show();
    }
    RequestInterstitial();
}

// While watching() is true a press does nothing, so it neither shows a second advert nor replaces
// the current one.
void ff::r_watch_prize() {
    if (watching()) return;
    if (rewardedAd && rewardedAd->is_loaded()) {
        // The ledger credits only an advert marked as shown, so this has to come before the reward
        // can arrive.
        adverts.shown(*rewardedAd);
        rewardedAd->show();
    }
    // From here `rewardedAd` is the next advert, while the one just shown may still have its
    // reward to deliver; the ledger keeps that object alive.
    RequestRewarded();
}

void ff::HandleOnAdLoaded(advert&, const advert_args&) { engine::log_info("HandleAdLoaded event received"); }

void ff::HandleOnAdFailedToLoad(advert&, const advert_args& args) {
    engine::log_info("HandleFailedToReceiveAd event received with message: " + args.message);
}

void ff::HandleOnAdOpened(advert&, const advert_args&) { engine::log_info("HandleAdOpened event received"); }

void ff::HandleOnAdClosed(advert&, const advert_args&) { engine::log_info("HandleAdClosed event received"); }

void ff::HandleOnAdLeavingApplication(advert&, const advert_args&) {
    engine::log_info("HandleAdLeavingApplication event received");
}

void ff::HandleRewardedAdLoaded(advert&, const advert_args&) {
    engine::log_info("HandleRewardedAdLoaded event received");
}

void ff::HandleRewardedAdFailedToLoad(advert&, const advert_args& args) {
    engine::log_info("HandleRewardedAdFailedToLoad event received with message: " + args.message);
}

void ff::HandleRewardedAdOpening(advert&, const advert_args&) {
    engine::log_info("HandleRewardedAdOpening event received");
}

// Only logs, since r_watch_prize() has already requested a replacement by the time it showed this
// advert.
void ff::HandleRewardedAdFailedToShow(advert&, const advert_args& args) {
    engine::log_info("HandleRewardedAdFailedToShow event received with message: " + args.message);
}

// Works on `sender`, as `rewardedAd` usually points to the next advert by now. If the network
// sends the reward twice for one advert, the first event passes the ledger and adds 1 diamond, and
// the second returns early with nothing added, played or saved.
void ff::HandleUserEarnedReward(advert& sender, const advert_args&) {
    // One diamond per advert watched, whatever the network reports, however often it says so.
    if (!adverts.credit(sender)) return;
    credit(*account, 0, 1);
    sound.play(sfx::advert);
    // At once: a player who watched and then lost the app keeps the diamond.
    save();
}

// Closing gives no reward by itself; the diamond depends only on the earned-reward event, which
// may come before or after this one.
void ff::HandleRewardedAdClosed(advert&, const advert_args&) {
    engine::log_info("HandleRewardedAdClosed event received");
}
