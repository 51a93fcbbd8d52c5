// A flight's code as text, and the reader that trusts nothing in it: a link can come from anyone.
#include <algorithm>
#include <array>
#include <cmath>
#include <sstream>

#include "engine/base/byte_packing.h"
#include "engine/files/json_reader.h"
#include "game/share/flight_code.h"

namespace {

using Kind = engine::InputAction::Kind;

// Their places are the code's numbers for them: a new one goes at the end.
constexpr std::array<std::string_view, 7> kCalls{"prc_canv",    "boom", "stuf_activ", "puff",
                                                 "paused_canv", "aim",  "app_back"};
constexpr std::size_t kLongestRecord = 1u << 20;        // inflated bytes; far more than an hour of play
// 216000 frames, at 60 a second.
constexpr std::uint64_t kLongestFlight = 60 * 60 * 60;  // frames: an hour
constexpr std::size_t kLongestName = 32;                // a key's or a button's name

// No number the game plays with comes near these.
constexpr engine::json_range kPower{0, 1e6};
constexpr engine::json_range kAnyReal{-1e6, 1e6};
constexpr engine::json_range kScreenSide{1, 16384, false, true};
constexpr engine::json_range kMetres{-1e9, 1e9, false, true};
constexpr engine::json_range kUnits{0, 2147483647, false, true};

// Pointer positions as steps from the one before in 1/256 pixel, which holds every position a
// window or a touch screen gives exactly and packs a drag into a byte or two a coordinate; any
// other float is written as it is, after a marker no step has (an even varint is a step).
constexpr double kPositionScale = 256;
constexpr double kLargestStep = 1099511627776.0;  // 2^40

// Both sides keep the same running position, so writer and reader must handle the same coordinates
// in the same order. From 0, x = 100.5 is 25728 scaled and goes out as 51456; x = 101 after it is
// 25856, a step of 128, written as 256. The reader halves 256, adds 128 and divides 25856 by 256
// to get 101 again.
struct position_packing {
    std::int64_t last_x = 0, last_y = 0;  // the previous stepped position, scaled

