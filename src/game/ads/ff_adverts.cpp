// The interstitial after every third game over and the rewarded advert for one diamond.
#include "engine/ads/on_main_thread.h"
#include "engine/log.h"
#include "game/core/ff.h"

using engine::ads::Event;
using engine::ads::Format;

void ff::on_advert(advert& a, Event event, advert_handler handler) {
    // The ledger learns of the event first, so a handler sees what the advert has done so far.
    engine::Ref<ff> self = this;
    a.subscribe(event, engine::ads::on_main_thread(scene(), [self, event, handler](advert& sender, const advert_args& args) {
                    if (ff* c = self.get()) {
                        c->adverts.event(sender, event);
                        (c->*handler)(sender, args);
                    }
                }));
}

void ff::RequestInterstitial() {
    if (!ad_network) return;
    interstitial = ad_network->create(Format::interstitial, interstitial_unit);
    adverts.track(interstitial);
    on_advert(*interstitial, Event::loaded, &ff::HandleOnAdLoaded);
    on_advert(*interstitial, Event::failed_to_load, &ff::HandleOnAdFailedToLoad);
    on_advert(*interstitial, Event::opening, &ff::HandleOnAdOpened);
    on_advert(*interstitial, Event::closed, &ff::HandleOnAdClosed);
    on_advert(*interstitial, Event::leaving_application, &ff::HandleOnAdLeavingApplication);
    interstitial->load(engine::ads::Request{});
}

void ff::RequestRewarded() {
    if (!ad_network) return;
    rewardedAd = ad_network->create(Format::rewarded, rewarded_unit);
    adverts.track(rewardedAd);
    on_advert(*rewardedAd, Event::loaded, &ff::HandleRewardedAdLoaded);
    on_advert(*rewardedAd, Event::failed_to_load, &ff::HandleRewardedAdFailedToLoad);
    on_advert(*rewardedAd, Event::opening, &ff::HandleRewardedAdOpening);
    on_advert(*rewardedAd, Event::failed_to_show, &ff::HandleRewardedAdFailedToShow);
    on_advert(*rewardedAd, Event::earned_reward, &ff::HandleUserEarnedReward);
    on_advert(*rewardedAd, Event::closed, &ff::HandleRewardedAdClosed);
    rewardedAd->load(engine::ads::Request{});
}

void ff::GameOver() {
    if (interstitial && interstitial->is_loaded()) {
        adverts.shown(*interstitial);
        interstitial->show();
    }
    RequestInterstitial();
}

void ff::r_watch_prize() {
    if (rewardedAd && rewardedAd->is_loaded()) {
        adverts.shown(*rewardedAd);
        rewardedAd->show();
    }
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

void ff::HandleRewardedAdLoaded(advert&, const advert_args&) { engine::log_info("HandleRewardedAdLoaded event received"); }

void ff::HandleRewardedAdFailedToLoad(advert&, const advert_args& args) {
    engine::log_info("HandleRewardedAdFailedToLoad event received with message: " + args.message);
}

void ff::HandleRewardedAdOpening(advert&, const advert_args&) { engine::log_info("HandleRewardedAdOpening event received"); }

void ff::HandleRewardedAdFailedToShow(advert&, const advert_args& args) {
    engine::log_info("HandleRewardedAdFailedToShow event received with message: " + args.message);
}

void ff::HandleUserEarnedReward(advert& sender, const advert_args&) {
    // One diamond per advert watched, whatever the network reports, however often it says so.
    if (!adverts.credit(sender)) return;
    account->diamond += 1;
    // At once: a player who watched and then lost the app keeps the diamond.
    save();
}

void ff::HandleRewardedAdClosed(advert&, const advert_args&) { engine::log_info("HandleRewardedAdClosed event received"); }
