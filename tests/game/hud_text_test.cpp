// The flight HUD's metres: half the camera coordinate, tenths with halves to the even tenth.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "game/core/hud_text.h"

namespace {

struct MetresCase {
    float camera;
    const char* text;
    std::int64_t whole;
};

TEST(HudText, MetresRoundHalvesToTheEvenTenthAndDropTrailingZeros) {
    const MetresCase cases[] = {
        {24.5f, "12.2м", 12},  // 12.25: half-way, the even tenth is 2
        {25.5f, "12.8м", 12},  // 12.75: half-way, the even tenth is 8
        {25.0f, "12.5м", 12},
        {24.0f, "12м", 12},  // whole: no decimal point
        {0.5f, "0.2м", 0},   // 0.25
        {1.5f, "0.8м", 0},   // 0.75
        {0.0f, "0м", 0},
        {23.99f, "12м", 12},   // 11.995 rounds up to 12.0 before the whole metres are taken
        {24.7f, "12.4м", 12},  // 12.35 as a float lies just above the half
        {-24.5f, "-12.2м", -12},
        {-25.5f, "-12.8м", -12},
        {-3.0f, "-1.5м", -1},  // whole metres truncate toward zero
        {-0.05f, "0м", 0},     // rounds to zero: no "-0"
        {12345.6f, "6172.8м", 6172},
        {200000.0f, "100000м", 100000},  // large round values stay in plain digits
        {2000000.0f, "1000000м", 1000000},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.camera);
        EXPECT_EQ(metres_text(c.camera), c.text);
        EXPECT_EQ(whole_metres(c.camera), c.whole);
    }
}

TEST(HudText, ACoordinateThatIsNoNumberOfMetresGivesNoWholeMetres) {
    constexpr float kInf = std::numeric_limits<float>::infinity();
    for (const float camera : {std::nanf(""), kInf, -kInf, 3e38f, -3e38f, 1.9e19f}) {
        SCOPED_TRACE(camera);
        EXPECT_EQ(whole_metres(camera), std::nullopt);
    }
    // The largest count of metres that still fits, and its negative.
    EXPECT_EQ(whole_metres(1.8e19f), static_cast<std::int64_t>(0.9e19f));
    EXPECT_EQ(whole_metres(-1.8e19f), -static_cast<std::int64_t>(0.9e19f));
}

}  // namespace

TEST(HudText, AGainCarriesItsOwnSignAndALossNoPlusBeforeIt) {
    const std::pair<std::int32_t, const char*> cases[] = {{0, "+0"},
                                                          {5, "+5"},
                                                          {-5, "-5"},
                                                          {180000, "+180000"},
                                                          {std::numeric_limits<std::int32_t>::min(), "-2147483648"}};
    for (const auto& [gain, text] : cases) EXPECT_EQ(gain_text(gain), text) << gain;
}