    void write(engine::byte_writer& w, float value, std::int64_t& last) {
        const double scaled = static_cast<double>(value) * kPositionScale;
        // Takes only values that are whole after scaling; NaN, infinities, a float such as 0.1 and
        // very large values go the other way.
        if (std::isfinite(scaled) && scaled == std::floor(scaled) && std::fabs(scaled) < kLargestStep) {
            const auto now = static_cast<std::int64_t>(scaled);
            w.signed_varint((now - last) * 2);
            last = now;
        } else {
            // `last` is left as it was, here and in read(), so the next step still counts from the
            // last stepped position.
            w.signed_varint(1);
            w.real(value);
        }
    }
    float read(engine::byte_reader& r, std::int64_t& last, bool& good) {
        const std::int64_t z = r.signed_varint();
        if (z == 1) return r.real();
        const std::int64_t step = z / 2;
        // Two positions below 2^40 in size lie less than 2^41 apart, hence twice the limit. The
        // remainder is compared with 0, not 1, because a negative odd number leaves -1. With steps
        // under 2^41 and fewer than 2^20 of them in the longest record, `last` stays under 2^61.
        if (z % 2 != 0 || step >= 2 * static_cast<std::int64_t>(kLargestStep) ||
            step <= -2 * static_cast<std::int64_t>(kLargestStep)) {
            good = false;
            return 0;
        }
        last += step;
        return static_cast<float>(static_cast<double>(last) / kPositionScale);
    }
};

// The operation's place in kCalls, "boom" being 1; a name that is not there gives the array's
// size, 7, which flight_code_calls() takes as a no.
std::size_t call_index(std::string_view operation) {
    return static_cast<std::size_t>(std::find(kCalls.begin(), kCalls.end(), operation) - kCalls.begin());
}

std::string number(double d) {
    // A stream drops trailing zeros, where std::to_string would write 2.5 as 2.500000.
    std::ostringstream s;
    s << d;
    return s.str();
}

// Collects the first problem; later checks see that one has been found and say nothing.
class checks {
public:
    bool failed() const { return !why.empty(); }
    void fail(std::string what) {
        if (why.empty()) why = std::move(what);
    }
    // Hands the value back even when it is out of range, so the reader can run on in a straight
    // line. The failure is remembered, and read_flight_code() then drops the whole code.
    template <class T>
    T within(const char* what, const engine::json_range& r, T value) {
        const double d = static_cast<double>(value);
        if (!r.within(d) || (r.whole && d != std::floor(d)))
            fail(std::string("its ") + what + " is " + number(d) + ", not " + r.said());
        return value;
    }
    std::int32_t item(const char* what, std::uint64_t id, std::size_t count) {
        if (id >= count) fail(std::string("its ") + what + " " + std::to_string(id) + " is not in the catalogue");
        // 0 takes the place of an id outside the catalogue, so the cast never sees one too large;
        // the failure noted above keeps that 0 from being played.
        return id < count ? static_cast<std::int32_t>(id) : 0;
    }
    std::string why;
};

// Writes the kind and then what that kind needs, with no length or end mark, so read_action() must
// take the same fields in the same order.
void write_action(engine::byte_writer& w, position_packing& at, const engine::InputAction& a) {
    // The enum's own number goes into the link: reordering InputAction::Kind would change what
    // links already sent mean.
    w.byte(static_cast<std::uint8_t>(a.kind));
    switch (a.kind) {
        case Kind::call:
            w.byte(static_cast<std::uint8_t>(call_index(a.operation)));
            w.signed_varint(a.argument);
            break;
        case Kind::down:
        case Kind::move:
        case Kind::up:
            at.write(w, a.position.x, at.last_x);
            at.write(w, a.position.y, at.last_y);
            break;
        case Kind::key:
        case Kind::pad:
            w.text(a.name);
            w.byte(a.pressed ? 1 : 0);
            break;
    }
}

void read_action(engine::byte_reader& r, position_packing& at, checks& c, engine::InputAction& a) {
    const std::uint8_t kind = r.byte();
    // Checked before the cast, so the switch below only meets kinds it has a case for.
    if (kind > static_cast<std::uint8_t>(Kind::pad)) return c.fail("it has an input of a kind the game does not know");
    a.kind = static_cast<Kind>(kind);
    switch (a.kind) {
        case Kind::call: {
            const std::uint8_t op = r.byte();
            // The byte is used as an index into kCalls, so the bound has to come first.
            if (op >= kCalls.size()) return c.fail("it calls an operation a flight does not have");
            a.operation = std::string(kCalls[op]);
            a.argument = static_cast<int>(c.within("call's argument", engine::any_int, r.signed_varint()));
            break;
        }
        case Kind::down:
        case Kind::move:
        case Kind::up: {
            // Set to false by a number that is no valid step. It is apart from r.good(), which
            // tells whether the bytes ran out; read_flight_code() asks that one at the end.
            bool good = true;
            a.position.x = c.within("pointer's x", kAnyReal, at.read(r, at.last_x, good));
            a.position.y = c.within("pointer's y", kAnyReal, at.read(r, at.last_y, good));
            if (!good) c.fail("it is damaged or cut short");
            break;
        }
        case Kind::key:
        case Kind::pad: {
            a.name = r.text(kLongestName);
            const bool known = a.kind == Kind::key ? engine::is_key_name(a.name) : engine::is_pad_button(a.name);
            // A name cut off by the end of the data is not called unknown here; read_flight_code()
            // reports the damage instead.
            if (r.good() && !known) return c.fail("it presses a key or button the game does not know");
            const std::uint8_t pressed = r.byte();
            if (pressed > 1) return c.fail("it has a key neither pressed nor let go");
            a.pressed = pressed == 1;
            break;
        }
    }
}

// Takes the fields in the very order flight_code_text() writes them. The record carries no names
// or tags, so a field added, dropped or moved on one side alone shifts everything after it; a
// change of layout needs a new version number.
void read_record(engine::byte_reader& r, const ff_records::acc& catalogue, checks& c, flight_code& code) {
    code.seed = r.varint();
    code.starter.id = c.item("starter", r.varint(), catalogue.all_canon.size());
    code.starter.power = c.within("starter's power", kPower, r.real());
    code.starter.rot = c.within("starter's aiming rate", kAnyReal, r.real());
    code.starter.vec.x = c.within("launch direction", kAnyReal, r.real());
    code.starter.vec.y = c.within("launch direction", kAnyReal, r.real());
    code.starter.vec.z = c.within("launch direction", kAnyReal, r.real());
    code.gun.id = c.item("gun", r.varint(), catalogue.all_weap.size());
    code.gun.pow = c.within("gun's power", kPower, r.real());
    // The limit is the largest count of any gun in the catalogue, not that of the gun chosen: with
    // guns of 3 and 8 shots, either may carry 8.
    std::int32_t most_shots = 0;
    for (const auto& g : catalogue.all_weap) most_shots = std::max(most_shots, g.max_pul);
    code.gun.shots = static_cast<std::int32_t>(
        c.within("gun's shots", engine::json_range{0, static_cast<double>(most_shots), false, true}, r.varint()));
    code.character = c.item("character", r.varint(), catalogue.all_pers.size());
    const std::uint64_t slots = r.varint();
    // The count has to match exactly before the loop runs, so the catalogue and not the link sets
    // how many slots are read.
    if (slots != catalogue.all_stuf.size())
        return c.fail("it has " + std::to_string(slots) + " power-ups, not the catalogue's " +
                      std::to_string(catalogue.all_stuf.size()));
    for (std::uint64_t i = 0; i < slots; ++i)
        code.power_ups.push_back(static_cast<std::int32_t>(c.within("power-up count", kUnits, r.varint())));
    const std::uint8_t one_button = r.byte();
    if (one_button > 1) return c.fail("its one-button setting is neither on nor off");
    code.one_button = one_button == 1;
    code.screen.x = static_cast<float>(c.within("screen width", kScreenSide, r.varint()));
    code.screen.y = static_cast<float>(c.within("screen height", kScreenSide, r.varint()));
    code.metres = c.within("distance", kMetres, r.signed_varint());
    const std::uint64_t frames = r.varint();
    if (frames > kLongestFlight) return c.fail("its flight is longer than an hour");
    code.frames = static_cast<std::uint32_t>(frames);
    const std::uint64_t count = r.varint();
    std::uint64_t frame = 0;
    // Kept outside the loop because steps run on from one input to the next; it starts at 0, 0 as
    // the writer's does.
    position_packing at;
    // `count` comes from the link and has no limit of its own: the loop ends when the data runs
    // out or at the first problem, and no room is reserved for it beforehand.
    for (std::uint64_t i = 0; i < count && r.good() && !c.failed(); ++i) {
        engine::InputAction a;
        const std::uint64_t step = r.varint();
        // Compared with what is left, so neither side can wrap: in a flight of 100 frames, at
        // frame 90 a step of 10 is taken and 11 refused. Adding first could carry a huge step past
        // 2^64 to a small frame.
        if (step > code.frames - frame) return c.fail("it has input after the flight's end");
        frame += step;
        a.frame = frame;
        read_action(r, at, c, a);
        code.inputs.push_back(std::move(a));
    }
    const std::uint64_t changes = r.varint();
    // The screen changes count their steps from the reset again, not from the last input.
    frame = 0;
    for (std::uint64_t i = 0; i < changes && r.good() && !c.failed(); ++i) {
        const std::uint64_t step = r.varint();
        if (step > code.frames - frame) return c.fail("it changes the screen after the flight's end");
        frame += step;
        flight_code::screen_change change{frame, {}};
        change.size.x = static_cast<float>(c.within("screen width", kScreenSide, r.varint()));
        change.size.y = static_cast<float>(c.within("screen height", kScreenSide, r.varint()));
        code.screens.push_back(change);
    }
}

}  // namespace

