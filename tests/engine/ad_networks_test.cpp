// The advertising networks: their events come on a thread of their own, the desktop advert's
// countdown, close button and reward, the offline network, and the scripted one.
#include <gtest/gtest.h>

#include <mutex>
#include <thread>

#include "engine/ads/desktop_provider.h"
#include "engine/ads/event_thread.h"
#include "engine/ads/offline_provider.h"
#include "engine/ads/scripted_provider.h"
#include "engine/base/log.h"
#include "engine/scene/scene.h"

using engine::ads::Event;
using engine::ads::Format;

namespace {

// Every event an advert sends, with whether it came on the test's own thread.
class Recorder {
public:
    // Call this before load() or show(), or early events are missed. The handlers keep a pointer
    // to this recorder, so it must outlive the deliveries.
    void listen(engine::ads::Advert& a) {
        for (Event e : {Event::loaded, Event::failed_to_load, Event::opening, Event::failed_to_show,
                        Event::earned_reward, Event::closed, Event::leaving_application})
            a.subscribe(e, [this, e](engine::ads::Advert&, const engine::ads::EventArgs& args) {
                // Handlers run on the network's thread while the test reads from its own, so the
                // lists and the flag are touched only under the mutex.
                std::lock_guard lock(mutex_);
                events_.push_back(e);
                messages_.push_back(args.message);
                // Once set it stays set: a single event on the test's thread is enough to fail
                // any_on_main().
                on_main_ = on_main_ || std::this_thread::get_id() == main_;
            });
    }
    std::vector<Event> now() {
        std::lock_guard lock(mutex_);
        // Returns a copy, so the caller can compare it after the lock is released.
        return events_;
    }
    std::string message(std::size_t i) {
        std::lock_guard lock(mutex_);
        // Messages run parallel to events, one for each even if empty. at() throws when the event
        // never came, which gtest reports as a failure.
        return messages_.at(i);
    }
    bool any_on_main() {
        std::lock_guard lock(mutex_);
        return on_main_;
    }

private:
    std::mutex mutex_;
    std::vector<Event> events_;
    std::vector<std::string> messages_;
    bool on_main_ = false;
    // The thread that builds the recorder counts as the main one, so build it in the test body.
    const std::thread::id main_ = std::this_thread::get_id();
};

// A load takes 1 to 5 ms of the network's clock. Chances of 0 and 1 make its outcome certain.
engine::ads::DesktopNetwork quick(float fail_chance) {
    engine::ads::DesktopNetwork n;
    n.load_min_ms = 1;
    n.load_max_ms = 5;
    n.fail_chance = fail_chance;
    // The tests place their times around these two: an interstitial can be closed at 0.6 s but not
    // at 0.1 s, and a rewarded advert pays out after 1.1 s but not after 0.6 s.
    n.timing = {0.5f, 1.0f};
    return n;
}

// Frames of a network's cover (its clock, and the desktop's advert screen) with the pointer as given.
struct ScreenDriver {
    engine::ScreenCover& cover;
    std::uint64_t frame = 0;
    // Returns whether the cover hides the game in this frame. Each call takes a new frame number,
    // and the pointer input lives only until the call returns.
    bool run(float seconds, engine::PointerInput p = {}) { return cover.frame({frame++, seconds, {1280, 720}, &p}); }
    // Frames of 0.1 s until `got` has `n` events (at most 100).
    std::vector<Event> until(Recorder& got, std::size_t n) {
        // Frames drive the network's clock, so 100 of them give it 10 seconds. If the events still
        // haven't come, the caller gets those that did and its comparison fails instead of the
        // test hanging.
        for (int i = 0; i < 100 && got.now().size() < n; ++i) run(0.1f);
        return got.now();
    }
    // A press in one frame and the release in the next, both zero seconds long, so a tap never
    // moves a countdown on. Returns whether the game is still covered after the release.
    bool tap(engine::Vec2 at) {
        run(0, {at, true, true, false});
        return run(0, {at, false, false, true});
    }
};

engine::Vec2 centre(const engine::Rect& r) { return {r.x + r.w / 2, r.y + r.h / 2}; }

// A network, its cover (the network's clock, and the desktop's advert screen) and the frames
// that drive it.
template <class Network>
struct Driven {
    template <class... Args>
    explicit Driven(Args&&... args) : network(std::forward<Args>(args)...) {}
    // A new advert heard by `got`, loading.
    std::shared_ptr<engine::ads::Advert> loading(Format f, Recorder& got) {
        auto a = network.create(f, "unit");
        // Subscribed before the load starts, so its answer can't slip by unheard.
        got.listen(*a);
        a->load({});
        return a;
    }
    // The same, once frames have run until its load answered.
    std::shared_ptr<engine::ads::Advert> loaded(Format f, Recorder& got) {
        auto a = loading(f, got);
        // Waits for one event more than `got` already holds, so a recorder that has heard other
        // events can be used again.
        drive.until(got, got.now().size() + 1);
        return a;
    }
    // Null for a network whose cover is not the desktop's advert screen. The pointer is borrowed
    // from `cover`.
    engine::ads::AdScreen* screen() const { return dynamic_cast<engine::ads::AdScreen*>(cover.get()); }

