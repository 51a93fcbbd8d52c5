// The interstitial every third game over and the rewarded advert for a diamond, on the real
// scene with a scripted advertising network, including a network that misbehaves.
#include "game_fixture.h"

#include <atomic>
#include <thread>

#include "engine/ads/scripted_provider.h"
#include "game/ads/ads_state.h"
#include "game/save/save_file.h"

namespace {

constexpr int kWaitFrames = 180;  // the game-over wait: 3 seconds of 1/60 s frames

using engine::ads::Event;
using engine::ads::Format;

// The scripted network, remembering the objects it made so a test can send their events from
// threads of its own.
class WatchedNetwork final : public engine::ads::Provider {
public:
    // The script starts empty; the tests add its lines while the game runs. With `in_step` false
    // the events race the frames, so a test has to wait for their effect instead of expecting it
    // in the next frame.
    explicit WatchedNetwork(bool in_step)
        : script(std::make_shared<engine::ads::ScriptedProvider>(std::vector<engine::ads::ScriptLine>{}, in_step)) {}
    std::shared_ptr<engine::ads::Advert> create(Format f, const std::string& unit) override {
        auto a = script->create(f, unit);
        std::lock_guard lock(mutex);
        made.push_back(a);
        return a;
    }
    std::shared_ptr<engine::ScreenCover> cover() override { return script->cover(); }
    std::shared_ptr<engine::ads::Advert> object(Format f, std::uint64_t serial) {
        std::lock_guard lock(mutex);
        // Both format and serial must match, since the two kinds count their serials separately:
        // interstitial#1 and rewarded#1 exist side by side from start-up. An advert already
        // destroyed fails lock() and is passed over, so null means the game has let it go or never
        // asked for it. The pointer returned keeps the advert alive while the caller holds it.
        for (auto& w : made)
            if (auto a = w.lock(); a && a->format() == f && a->serial() == serial) return a;
        return nullptr;
    }

    std::shared_ptr<engine::ads::ScriptedProvider> script;
    std::mutex mutex;
    // Weak, so that remembering an advert does not keep it alive; with shared pointers here the
    // tests that expect an old object to be gone would never see it go.
    std::vector<std::weak_ptr<engine::ads::Advert>> made;
};

}  // namespace

class Adverts : public GameFixture {
protected:
    void start(bool in_step = true) {
        // The network and both unit ids are in place before start_game(), because the first advert
        // of each kind is already requested during start-up.
        network = std::make_shared<WatchedNetwork>(in_step);
        ads = network;
        prefs.ad_unit_interstitial = "unit-i";
        prefs.ad_unit_rewarded = "unit-r";
        start_game();
    }
    void TearDown() override {
        network.reset();
        GameFixture::TearDown();
    }
    // For a table of cases: the next start() begins a new player.
    void end_game() {
        // Both references to the network go, then the scene, and only then the folder: destroying
        // the scene may still write a last save. The emptied folder means the next start() finds
        // no account and begins with 0 diamonds.
        network.reset();
        ads.reset();
        scene.reset();
        std::filesystem::remove_all(data_dir);
        std::filesystem::create_directories(data_dir);
    }

