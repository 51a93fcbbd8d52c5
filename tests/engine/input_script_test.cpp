/*
 * Checks the text form of scripted input in both directions. A script is parsed into actions, one
 * to a line, and format_action turns an action back into its line. A malformed script gives no
 * actions, only an error with a line number and a message. Key and button actions can also be
 * turned into key events, which must keep device, name and direction.
 */
#include <gtest/gtest.h>

#include "engine/input/input_script.h"

TEST(InputScript, ReadsEveryActionSkippingBlanksAndComments) {
    engine::ScriptError err;
    auto actions = engine::parse_input_script(
        "# comment\n\n3 call stuf_activ 2\n4 call boom\n5 down 10 20.5\n6 move 1 2\n7 up 1 2\n", err);
    ASSERT_TRUE(actions);
    ASSERT_EQ(actions->size(), 5u);
    EXPECT_EQ((*actions)[0].operation, "stuf_activ");
    EXPECT_EQ((*actions)[0].argument, 2);
    // A call written without a number gets 0.
    EXPECT_EQ((*actions)[1].argument, 0);
    EXPECT_EQ((*actions)[2].kind, engine::InputAction::Kind::down);
    EXPECT_FLOAT_EQ((*actions)[2].position.y, 20.5f);
    // Formatting gives back lines that parse to the same actions.
    std::string again;
    // format_action leaves out the line end, so it is added here; without it the actions would run
    // together.
    for (const auto& a : *actions) again += engine::format_action(a) + "\n";
    auto reparsed = engine::parse_input_script(again, err);
    ASSERT_TRUE(reparsed);
    EXPECT_EQ(engine::format_action((*reparsed)[2]), engine::format_action((*actions)[2]));
}

TEST(InputScript, AMalformedLineIsNamed) {
    const std::pair<std::string, int> cases[] = {
        {"1 call\n", 1},
        {"x down 1 2\n", 1},
        {"1 down 1\n", 1},
        {"1 jump 1 2\n", 1},
        {"# ok\n2 call a b\n", 2},
        {"5 up 1 2\n3 up 1 2\n", 2},
        {"1 move 1 y\n", 1},
        // Numbers that no pointer can be at.
        {"1 down nan 2\n", 1},
        {"1 move 1 inf\n", 1},
        {"1 up -infinity 0\n", 1},
        {"1 down 1e39 0\n", 1},
        {"2 call boom\n3 move NAN 1\n", 2},
        // Keys and buttons: a known name, then down or up, nothing more.
        {"1 key spcae down\n", 1},
        {"1 key Space down\n", 1},
        {"1 key space\n", 1},
        {"1 key space press\n", 1},
        {"1 key space down now\n", 1},
        {"1 pad space down\n", 1},
        {"1 pad A down\n", 1},
        {"1 pad a held\n", 1},
        {"1 key a down\n2 key a sideways\n", 2},
    };
    for (const auto& [text, line] : cases) {
        engine::ScriptError err;
        EXPECT_FALSE(engine::parse_input_script(text, err)) << text;
        EXPECT_EQ(err.line, line) << text;
        EXPECT_FALSE(err.message.empty());
    }
}

TEST(InputScript, KeysAndControllerButtonsGoAndComeBackAsEvents) {
    engine::ScriptError err;
    const std::string text =
        "1 key space down\n1 key 1 down\n2 key space up\n3 key escape down\n"
        "4 pad a down\n5 pad leftshoulder up\n6 pad dpup down\n7 key f12 up\n";
    auto actions = engine::parse_input_script(text, err);
    ASSERT_TRUE(actions) << err.message;
    ASSERT_EQ(actions->size(), 8u);
    using Device = engine::KeyEvent::Device;
    // The second key is named "1": a name, not a number.
    const engine::KeyEvent expected[] = {
        {Device::keyboard, "space", true},  {Device::keyboard, "1", true},    {Device::keyboard, "space", false},
        {Device::keyboard, "escape", true}, {Device::pad, "a", true},         {Device::pad, "leftshoulder", false},
        {Device::pad, "dpup", true},        {Device::keyboard, "f12", false},
    };
    std::string again;
    for (std::size_t i = 0; i < actions->size(); ++i) {
        EXPECT_EQ(engine::key_event((*actions)[i]), expected[i]) << i;
        again += engine::format_action((*actions)[i]) + "\n";
    }
    // Stricter than parsing again: spacing, order and names must come back exactly as written.
    EXPECT_EQ(again, text);
}