engine::Vec2 flight_code::screen_at(std::uint64_t frame) const {
    engine::Vec2 size = screen;
    // The last change at or before the frame wins, so the list must be in frame order, as
    // read_record() builds it. With changes at 10 and 40, frame 9 has the starting size, 25 the
    // first change's and 40 the second's.
    for (const screen_change& change : screens)
        if (change.frame <= frame) size = change.size;
    return size;
}

bool flight_code_calls(std::string_view operation) { return call_index(operation) < kCalls.size(); }

// Writes the record field by field in the order read_record() expects, then packs it. Nothing is
// checked here; the ranges are the reader's business.
std::string flight_code_text(const flight_code& code) {
    engine::byte_writer w;
    w.varint(code.seed);
    // Ids, shots and unit counts go out unsigned and must not be negative: -1 would become a
    // number near 2^64, which the reader refuses.
    w.varint(static_cast<std::uint64_t>(code.starter.id));
    w.real(code.starter.power);
    w.real(code.starter.rot);
    w.real(code.starter.vec.x);
    w.real(code.starter.vec.y);
    w.real(code.starter.vec.z);
    w.varint(static_cast<std::uint64_t>(code.gun.id));
    w.real(code.gun.pow);
    w.varint(static_cast<std::uint64_t>(code.gun.shots));
    w.varint(static_cast<std::uint64_t>(code.character));
    w.varint(code.power_ups.size());
    for (std::int32_t units : code.power_ups) w.varint(static_cast<std::uint64_t>(units));
    w.byte(code.one_button ? 1 : 0);
    w.varint(static_cast<std::uint64_t>(code.screen.x));
    w.varint(static_cast<std::uint64_t>(code.screen.y));
    w.signed_varint(code.metres);
    w.varint(code.frames);
    w.varint(code.inputs.size());
    std::uint64_t frame = 0;
    position_packing at;
    for (const engine::InputAction& a : code.inputs) {
        // Inputs must be in frame order: frame 30 after frame 25 writes 5, while an earlier frame
        // would wrap to a huge step that the reader refuses.
        w.varint(a.frame - frame);
        frame = a.frame;
        write_action(w, at, a);
    }
    w.varint(code.screens.size());
    frame = 0;
    for (const flight_code::screen_change& change : code.screens) {
        w.varint(change.frame - frame);
        frame = change.frame;
        w.varint(static_cast<std::uint64_t>(change.size.x));
        w.varint(static_cast<std::uint64_t>(change.size.y));
    }
    // The version stays outside the deflated part, so a reader can judge it before unpacking
    // anything.
    std::string packed(1, static_cast<char>(flight_code::kVersion));
    packed += engine::deflated(w.bytes());
    return engine::base64url(packed);
}