    // Script lines such as "rewarded#1 reward", all due in the next frame, which then runs.
    void deliver(std::initializer_list<std::string> lines) {
        for (const std::string& l : lines) {
            std::string error;
            // The lines take the current frame number, so frames(1) below plays them in the order
            // given. ASSERT_TRUE on a line that does not parse returns from deliver() only; the
            // calling test goes on with the failure recorded.
            auto line = engine::ads::parse_ad_line(scene->time().frame, l, error);
            ASSERT_TRUE(line) << l << ": " << error;
            network->script->add(*line);
        }
        frames(1);
    }
    void to_panel() {
        c->game_over_show();
        frames(kWaitFrames + 1);
    }
    void tap_advert_button() { tap(c->AD_but->object()); }
    // The rewarded advert #serial, loaded and watched through the button: its events follow.
    void watch(std::uint64_t serial, std::initializer_list<std::string> events) {
        // For serial 2 and {"opening", "closed"} this plays "rewarded#2 loaded", taps, then plays
        // "rewarded#2 opening" and "rewarded#2 closed", one frame apiece. The game must already
        // have requested that serial, and nothing may cover the scene, or the tap would go to the
        // covering advert.
        const std::string me = "rewarded#" + std::to_string(serial) + " ";
        deliver({me + "loaded"});
        tap_advert_button();
        for (const std::string& e : events) deliver({me + e});
    }
    // Runs frames until `done` holds, for events that race the frames; false after 10 real seconds.
    template <class Pred>
    bool frames_until(Pred done) {
        const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        // The condition is tested before the first frame, so one that already holds costs none.
        // The limit is real time because other threads do not follow the frame clock, and the
        // short sleep gives them a chance to run.
        while (!done()) {
            if (std::chrono::steady_clock::now() > limit) return false;
            frames(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return true;
    }
    nlohmann::ordered_json state() const { return describe_ads(*c, scene->covered()); }
    // What the disk holds once the writer thread has written the saves handed to it so far.
    std::int64_t saved_diamonds() const {
        if (scene) c->finish_saves();
        auto def = std::make_shared<ff_records::acc>(ff_records::default_account());
        return load_account(data_dir.string(), def)->diamond;
    }
    static std::vector<std::string> info_lines() {
        std::vector<std::string> out;
        for (const auto& l : engine::log_lines())
            if (l.level == engine::LogLevel::info) out.push_back(l.text);
        return out;
    }

    std::shared_ptr<WatchedNetwork> network;
};

TEST_F(Adverts, StartUpRequestsOneOfEachKindForItsUnitId) {
    start();
    const auto s = state();
    for (const char* kind : {"interstitial", "rewarded"}) {
        EXPECT_EQ(s[kind]["state"], "loading") << kind;
        EXPECT_EQ(s[kind]["objects"], 1) << kind;
        EXPECT_EQ(s[kind]["shown"], 0) << kind;
    }
    EXPECT_EQ(s["showing"], false);
    EXPECT_EQ(network->object(Format::interstitial, 1)->unit_id(), "unit-i");
    EXPECT_EQ(network->object(Format::rewarded, 1)->unit_id(), "unit-r");
}

TEST_F(Adverts, EachHandlerWritesItsOwnLine) {
    start();
    struct Case {
        const char* line;
        const char* logged;  // empty: no line
    };
    const Case cases[] = {
        {"interstitial loaded", "HandleAdLoaded event received"},
        {"interstitial failed No fill", "HandleFailedToReceiveAd event received with message: No fill"},
        {"interstitial opening", "HandleAdOpened event received"},
        {"interstitial closed", "HandleAdClosed event received"},
        {"interstitial leaving", "HandleAdLeavingApplication event received"},
        {"rewarded loaded", "HandleRewardedAdLoaded event received"},
        {"rewarded failed Network error", "HandleRewardedAdFailedToLoad event received with message: Network error"},
        {"rewarded opening", "HandleRewardedAdOpening event received"},
        {"rewarded failed_to_show Not ready", "HandleRewardedAdFailedToShow event received with message: Not ready"},
        {"rewarded closed", "HandleRewardedAdClosed event received"},
        {"rewarded reward", ""},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.line);
        engine::clear_log();
        deliver({k.line});
        const auto lines = info_lines();
        if (*k.logged) EXPECT_EQ(lines, std::vector<std::string>{k.logged});
        else EXPECT_TRUE(lines.empty());
    }
    EXPECT_EQ(c->account->diamond, 0);  // a reward of an advert never shown pays nothing
}

TEST_F(Adverts, TheButtonWithNoLoadedAdvertShowsNothingAndStartsANewLoad) {
    // However the first one answers late, it is never shown and nothing of it is kept.
    for (const char* late : {"failed No fill", "loaded"}) {
        SCOPED_TRACE(late);
        start();
        to_panel();
        ASSERT_TRUE(c->AD_but->interactable);
        // The first request has not been answered, so the tap shows nothing and asks for a second
        // advert; both are then counted until the first one answers.
        tap_advert_button();
        EXPECT_FALSE(scene->covered());
        EXPECT_EQ(state()["rewarded"]["shown"], 0);
        EXPECT_EQ(state()["rewarded"]["state"], "loading");
        ASSERT_NE(network->object(Format::rewarded, 2), nullptr);
        EXPECT_EQ(state()["rewarded"]["objects"], 2);  // the first one may still answer
        // Either answer ends the first object: a failure has nothing to show, and a late load is
        // discarded because #2 has taken its place. The second tap below finds #2 still loading,
        // so the scene stays uncovered.
        deliver({std::string("rewarded#1 ") + late});
        EXPECT_EQ(state()["rewarded"]["objects"], 1);
        EXPECT_EQ(network->object(Format::rewarded, 1), nullptr);
        tap_advert_button();
        frames(1);
        EXPECT_FALSE(scene->covered());
        end_game();
    }
}

TEST_F(Adverts, AWatchedAdvertPaysOneDiamondWhateverTheNetworkRepeatsOrReorders) {
    struct Case {
        const char* name;
        std::initializer_list<std::string> events;
        std::int64_t diamonds;
    };
    // `diamonds` is what one advert pays after its whole sequence. In the third case three rewards
    // arrive, one of them after the close, and the sum stays 1; a failed showing pays 0 even when
    // a reward follows it.
    const Case cases[] = {
        {"watched to the end", {"opening", "reward", "closed"}, 1},
        {"closed early", {"opening", "closed"}, 0},
        {"the reward twice, and once more after the close", {"opening", "reward", "reward", "closed", "reward"}, 1},
        {"the reward after the close", {"opening", "closed", "reward"}, 1},
        {"the reward before the opening", {"reward", "opening", "closed"}, 1},
        {"failed to show", {"failed_to_show Not ready", "reward"}, 0},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        start();
        to_panel();
        watch(1, k.events);
        frames(5);
        EXPECT_EQ(c->account->diamond, k.diamonds);
        EXPECT_EQ(saved_diamonds(), k.diamonds);
        // The count rises when the game asks for the showing, so it is 1 in the failed case too.
        EXPECT_EQ(state()["rewarded"]["shown"], 1);
        end_game();
    }
}

TEST_F(Adverts, TheDiamondIsInTheSaveFileInTheFrameOfTheReward) {
    start();
    to_panel();
    watch(1, {"opening"});
    // Opening alone pays nothing. deliver() then runs a single frame, so the 1 found on the disk
    // afterwards must come from a save handed over in that frame and not from a later one.
    ASSERT_EQ(saved_diamonds(), 0);
    deliver({"rewarded#1 reward"});
    EXPECT_EQ(c->account->diamond, 1);
    EXPECT_EQ(saved_diamonds(), 1);
}

TEST_F(Adverts, TwoAdvertsWatchedOnOneGameOverScreenPayTwo) {
    start();
    to_panel();
    watch(1, {"opening", "reward", "closed"});
    watch(2, {"opening", "reward", "closed"});
    EXPECT_EQ(c->account->diamond, 2);
    EXPECT_EQ(state()["rewarded"]["shown"], 2);
    EXPECT_TRUE(c->game_over_canv->active());
}

TEST_F(Adverts, AnOldObjectsLateRewardCountsOnceAndAnUnshownOnesNever) {
    start();
    to_panel();
    watch(1, {"opening", "closed"});
    // The next one is already requested and loaded when the first one's reward comes.
    deliver({"rewarded#2 loaded"});
    frames(30);
    EXPECT_EQ(c->account->diamond, 0);
    deliver({"rewarded#1 reward"});
    EXPECT_EQ(c->account->diamond, 1);
    // A repeat for an advert already paid and a reward for one never shown, in the same frame: the
    // sum stays 1.
    deliver({"rewarded#1 reward", "rewarded#2 reward"});
    EXPECT_EQ(c->account->diamond, 1);
    // Rewarded and closed: the first object is let go.
    EXPECT_EQ(network->object(Format::rewarded, 1), nullptr);
    EXPECT_EQ(state()["rewarded"]["objects"], 1);
}

TEST_F(Adverts, ThePreviousAdvertsLateRewardStillPaysOnceANewerOneShows) {
    start();
    to_panel();
    watch(1, {"opening", "closed"});
    watch(2, {"opening"});
    // The script lines below carry absolute frame numbers, so the watching before them has to end
    // before frame 600.
    ASSERT_LT(scene->time().frame, 600u);
    for (const auto& [frame, line] :
         {std::pair{600, "rewarded#1 reward"}, {610, "rewarded#2 reward"}, {615, "rewarded#2 closed"}}) {
        std::string error;
        network->script->add(*engine::ads::parse_ad_line(frame, line, error));
    }
    // Stops at frame 605, between the two rewards: #1 has paid at 600 and #2 is not due until 610.
    // Fifteen more frames reach 620, past the reward and the close of #2.
    frames(605 - static_cast<int>(scene->time().frame));
    EXPECT_EQ(c->account->diamond, 1);
    frames(15);
    EXPECT_EQ(c->account->diamond, 2);
    EXPECT_EQ(saved_diamonds(), 2);
    for (const auto& l : engine::log_lines()) EXPECT_EQ(l.text.find("dropped"), std::string::npos) << l.text;

    // Only the newest two shown are held: the third one shown lets the first one go.
    watch(3, {"opening", "closed"});
    watch(4, {"opening", "closed"});
    watch(5, {"opening"});
    EXPECT_EQ(network->object(Format::rewarded, 3), nullptr);
    deliver({"rewarded#4 reward", "rewarded#5 reward"});
    EXPECT_EQ(c->account->diamond, 4);
}

TEST_F(Adverts, GameOversThreeAndSixShowTheInterstitial) {
    start();
    deliver({"interstitial loaded"});
    const std::int32_t rekl_after[] = {1, 2, 0, 1, 2, 0};
    const std::int64_t shown_after[] = {0, 0, 1, 1, 1, 2};
    for (int round = 0; round < 6; ++round) {
        SCOPED_TRACE(round + 1);
        to_panel();
        EXPECT_EQ(c->account->rekl, rekl_after[round]);
        EXPECT_EQ(state()["interstitial"]["shown"], shown_after[round]);
        EXPECT_EQ(scene->covered(), round == 2 || round == 5);
        EXPECT_TRUE(c->game_over_canv->active());
        if (scene->covered()) {
            // The showing count equals the serial of the advert on screen: 1 at game over three, 2
            // at six. The last line has no serial and must load the next advert, or game over six
            // would have nothing to show.
            const std::string shown = "interstitial#" + std::to_string(shown_after[round]) + " ";
            deliver({shown + "opening", shown + "closed", "interstitial loaded"});
            EXPECT_FALSE(scene->covered());
        }
        c->rebut_canv();
    }
    EXPECT_EQ(state()["interstitial"]["objects"], 1);
}

TEST_F(Adverts, AThirdGameOverWithoutALoadedInterstitialShowsNothingAndStillResetsTheCounter) {
    start();
    deliver({"interstitial failed No fill"});
    for (int round = 0; round < 3; ++round) to_panel();
    EXPECT_EQ(c->account->rekl, 0);
    EXPECT_FALSE(scene->covered());
    EXPECT_EQ(state()["interstitial"]["shown"], 0);
    EXPECT_EQ(state()["interstitial"]["state"], "loading");  // a new one was requested
    EXPECT_EQ(state()["interstitial"]["objects"], 1);
}

TEST_F(Adverts, WhileAnAdvertShowsGameTimeStandsStillAndTapsGoToTheAdvert) {
    start();
    to_panel();
    watch(1, {"opening"});
    ASSERT_TRUE(scene->covered());
    EXPECT_TRUE(state()["showing"]);
    engine::Object* again = button_for(*c->game_over_canv, "play_again");
    ASSERT_NE(again, nullptr);
    c->game_over_show();  // a wait begun under the advert does not run
    const double before = scene->time().game_time;
    tap(*again);
    frames(kWaitFrames + 10);
    EXPECT_EQ(scene->time().game_time, before);
    EXPECT_TRUE(c->rebut_bool);  // the tap did not reach the panel
    deliver({"rewarded#1 closed"});
    EXPECT_FALSE(scene->covered());
    frames(kWaitFrames);
    tap(*again);
    EXPECT_FALSE(c->rebut_bool);
}

TEST_F(Adverts, RewardsSentFromManyThreadsWhileFramesRunPayOncePerWatchedAdvert) {
    // Events race the frames here, as a real network's do.
    start(/*in_step=*/false);
    to_panel();
    for (std::uint64_t serial : {1u, 2u}) {
        SCOPED_TRACE(serial);
        const std::string me = "rewarded#" + std::to_string(serial) + " ";
        deliver({me + "loaded"});
        // Events may land some frames later here, and a tap before the load is known would start a
        // new request instead of showing this advert.
        ASSERT_TRUE(frames_until([&] { return state()["rewarded"]["state"] == "loaded"; }));
        tap_advert_button();
        frames(1);
        ASSERT_TRUE(scene->covered());
        // Held by the test while the senders use it, so the object outlives them even if the game
        // lets go of it first.
        const auto watched = network->object(Format::rewarded, serial);
        ASSERT_NE(watched, nullptr);
        std::atomic<bool> go{false};
        std::vector<std::thread> senders;
        for (int t = 0; t < 4; ++t)
            senders.emplace_back([&] {
                while (!go) std::this_thread::yield();
                // Four threads send 50 each: 200 rewards for one showing, of which one pays.
                for (int i = 0; i < 50; ++i)
                    watched->emit(Event::earned_reward, engine::ads::EventArgs::reward("Reward", 1));
            });
        go = true;
        frames(20);
        // Joined before the block ends, because the senders use `go` and `watched` by reference.
        for (auto& t : senders) t.join();
        deliver({me + "closed"});
        ASSERT_TRUE(frames_until([&] { return !scene->covered(); }));
        frames(2);  // the senders' events were all posted before they were joined
        EXPECT_EQ(c->account->diamond, static_cast<std::int64_t>(serial));
    }
    EXPECT_EQ(saved_diamonds(), 2);
}

TEST_F(Adverts, AThousandGameOversKeepFewAdvertObjects) {
    start();
    std::uint64_t next_interstitial = 1, next_rewarded = 1;
    deliver({"interstitial loaded"});
    for (int round = 1; round <= 1000; ++round) {
        to_panel();
        if (scene->covered()) {
            const std::string shown = "interstitial#" + std::to_string(next_interstitial++) + " ";
            // The interstitial must be closed before the reward button is tapped: at round 12 both
            // come up on the same panel, and a covered scene would send the tap to the advert.
            deliver({shown + "opening", shown + "closed", "interstitial loaded"});
        }
        // Every fourth game over the player watches the rewarded advert, every seventh closes it early.
        if (round % 4 == 0 || round % 7 == 0) {
            // An early close sends "opening" twice in place of the reward. Round 28 is a multiple
            // of both 4 and 7 and counts as watched to the end.
            watch(next_rewarded, {"opening", round % 4 == 0 ? "reward" : "opening", "closed"});
            ++next_rewarded;
        }
        c->rebut_canv();
    }
    const auto s = state();
    // 1000 / 3 gives 333 showings with one game over left on the counter; 1000 / 4 gives the 250
    // diamonds below.
    EXPECT_EQ(s["interstitial"]["shown"], 333);
    EXPECT_LE(s["interstitial"]["objects"].get<int>(), 2);
    EXPECT_LE(s["rewarded"]["objects"].get<int>(), 3);
    EXPECT_EQ(c->account->diamond, 250);
}