    // The order of these three matters: the cover comes from the network, and the driver refers to
    // the cover.
    Network network;
    std::shared_ptr<engine::ScreenCover> cover = network.cover();
    ScreenDriver drive{*cover};
};

// A desktop network with short times.
struct QuickDesktop : Driven<engine::ads::DesktopProvider> {
    explicit QuickDesktop(float fail_chance = 0) : Driven(1, quick(fail_chance)) {}
};

}  // namespace

TEST(DesktopNetwork, LoadsAnswerOnTheNetworksThreadAndSometimesFailWithAMessage) {
    for (float fail : {0.0f, 1.0f}) {
        SCOPED_TRACE(fail);
        QuickDesktop desktop(fail);
        ScreenDriver& drive = desktop.drive;
        Recorder got;
        auto advert = desktop.loading(Format::rewarded, got);
        EXPECT_TRUE(got.now().empty());  // after load returns, never inside it
        // Half a millisecond is less than the shortest load of 1 ms, so no answer can be due yet.
        drive.run(0.0005f);
        EXPECT_TRUE(got.now().empty());  // a load takes time
        ASSERT_EQ(drive.until(got, 1).size(), 1u);
        EXPECT_EQ(got.now()[0], fail > 0 ? Event::failed_to_load : Event::loaded);
        EXPECT_EQ(advert->is_loaded(), fail == 0);
        if (fail > 0) {
            EXPECT_FALSE(got.message(0).empty());
        }
        // Asked only after an event has arrived; with none recorded it would hold without proving
        // anything.
        EXPECT_FALSE(got.any_on_main());
    }
}

TEST(DesktopNetwork, AnInterstitialClosesOnlyOnceItsCountdownIsOver) {
    QuickDesktop desktop;
    ASSERT_NE(desktop.screen(), nullptr);
    engine::ads::AdScreen& screen = *desktop.screen();
    ScreenDriver& drive = desktop.drive;
    Recorder got;
    auto advert = desktop.loaded(Format::interstitial, got);
    advert->show();
    // The advert has now run 0.1 s of its 0.5 s countdown, and the taps that follow add no time.
    ASSERT_TRUE(drive.run(0.1f));
    // These rectangles are used for the later taps too, so the button and the picture must stay in
    // place once the countdown ends.
    const auto look = screen.look();
    EXPECT_FALSE(look.closable);
    EXPECT_TRUE(drive.tap(centre(look.close)));  // too early: still showing
    // A click on the picture leaves for the advertiser, once.
    drive.tap(centre(look.card));
    drive.tap(centre(look.card));
    // Brings the time shown to 0.6 s, past the countdown.
    drive.run(0.5f);
    EXPECT_TRUE(screen.look().closable);
    // False means the cover lifts in the same frame as the release, with no extra frame of advert.
    EXPECT_FALSE(drive.tap(centre(look.close)));
    EXPECT_FALSE(screen.showing());
    // Four events in all: the second click on the picture adds no second leaving_application, and
    // the early tap on the close button adds no closed.
    EXPECT_EQ(drive.until(got, 4),
              (std::vector<Event>{Event::loaded, Event::opening, Event::leaving_application, Event::closed}));
    EXPECT_FALSE(advert->is_loaded());  // one show per load
}

TEST(DesktopNetwork, ARewardedAdvertRewardsOnlyWhenWatchedToTheEnd) {
    struct Case {
        float watched;
        std::vector<Event> after_opening;
    };
    const Case cases[] = {{0.6f, {Event::closed}}, {1.1f, {Event::earned_reward, Event::closed}}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.watched);
        QuickDesktop desktop;
        Recorder got;
        auto advert = desktop.loaded(Format::rewarded, got);
        advert->show();
        // Adding up 0.1f may round to one frame more, so the cases keep clear of the 1.0 s mark:
        // at most 0.7 s for the first and at least 1.1 s for the second.
        for (float t = 0; t < k.watched; t += 0.1f) desktop.drive.run(0.1f);
        EXPECT_TRUE(desktop.screen()->look().closable);  // a rewarded advert may be skipped at any time
        EXPECT_FALSE(desktop.drive.tap(centre(desktop.screen()->look().close)));
        std::vector<Event> expected{Event::loaded, Event::opening};
        // The reward is expected before closed, so a game that acts on closed already knows
        // whether one was earned.
        expected.insert(expected.end(), k.after_opening.begin(), k.after_opening.end());
        EXPECT_EQ(desktop.drive.until(got, expected.size()), expected);
    }
}

