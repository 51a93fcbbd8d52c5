// Typing in the field panel: the obstacle's name, character by character, and numbers, which
// take effect on Enter.
#include <cmath>

#include "engine/base/portable.h"
#include "game/editor/obstacle_editor.h"

namespace {

// Turns typed code points into edits of the stage obstacle. `edit_name` and `edit_value` each open
// a mode, held in `typing_` and `number_`, and both call `stop_typing` first so the two never run
// together. `type` then routes each character: a name changes at once, while a number gathers in
// `number_` until Enter hands it to `enter_number`. Undo follows that split, with one snapshot as
// name typing opens, but for a number only just before it is set.
constexpr int kBackspace = 8, kEnter = 13, kNewLine = 10;

// The last character of UTF-8 text, whole.
void drop_last_character(std::string& s) {
    while (!s.empty()) {
        // For "é", stored as C3 A9, the first pass removes A9 and goes on, the second removes C3
        // and stops.
        const auto byte = static_cast<unsigned char>(s.back());
        s.pop_back();
        if ((byte & 0xC0) != 0x80) break;  // not a continuation byte: the character's start
    }
}

void append_utf8(std::string& s, int cp) {
    const auto c = static_cast<unsigned>(cp);
    if (c < 0x80) {
        s += static_cast<char>(c);
    } else if (c < 0x800) {
        // U+00E9 gives C3 A9: the top bits 3 go into the lead byte, the low six bits 0x29 into the
        // next. A value of 0x110000 or more, or a negative one, which turns huge as unsigned,
        // appends nothing.
        s += static_cast<char>(0xC0 | (c >> 6));
        s += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        s += static_cast<char>(0xE0 | (c >> 12));
        s += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        s += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x110000) {
        s += static_cast<char>(0xF0 | (c >> 18));
        s += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        s += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        s += static_cast<char>(0x80 | (c & 0x3F));
    }
}

}  // namespace

void obstacle_editor::edit_name() {
    if (!stage() || typing_) return;
    stop_typing();
    remember();
    typing_ = true;
    say("type the name, Enter ends");
}

void obstacle_editor::edit_value(int code) {
    const auto& fields = editor_fields::all();
    const auto field = static_cast<std::size_t>(code / 4);
    const int component = code % 4;
    // Code 14 means field 3, component 2. The range checks come before `fields[field]` is read, so
    // their order matters.
    if (!stage() || code < 0 || field >= fields.size() || component >= fields[field].components || !fields[field].set)
        return;
    stop_typing();
    number_ = typed_number{field, component, {}};
    say(std::string("type a number for ") + fields[field].name + ", Enter sets it");
}

void obstacle_editor::enter_number() {
    const typed_number typed = *number_;
    number_.reset();
    float value = 0;
    const char* end = typed.text.data() + typed.text.size();
    const auto [stop, ec] = engine::portable::from_chars(typed.text.data(), end, value);
    // The whole text must parse: "1-2" stops at the minus and is refused, before any snapshot is
    // taken.
    if (typed.text.empty() || ec != std::errc() || stop != end || !std::isfinite(value))
        return say("\"" + typed.text + "\" is not a number; nothing changed");
    remember();
    editor_fields::all()[typed.field].set(*stage(), typed.component, value);
    fields_to_stage();
    stand_stage();
    unsaved_row_ = true;
    say(std::string(editor_fields::all()[typed.field].name) + " set");
}

void obstacle_editor::type(int codepoint) {
    pref* p = stage();
    if (!p) return;
    if (number_) {
        if (codepoint == kEnter || codepoint == kNewLine) return enter_number();
        if (codepoint == kBackspace && !number_->text.empty()) number_->text.pop_back();
        else if ((codepoint >= '0' && codepoint <= '9') || codepoint == '.' || codepoint == '-')
            number_->text += static_cast<char>(codepoint);
        return;
    }
    if (!typing_) return;
    if (codepoint == kEnter || codepoint == kNewLine) {
        stop_typing();
        return say("name set");
    }
    if (codepoint == kBackspace) drop_last_character(p->name_prp);
    else if (codepoint >= ' ') append_utf8(p->name_prp, codepoint);
    unsaved_row_ = true;
}
