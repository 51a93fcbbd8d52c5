#pragma once
// A flight's code: everything it takes to fly one flight again, and nothing else of the account.
// The link a player sends carries it as text: a version byte and the deflated record below, in
// URL-safe base64 without padding (see flight_code_text.cpp).
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/math.h"
#include "engine/input/input_script.h"
#include "game/core/account.h"

struct flight_code {
    static constexpr std::uint8_t kVersion = 1;
    static constexpr std::size_t kLongestText = 8192;  // characters; a longer code is refused

    std::uint64_t seed = 0;  // the flight's own random numbers
    struct starter_numbers {
        std::int32_t id = 0;
        float power = 0;
        float rot = 0;
        engine::Vec3 vec;  // the launch direction as the flight began
        friend bool operator==(const starter_numbers&, const starter_numbers&) = default;
    } starter;
    struct gun_numbers {
        std::int32_t id = 0;
        float pow = 0;
        std::int32_t shots = 0;  // max_pul
        friend bool operator==(const gun_numbers&, const gun_numbers&) = default;
    } gun;
    std::int32_t character = 0;
    std::vector<std::int32_t> power_ups;  // units owned per slot (max_pul)
    bool one_button = false;              // the setting changes what a key does
    engine::Vec2 screen{1280, 720};       // pixels: the pointer's positions mean the same only on this size
    std::int64_t metres = 0;              // the distance the flight ended at
    std::uint32_t frames = 0;             // from the reset to rest
    // What the game saw, by frame from the reset (frame 0 is the reset's own).
    std::vector<engine::InputAction> inputs;
    // The screen's new size from a frame on (a window resized, a page drawn at another pixel
    // ratio): the pointer's positions after it mean what they meant on that size.
    struct screen_change {
        std::uint64_t frame = 0;
        engine::Vec2 size;
        friend bool operator==(const screen_change&, const screen_change&) = default;
    };
    std::vector<screen_change> screens;

    // The screen's size in frame `frame` from the reset.
    engine::Vec2 screen_at(std::uint64_t frame) const;

    friend bool operator==(const flight_code&, const flight_code&) = default;
};

// The operations a flight's code may call: the in-flight buttons, which a script calls by name,
// and the back button, which pauses a flight.
bool flight_code_calls(std::string_view operation);

// The code as the text a link carries.
std::string flight_code_text(const flight_code& code);
// The code in `text`, checked against the catalogue (`catalogue`: the default account) and the
// ranges the game plays with; nullopt, with `why` saying what is wrong in a few words, otherwise.
std::optional<flight_code> read_flight_code(std::string_view text, const ff_records::acc& catalogue, std::string& why);