TEST(DesktopNetwork, ARewardedAdvertThatCannotShowSaysWhy) {
    QuickDesktop desktop;
    auto& drive = desktop.drive;
    Recorder got_never;
    auto never_loaded = desktop.network.create(Format::rewarded, "unit");
    got_never.listen(*never_loaded);
    // Showing without a load must be answered with an event, so a caller waiting for the advert to
    // end is not left waiting.
    never_loaded->show();
    EXPECT_EQ(drive.until(got_never, 1), std::vector<Event>{Event::failed_to_show});
    EXPECT_EQ(got_never.message(0), "The advert is not ready");
    Recorder got_first, got_second;
    auto first = desktop.loaded(Format::rewarded, got_first);
    auto second = desktop.loaded(Format::rewarded, got_second);
    // The first advert takes the screen at show() itself: no frame runs between the two calls, and
    // the second is still refused.
    first->show();
    second->show();  // one advert at a time
    EXPECT_EQ(drive.until(got_second, 2).back(), Event::failed_to_show);
    // Index 1, because message 0 belongs to the second advert's loaded event.
    EXPECT_EQ(got_second.message(1), "Another advert is showing");
}

TEST(DesktopNetwork, AnAdvertNobodyHoldsIsGoneOnceItsEventsAreDelivered) {
    QuickDesktop desktop;
    Recorder got;
    auto advert = desktop.loading(Format::interstitial, got);
    std::weak_ptr<engine::ads::Advert> watch = advert;
    // The test lets go of the advert while its load is pending. From here only the network can
    // keep it alive, and the weak pointer tells when it stops doing so.
    advert.reset();
    EXPECT_FALSE(watch.expired());
    EXPECT_EQ(desktop.drive.until(got, 1).size(), 1u);  // the network kept it until its load answered
    EXPECT_TRUE(watch.expired());
}

TEST(OfflineNetwork, EveryLoadFails) {
    // The offline network has a cover as well, which gives it the clock for its answers although
    // it never hides the game.
    Driven<engine::ads::OfflineProvider> offline;
    ScreenDriver& drive = offline.drive;
    Recorder got;
    auto advert = offline.loading(Format::interstitial, got);
    EXPECT_EQ(drive.until(got, 1), std::vector<Event>{Event::failed_to_load});
    EXPECT_EQ(got.message(0), "No network connection");
    EXPECT_FALSE(advert->is_loaded());
    EXPECT_FALSE(drive.run(0.1f));  // nothing ever covers the game
}

TEST(ScriptedNetwork, LinesComeInTheFrameTheyNameToTheObjectTheyPick) {
    engine::set_log_quiet(true);
    // The log is shared by the whole program. Lines left by earlier tests would upset the count of
    // exactly one below.
    engine::clear_log();
    std::string error;
    auto line = [&](std::uint64_t frame, const char* rest) { return *engine::ads::parse_ad_line(frame, rest, error); };
    // A line without a number goes to the newest advert of its format, and #1 is the first one
    // created. Nothing answers to #5, which must end as a log line and not stop the other lines of
    // frame 3.
    engine::ads::ScriptedProvider network(
        {line(2, "rewarded loaded"), line(3, "rewarded#1 closed"), line(3, "rewarded#5 reward")});
    auto first = network.create(Format::rewarded, "unit");
    auto second = network.create(Format::rewarded, "unit");
    Recorder got_first, got_second;
    got_first.listen(*first);
    got_second.listen(*second);
    auto cover = network.cover();
    engine::PointerInput none;
    EXPECT_FALSE(cover->frame({1, 0, {}, &none}));
    EXPECT_TRUE(got_second.now().empty());
    cover->frame({2, 0, {}, &none});
    // In step: delivered before the frame goes on, to the newest object.
    EXPECT_EQ(got_second.now(), std::vector<Event>{Event::loaded});
    EXPECT_TRUE(second->is_loaded());
    second->show();
    EXPECT_FALSE(second->is_loaded());
    // Frame 2 a second time: its loaded line must not be delivered again, as the final list with a
    // single loaded shows.
    EXPECT_TRUE(cover->frame({2, 0, {}, &none}));  // covers while shown
    // Lines may be added while the script runs, as long as their frame is still to come. This one
    // ends the show, so frame 3 no longer covers the game.
    network.add(line(3, "rewarded#2 closed"));
    EXPECT_FALSE(cover->frame({3, 0, {}, &none}));
    // The script's word is enough: the first advert hears closed although it was never loaded or
    // shown.
    EXPECT_EQ(got_first.now(), std::vector<Event>{Event::closed});
    EXPECT_EQ(got_second.now(), (std::vector<Event>{Event::loaded, Event::closed}));
    // Even in step, events arrive on the network's thread; the frame waits for them to be handled.
    EXPECT_FALSE(got_second.any_on_main());
    ASSERT_EQ(engine::log_lines().size(), 1u);
    EXPECT_NE(engine::log_lines()[0].text.find("ads script: no rewarded advert #5"), std::string::npos)
        << engine::log_lines()[0].text;
}