std::optional<flight_code> read_flight_code(std::string_view text, const ff_records::acc& catalogue, std::string& why) {
    if (text.empty()) return why = "it is empty", std::nullopt;
    // Refused before any decoding; 8192 characters of base64 stand for at most 6144 bytes.
    if (text.size() > flight_code::kLongestText) return why = "it is longer than 8 KB", std::nullopt;
    const auto packed = engine::from_base64url(text);
    if (!packed) return why = "it holds characters no flight code has", std::nullopt;
    // Versions count up from 1 and stay small: a first byte beyond them is someone else's text.
    constexpr std::uint8_t kLastPossibleVersion = 63;
    const std::uint8_t version = packed->empty() ? 0 : static_cast<std::uint8_t>(packed->front());
    // A first byte of 0 or from 64 up is no flight code, 2 to 63 is a newer version's, and 1 is
    // read on.
    if (version == 0 || version > kLastPossibleVersion) return why = "it is not a flight code", std::nullopt;
    if (version > flight_code::kVersion) return why = "it was made by a newer version of the game", std::nullopt;
    // The limit applies to the unpacked size, since a short deflated text can unfold into a very
    // long one. The first byte exists here: an empty text counted as version 0 above.
    const auto record = engine::inflated(std::string_view(*packed).substr(1), kLongestRecord);
    if (!record) return why = "it is damaged or cut short", std::nullopt;
    engine::byte_reader r(*record);
    checks c;
    flight_code code;
    read_record(r, catalogue, c, code);
    // A read past the end gives zeros, which the checks may have taken for a bad value first.
    if (!r.good()) c.why = "it is damaged or cut short";
    // Bytes left over mean the text is not what flight_code_text() writes, even if every field was
    // in range.
    if (!c.failed() && !r.at_end()) c.fail("it has more after its end");
    if (c.failed()) return why = c.why, std::nullopt;
    return code;
}
