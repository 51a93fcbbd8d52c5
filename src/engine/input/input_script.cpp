/*
 * Turns script text into a list of actions, and a single action back into a line of text or a key
 * event. Parsing goes line by line: the line is trimmed and split into words, the second word
 * picks the checks, and the first failed check ends the whole parse with no actions returned. Key
 * and button names are looked up through key_input, so an accepted action carries a name known
 * there.
 */
#include "engine/input/input_script.h"

#include <cmath>
#include <sstream>

#include "engine/base/portable.h"

namespace engine {
namespace {

// The whole word has to be used up: "12x" stops at the x, so p is short of end and the word is
// refused.
template <class T>
bool parse_number(const std::string& word, T& out) {
    const char* end = word.data() + word.size();
    auto [p, ec] = portable::from_chars(word.data(), end, out);
    return ec == std::errc() && p == end;
}

// Stripping "\r" lets files with Windows line ends parse. A blank string returns early, because
// substr would throw if given npos as its start.
std::string trim(const std::string& s) {
    const auto b = s.find_first_not_of(" \t\r");
    if (b == std::string::npos) return {};
    return s.substr(b, s.find_last_not_of(" \t\r") - b + 1);
}

}  // namespace

std::optional<std::vector<InputAction>> parse_input_script(const std::string& text, ScriptError& error) {
    std::vector<InputAction> actions;
    std::istringstream in(text);
    std::string raw;
    int line_no = 0;
    // Captures by reference, so it reports the line being read at the moment of failure. Its
    // nullopt converts to the parser's return type.
    auto fail = [&](std::string message) {
        error = {line_no, std::move(message) + ": \"" + trim(raw) + "\""};
        return std::nullopt;
    };
    while (std::getline(in, raw)) {
        ++line_no;
        const std::string line = trim(raw);
        // Only a leading '#' makes a comment; later in a line it is read as part of a word.
        if (line.empty() || line[0] == '#') continue;
        std::istringstream words(line);
        std::vector<std::string> w;
        for (std::string word; words >> word;) w.push_back(word);
        InputAction a;
        // The size test comes first so that w[0] and w[1] exist.
        if (w.size() < 2 || !parse_number(w[0], a.frame)) return fail("expected a frame number and an action");
        if (w[1] == "call") {
            a.kind = InputAction::Kind::call;
            if (w.size() < 3 || w.size() > 4) return fail("call takes an operation and an optional whole number");
            a.operation = w[2];
            // Without a fourth word the argument keeps its default of 0.
            if (w.size() == 4 && !parse_number(w[3], a.argument)) return fail("call's argument is not a whole number");
        } else if (w[1] == "down" || w[1] == "move" || w[1] == "up") {
            a.kind = w[1] == "down"   ? InputAction::Kind::down
                     : w[1] == "move" ? InputAction::Kind::move
                                      : InputAction::Kind::up;
            if (w.size() != 4) return fail(w[1] + " takes x and y");
            if (!parse_number(w[2], a.position.x) || !parse_number(w[3], a.position.y))
                return fail(w[1] + "'s x and y must be numbers");
            // A pointer is always somewhere on or near the screen; nan or inf would reach the launch.
            if (!std::isfinite(a.position.x) || !std::isfinite(a.position.y))
                return fail(w[1] + "'s x and y must be finite numbers");
        } else if (w[1] == "key" || w[1] == "pad") {
            const bool key = w[1] == "key";
            a.kind = key ? InputAction::Kind::key : InputAction::Kind::pad;
            if (w.size() != 4 || (w[3] != "down" && w[3] != "up"))
                return fail(w[1] + (key ? " takes a key name" : " takes a button name") + " and down or up");
            a.name = w[2];
            // Only "down" and "up" got past the check above, so anything else here means up.
            a.pressed = w[3] == "down";
            if (key && !engine::is_key_name(a.name))
                return fail("unknown key \"" + a.name +
                            "\" (SDL's key names in lower case: space, return, escape, up, 1, p, ...)");
            if (!key && !engine::is_pad_button(a.name))
                return fail("unknown controller button \"" + a.name +
                            "\" (SDL's names: a, b, start, leftshoulder, dpup, ...)");
        } else {
            return fail("unknown action \"" + w[1] + "\"");
        }
        // Comparing with the last action is enough, as the list is already in order. Equal frames
        // pass and keep script order: 5, 5, 9 is accepted, 9, 5 is not.
        if (!actions.empty() && a.frame < actions.back().frame) return fail("frames must not go backwards");
        actions.push_back(std::move(a));
    }
    return actions;
}

// An argument of 0 is left out, which parses back to the same action since 0 is the default.
std::string format_action(const InputAction& a) {
    std::ostringstream out;
    out << a.frame << ' ';
    switch (a.kind) {
        case InputAction::Kind::call:
            out << "call " << a.operation;
            if (a.argument != 0) out << ' ' << a.argument;
            break;
        case InputAction::Kind::down: out << "down " << a.position.x << ' ' << a.position.y; break;
        case InputAction::Kind::move: out << "move " << a.position.x << ' ' << a.position.y; break;
        case InputAction::Kind::up: out << "up " << a.position.x << ' ' << a.position.y; break;
        case InputAction::Kind::key:
        case InputAction::Kind::pad:
            out << (a.kind == InputAction::Kind::key ? "key " : "pad ") << a.name << (a.pressed ? " down" : " up");
            break;
    }
    return out.str();
}

// Meant for key and pad actions: every kind but pad comes out as a keyboard event.
KeyEvent key_event(const InputAction& a) {
    return {a.kind == InputAction::Kind::pad ? KeyEvent::Device::pad : KeyEvent::Device::keyboard, a.name, a.pressed};
}

}  // namespace engine