// On a thread of its own, and inline where there are no threads (the tasks then run at the
// next call after they fall due).
TEST(EventThread, TasksRunInTimeOrderAndTiesInTheOrderGiven) {
    for (const bool threaded : {true, false}) {
        SCOPED_TRACE(threaded);
        engine::ads::EventThread thread(threaded);
        std::mutex m;
        std::vector<int> order;
        auto note = [&](int i) {
            // `i` is copied because the task runs after note() has returned; the mutex and the
            // list are shared by reference.
            return [&, i] {
                std::lock_guard lock(m);
                order.push_back(i);
            };
        };
        // One reading of the clock serves the three tasks, so the two at 10 ms are due at exactly
        // the same instant and form a true tie.
        const auto now = engine::ads::EventThread::Clock::now();
        // The latest task is given first, so running them in the order given would fail.
        thread.at(now + std::chrono::milliseconds(30), note(3));
        thread.at(now + std::chrono::milliseconds(10), note(1));
        thread.at(now + std::chrono::milliseconds(10), note(2));
        // Real time this time, and past the last task at 30 ms. Without a thread nothing runs
        // during the sleep, and the next call has to catch up on the three due tasks before its
        // own.
        std::this_thread::sleep_for(std::chrono::milliseconds(60));
        // Returns only once its task has run, so the list is complete when it is read.
        thread.run_and_wait(note(4));
        std::lock_guard lock(m);
        EXPECT_EQ(order, (std::vector<int>{1, 2, 3, 4}));
    }
}

namespace {
// The button finds its operation by name in this table, so "press" must match the name the test
// gives the button.
struct Counter : engine::ComponentOf<Counter> {
    int pressed = 0;
    static const engine::OperationTable<Counter>& operations() {
        static const engine::OperationTable<Counter> ops{{"press", [](Counter& c, int) { ++c.pressed; }}};
        return ops;
    }
};
struct Curtain final : engine::ScreenCover {
    bool down = false;
    int pointer_downs = 0;
    bool frame(const engine::CoverFrame& f) override {
        // Counts presses even while the curtain is up, so the test can tell what reached the cover
        // apart from what reached the scene.
        pointer_downs += f.pointer->down;
        return down;
    }
};
}  // namespace

TEST(SceneCover, WhileCoveredGameTimeStandsStillAndTheSceneGetsNoPointer) {
    engine::Scene scene;
    auto curtain = std::make_shared<Curtain>();
    scene.set_cover(curtain);
    auto& target = scene.create("target").add<Counter>();
    engine::Object& b = scene.create("button");
    auto& rect = b.add<engine::UiRect>();
    // Puts the button at the origin, where the click at (10, 10) lands on it.
    rect.anchor = rect.pivot = {0, 0};
    auto& button = b.add<engine::Button>();
    button.target = &target.object();
    button.operation = "press";
    // Two frames, press then release, since a click needs both.
    auto click = [&] {
        scene.set_pointer({{10, 10}, true, true, false});
        scene.frame(1 / 60.f);
        scene.set_pointer({{10, 10}, false, false, true});
        scene.frame(1 / 60.f);
    };
    curtain->down = true;
    click();
    EXPECT_TRUE(scene.covered());
    // Game time stands at 0 while the frame count reaches 2: frames go on under a cover. The
    // covered click comes first because this check needs a scene whose time has not yet moved.
    EXPECT_EQ(scene.time().game_time, 0);
    EXPECT_EQ(scene.time().frame, 2u);
    EXPECT_EQ(target.pressed, 0);
    // The press the button never saw did reach the cover.
    EXPECT_EQ(curtain->pointer_downs, 1);
    curtain->down = false;
    click();
    EXPECT_FALSE(scene.covered());
    EXPECT_GT(scene.time().game_time, 0);
    EXPECT_EQ(target.pressed, 1);
}
