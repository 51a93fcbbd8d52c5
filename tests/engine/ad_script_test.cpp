// Scripts of advert events: what a line means and how a bad one is reported.
#include <gtest/gtest.h>

#include "engine/ads/ad_script.h"

using engine::ads::Event;
using engine::ads::Format;

// A line is a frame number, a format with an optional #number, an event word and, for failures,
// the rest of the line as the message.
TEST(AdScript, LinesNameTheFrameTheObjectTheEventAndAFailuresMessage) {
    const std::string text =
        "# a network that fails once, then serves\n"
        "5 interstitial failed No fill today\n"
        "\n"
        "12 rewarded#2 reward\n"
        "12 rewarded failed_to_show Not ready\n"
        "30 interstitial#1 leaving\n";
    engine::ScriptError error;
    const auto lines = engine::ads::parse_ad_script(text, error);
    ASSERT_TRUE(lines) << error.message;
    ASSERT_EQ(lines->size(), 4u);
    const auto& a = (*lines)[0];
    EXPECT_EQ(a.frame, 5u);
    EXPECT_EQ(a.format, Format::interstitial);
    // Zero stands for no number given.
    EXPECT_EQ(a.serial, 0u);
    EXPECT_EQ(a.event, Event::failed_to_load);
    EXPECT_EQ(a.message, "No fill today");
    EXPECT_EQ(a.line, 2);
    EXPECT_EQ((*lines)[1].serial, 2u);
    EXPECT_EQ((*lines)[1].event, Event::earned_reward);
    EXPECT_EQ((*lines)[2].message, "Not ready");
    EXPECT_EQ((*lines)[3].event, Event::leaving_application);
}

TEST(AdScript, ABadLineIsReportedWithItsNumberAndWhy) {
    struct Case {
        const char* text;
        int line;
        const char* says;
    };
    const Case cases[] = {
        {"rewarded loaded\n", 1, "frame number"},
        {"1 banner loaded\n", 1, "interstitial or rewarded"},
        {"1 rewarded#0 loaded\n", 1, "interstitial or rewarded"},
        {"1 rewarded#x loaded\n", 1, "interstitial or rewarded"},
        {"1 rewarded loaded\n2 rewarded watched\n", 2, "unknown advert event \"watched\""},
        {"1 rewarded reward 5\n", 1, "takes no message"},
        {"9 rewarded loaded\n3 rewarded closed\n", 2, "backwards"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.text);
        engine::ScriptError error;
        EXPECT_FALSE(engine::ads::parse_ad_script(k.text, error));
        EXPECT_EQ(error.line, k.line);
        // Only a fragment of the message is matched, so the rest of its wording is free to change.
        EXPECT_NE(error.message.find(k.says), std::string::npos) << error.message;
    }
}
