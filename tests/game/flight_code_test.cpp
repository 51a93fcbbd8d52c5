// A flight's code: what it carries comes back exactly, and every kind of bad code is refused
// with a reason.
#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <string>

#include "engine/base/byte_packing.h"
#include "game/share/flight_code.h"

namespace {

using Kind = engine::InputAction::Kind;

// Only the frame and the kind are set here. Each caller fills in the members its kind uses, and
// the rest keep their defaults.
engine::InputAction action(std::uint64_t frame, Kind kind) {
    engine::InputAction a;
    a.frame = frame;
    a.kind = kind;
    return a;
}

// A flight code with a value in each part and one input of each kind used here. The refusal cases
// below reach into it by index: inputs[2] is the call, inputs[3] the key, inputs[4] the pad and
// screens[1] the change at frame 500, so keep that order.
flight_code sample_code() {
    flight_code code;
    // The top bit is set and the low digits matter, so a trip through a signed number or a double
    // would not bring it back.
    code.seed = 0xfedcba9876543210ull;
    code.starter = {2, 70, -2, {0.70710677f, -0.70710677f, 0}};
    code.gun = {3, 60, 16};
    code.character = 2;
    // Six counts, as many as the catalogue has; the last is the largest a signed 32-bit integer
    // holds.
    code.power_ups = {2, 0, 5, 0, 1, 2147483647};
    code.one_button = true;
    code.screen = {390, 844};
    code.metres = -12;
    code.frames = 1200;
    auto down = action(3, Kind::down);
    down.position = {100.25f, 700.5f};
    auto move = action(4, Kind::move);
    // A point far off the screen, with a negative part, must come back too.
    move.position = {-3.5f, 1e5f};
    auto call = action(10, Kind::call);
    call.operation = "stuf_activ";
    call.argument = 5;
    auto key = action(10, Kind::key);
    key.name = "space";
    key.pressed = true;
    auto pad = action(1200, Kind::pad);
    pad.name = "leftshoulder";
    code.inputs = {down, move, call, key, pad, action(11, Kind::up)};
    // Input on the flight's last frame is still accepted. The frames now run 3, 4, 10, 10, 1200,
    // 1200 and never step back, which the 11 given above would have done.
    code.inputs.back().frame = 1200;
    code.screens = {{0, {844, 390}}, {500, {422, 195}}};
    return code;
}

// Returns the reason for the refusal. The check is an EXPECT because an ASSERT cannot stand in a
// function that returns a value.
std::string refusal(const std::string& text) {
    std::string why;
    const auto code = read_flight_code(text, ff_records::default_account(), why);
    EXPECT_FALSE(code) << text;
    return why;
}

// The text of a code whose record is the sample's with `change` made to its bytes.
std::string with_record(const std::function<void(std::string&)>& change) {
    // The first byte stays outside the compressed record, so it is set aside here and put back
    // unchanged below. Compressing again after the change lets the damage get past decompression
    // to the code that reads the record.
    const std::string packed = *engine::from_base64url(flight_code_text(sample_code()));
    std::string record = *engine::inflated(packed.substr(1), 1u << 20);
    change(record);
    return engine::base64url(packed.substr(0, 1) + engine::deflated(record));
}

}  // namespace

TEST(FlightCode, EveryFieldComesBackExactlyAndATypicalCodeIsShort) {
    const flight_code code = sample_code();
    const std::string text = flight_code_text(code);
    // The base64url alphabet without padding, so a code can stand in a link unescaped.
    EXPECT_EQ(text.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_"),
              std::string::npos);
    std::string why;
    const auto back = read_flight_code(text, ff_records::default_account(), why);
    ASSERT_TRUE(back) << why;
    EXPECT_EQ(*back, code);
    // The change at frame 0 replaces the 390 by 844 starting screen at once. The next one counts
    // from its own frame: 499 still has the old size, 500 the new.
    EXPECT_EQ(back->screen_at(0), (engine::Vec2{844, 390}));
    EXPECT_EQ(back->screen_at(499), (engine::Vec2{844, 390}));
    EXPECT_EQ(back->screen_at(500), (engine::Vec2{422, 195}));

    // A minute of dragging: a move every frame, the slingshot's usual flight and more.
    flight_code busy = code;
    busy.inputs.clear();
    busy.frames = 3600;
    for (std::uint64_t f = 1; f <= 120; ++f) {
        auto m = action(f, Kind::move);
        m.position = {200.0f + static_cast<float>(f), 400.0f - static_cast<float>(f) / 2};
        busy.inputs.push_back(m);
    }
    EXPECT_LE(flight_code_text(busy).size(), 600u);
}

TEST(FlightCode, BadCodesAreRefusedSayingWhy) {
    const std::string good = flight_code_text(sample_code());
    // Each case spoils one thing in a fresh sample. The writer encodes such values as they are, so
    // it is the reader that refuses them.
    auto changed = [](const std::function<void(flight_code&)>& change) {
        flight_code c = sample_code();
        change(c);
        return flight_code_text(c);
    };
    // The reasons are compared word for word, so rewording a message means changing it here.
    // Limits are tried one step past the edge where that is possible: 8193 characters against
    // 8192, 17 shots against 16, frame 1201 against 1200.
    const struct {
        std::string text, why;
    } cases[] = {
        {"", "it is empty"},
        {std::string(8193, 'A'), "it is longer than 8 KB"},
        {good.substr(0, 10) + "+" + good.substr(11), "it holds characters no flight code has"},
        {good.substr(0, good.size() - 6), "it is damaged or cut short"},
        {engine::base64url(std::string("\0abc", 4)), "it is not a flight code"},
        {engine::base64url("\x02" + engine::deflated("x")), "it was made by a newer version of the game"},
        {with_record([](std::string& r) { r.push_back('\0'); }), "it has more after its end"},
        {with_record([](std::string& r) { r.pop_back(); }), "it is damaged or cut short"},
        {changed([](flight_code& c) { c.starter.id = 6; }), "its starter 6 is not in the catalogue"},
        {changed([](flight_code& c) { c.gun.id = 5; }), "its gun 5 is not in the catalogue"},
        {changed([](flight_code& c) { c.character = 3; }), "its character 3 is not in the catalogue"},
        {changed([](flight_code& c) { c.starter.power = 1e9f; }),
         "its starter's power is 1e+09, not a number from 0 to 1000000"},
        {changed([](flight_code& c) { c.starter.vec.y = std::numeric_limits<float>::quiet_NaN(); }),
         "its launch direction is nan, not a number from -1000000 to 1000000"},
        {changed([](flight_code& c) { c.gun.shots = 17; }), "its gun's shots is 17, not a whole number from 0 to 16"},
        {changed([](flight_code& c) { c.power_ups.pop_back(); }), "it has 5 power-ups, not the catalogue's 6"},
        {changed([](flight_code& c) { c.inputs[3].name = "no such key"; }),
         "it presses a key or button the game does not know"},
        {changed([](flight_code& c) { c.inputs[4].frame = 1201; }), "it has input after the flight's end"},
        {changed([](flight_code& c) { c.inputs[2].operation = "weap_buy_eq_canv"; }),
         "it calls an operation a flight does not have"},
        {changed([](flight_code& c) { c.screens[1].frame = 1201; }), "it changes the screen after the flight's end"},
        {changed([](flight_code& c) { c.screens[0].size.x = 0; }),
         "its screen width is 0, not a whole number from 1 to 16384"},
    };
    for (const auto& c : cases) EXPECT_EQ(refusal(c.text), c.why) << c.text.substr(0, 60);
}
