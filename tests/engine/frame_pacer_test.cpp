#include "engine/scene/frame_pacer.h"

#include <gtest/gtest.h>

namespace {

constexpr double kPeriod = 1.0 / 60.0;

// Runs `frames` frames that each take `work` seconds before being shown (plus `present`, the
// time presenting blocks), sleeping as the pacer says; returns when each frame was shown.
std::vector<double> run(engine::FramePacer& pacer, int frames, double work, double present = 0, double start = 100.0) {
    std::vector<double> shown;
    double now = start;
    for (int i = 0; i < frames; ++i) {
        now += work + present;
        shown.push_back(now);
        now += pacer.wait(now);
    }
    return shown;
}

}  // namespace

TEST(FramePacer, WithoutVsyncFastFramesComeOnTheTicks) {
    engine::FramePacer pacer(kPeriod, false);
    const auto shown = run(pacer, 120, 0.004);
    // The first frame starts the ticks; every later one lands a period after the one before.
    for (std::size_t i = 2; i < shown.size(); ++i) EXPECT_NEAR(shown[i] - shown[i - 1], kPeriod, 1e-9) << i;
}

TEST(FramePacer, ASlowFrameRestartsTheTicksInsteadOfRushing) {
    engine::FramePacer pacer(kPeriod, false);
    double now = 0;
    now += pacer.wait(now);
    now += 0.004;
    now += pacer.wait(now);  // on the tick
    now += 0.25;             // a hitch of a quarter second
    EXPECT_EQ(pacer.wait(now), 0);
    now += 0.004;
    EXPECT_NEAR(pacer.wait(now), kPeriod - 0.004, 1e-9) << "the next frame waits its full period";
}

TEST(FramePacer, TrustsVsyncThatBlocks) {
    engine::FramePacer pacer(kPeriod, true);
    double total_sleep = 0;
    double now = 0;
    for (int i = 0; i < 200; ++i) {
        now += 0.003 + (kPeriod - 0.003);  // presenting waits for the display
        total_sleep += pacer.wait(now);
    }
    EXPECT_EQ(total_sleep, 0);
    EXPECT_TRUE(pacer.trusts_vsync());
}

TEST(FramePacer, StopsTrustingVsyncThatDoesNotHoldFramesTo60) {
    struct Case {
        const char* what;
        double present;  // how long presenting blocks
    } cases[] = {{"a driver that ignores vsync", 0}, {"a 120 Hz display", 1.0 / 120 - 0.002}};
    for (const Case& c : cases) {
        engine::FramePacer pacer(kPeriod, true);
        const auto judged = run(pacer, 60, 0.002, c.present);
        for (std::size_t i = 2; i < judged.size(); ++i)
            EXPECT_GE(judged[i] - judged[i - 1], 0.95 * kPeriod - 1e-9) << c.what << ": no burst while judging";
        EXPECT_FALSE(pacer.trusts_vsync()) << c.what;
        const auto shown = run(pacer, 30, 0.002, c.present, 200.0);
        for (std::size_t i = 2; i < shown.size(); ++i)
            EXPECT_NEAR(shown[i] - shown[i - 1], kPeriod, 1e-9) << c.what << ", frame " << i;
    }
}
