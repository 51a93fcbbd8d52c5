/*
 * Loads, saves and copies the obstacle catalogue by walking one table, `lists()`, so all three
 * agree on member names and order. Loading decodes the file into a scratch record, gathers
 * problems along the way, and hands the lists over only when there are none. Each value passes
 * through the `decode` overload for its list's element type; saving first asks `writable` about
 * each value, then builds the text with the matching `encode`. A list added to the records needs
 * an entry in the table, or it is neither loaded, saved nor copied.
 */
#include "game/obstacles/catalogue_file.h"

#include <array>
#include <charconv>
#include <cmath>
#include <functional>
#include <optional>
#include <span>
#include <system_error>

#include <nlohmann/json.hpp>

#include "engine/base/log.h"
#include "engine/base/portable.h"
#include "engine/files/durable_file.h"
#include "engine/files/json_file.h"
#include "engine/files/json_reader.h"

namespace {

using json = nlohmann::json;
using rec = obstacle_records;

// The libraries that names in the file are looked up in. It holds references, so it must not
// outlive the arguments of `load_catalogue`.
struct names_in_use {
    engine::SpriteLibrary& sprites;
    const engine::AnimationLibrary& animations;
};

}  // namespace

// A name's position is its enumerator's number: `decode` casts the index to the enum and `encode`
// indexes with the value, so "cosm" at index 2 is tip_places::cosm. Reordering the names or the
// enumerators alone would change what existing files mean.
template <>
std::span<const char* const> value_names<rec::tip_places>() {
    static constexpr std::array n{"zeml", "nebo", "cosm", "nebo_cosmos"};
    return n;
}
template <>
std::span<const char* const> value_names<rec::napravlenie>() {
    static constexpr std::array n{"лево_право", "вверх_вниз", "слева_снизу_вправо_вверх", "весит"};
    return n;
}
template <>
std::span<const char* const> value_names<rec::tip_prp>() {
    static constexpr std::array n{"good", "bad", "bonus"};
    return n;
}
template <>
std::span<const char* const> value_names<rec::locs>() {
    static constexpr std::array n{"all", "green_hill", "town"};
    return n;
}
template <>
std::span<const char* const> value_names<rec::aft_activates>() {
    static constexpr std::array n{"ничего", "уничтожается", "падает", "пост_анимация"};
    return n;
}

namespace {

// --- Reading one value; `why` says what is wrong when it returns false ---

// Any finite float, as the editor lets a designer type one.
using engine::any_float;
using engine::any_int;

// The comma expression stores the message and returns false in one statement; the overloads below
// use the same form.
bool decode(const json& j, const names_in_use&, float& out, std::string& why) {
    if (!any_float.holds(j)) return why = "must be a number", false;
    out = j.get<float>();
    return true;
}
bool decode(const json& j, const names_in_use&, std::int32_t& out, std::string& why) {
    // The JSON library keeps a number written with a decimal point as floating, so even 2.0 is
    // refused here. The range check comes second, before the value is narrowed to 32 bits.
    if (!j.is_number_integer()) return why = "must be a whole number", false;
    if (!any_int.holds(j)) return why = "is too large", false;
    out = j.get<std::int32_t>();
    return true;
}
bool decode(const json& j, const names_in_use&, bool& out, std::string& why) {
    if (!j.is_boolean()) return why = "must be true or false", false;
    out = j.get<bool>();
    return true;
}
bool decode(const json& j, const names_in_use&, std::string& out, std::string& why) {
    if (!j.is_string()) return why = "must be a text", false;
    out = j.get<std::string>();
    return true;
}
template <std::size_t N>
bool numbers(const json& j, std::array<float, N>& out, std::string& why) {
    // Set before any check, so both failure exits share it. It stays in `why` after a success too,
    // which is harmless because `load_catalogue` reads `why` only when decoding returned false.
    why = "must be a list of " + std::to_string(N) + " numbers";
    if (!j.is_array() || j.size() != N) return false;
    for (std::size_t k = 0; k < N; ++k) {
        if (!any_float.holds(j[k])) return false;
        out[k] = j[k].get<float>();
    }
    return true;
}
bool decode(const json& j, const names_in_use&, engine::Vec3& out, std::string& why) {
    std::array<float, 3> v{};
    if (!numbers(j, v, why)) return false;
    out = {v[0], v[1], v[2]};
    return true;
}
bool decode(const json& j, const names_in_use&, engine::Quat& out, std::string& why) {
    std::array<float, 4> v{};
    if (!numbers(j, v, why)) return false;
    out = {v[0], v[1], v[2], v[3]};
    return true;
}
bool decode(const json& j, const names_in_use& n, engine::Sprite& out, std::string& why) {
    if (!j.is_string()) return why = "must be a sprite name", false;
    const auto name = j.get<std::string>();
    // Checked with `has` before fetching, so an unknown name ends as a problem line for the
    // designer.
    if (!n.sprites.has(name)) return why = "no sprite is named \"" + name + "\"", false;
    out = n.sprites.get(name);
    return true;
}
bool decode(const json& j, const names_in_use& n, engine::AnimationController& out, std::string& why) {
    // Null is a legal value and gives an empty controller; `encode` writes an empty controller
    // back as null, so the two round-trip.
    if (j.is_null()) return out = {}, true;
    if (!j.is_string()) return why = "must be an animation controller's name or null", false;
    const auto name = j.get<std::string>();
    out = n.animations.get(name);
    if (!out) return why = "no animation controller is named \"" + name + "\"", false;
    return true;
}
// Serves every enumeration of the catalogue through its `value_names`. For tip_prp, "bonus"
// matches at index 2 and becomes tip_prp::bonus. A value that is no string, or matches nothing,
// gets a message listing the accepted names.
template <class E>
requires std::is_enum_v<E>
bool decode(const json& j, const names_in_use&, E& out, std::string& why) {
    const auto names = value_names<E>();
    if (j.is_string())
        for (std::size_t k = 0; k < names.size(); ++k)
            if (j.get<std::string>() == names[k]) return out = static_cast<E>(k), true;
    why = "must be one of";
    for (std::size_t k = 0; k < names.size(); ++k) why += std::string(k ? ", " : " ") + "\"" + names[k] + "\"";
    return false;
}

// --- Writing one value ---

std::string number_text(float v) {
    // Fixed notation at the shortest length that reads back as the same float: 0.1, not 0.100000001.
    std::array<char, 64> buf{};
    // In fixed notation the largest float has 39 digits before the point and the tiniest need
    // fewer than 50 characters, so 64 are enough.
    auto [end, ec] = engine::portable::to_chars_fixed(buf.data(), buf.data() + buf.size(), v);
    return ec == std::errc() ? std::string(buf.data(), end) : "0";
}
std::string encode(float v) { return number_text(v); }

// Whether the value is one a file can hold: JSON has no infinity, and the next start would refuse it.
bool writable(float v) { return std::isfinite(v); }
// One bad component makes the whole vector unwritable.
bool writable(engine::Vec3 v) { return writable(v.x) && writable(v.y) && writable(v.z); }
bool writable(engine::Quat q) { return writable(q.x) && writable(q.y) && writable(q.z) && writable(q.w); }
// Catches the remaining types, which have no non-finite values. Overload resolution prefers a
// plain function to a template on an equal match, so float, Vec3 and Quat still reach their own
// checks.
template <class T>
bool writable(const T&) {
    return true;
}
std::string encode(std::int32_t v) { return std::to_string(v); }
std::string encode(bool v) { return v ? "true" : "false"; }
// `dump` adds the quotes and escapes quotes, backslashes and control characters, which a
// designer's label may contain.
std::string encode(const std::string& v) { return json(v).dump(); }
std::string encode(engine::Vec3 v) {
    return "[" + number_text(v.x) + ", " + number_text(v.y) + ", " + number_text(v.z) + "]";
}
std::string encode(engine::Quat q) {
    return "[" + number_text(q.x) + ", " + number_text(q.y) + ", " + number_text(q.z) + ", " + number_text(q.w) + "]";
}
std::string encode(engine::Sprite s) { return json(s ? s->name : std::string()).dump(); }
std::string encode(const engine::AnimationController& c) { return c ? json(c.name()).dump() : "null"; }
template <class E>
requires std::is_enum_v<E> std::string encode(E v) {
    // Indexes the names by the enum's number, so the value must be a declared enumerator; `decode`
    // produces no others.
    return json(std::string(value_names<E>()[static_cast<std::size_t>(v)])).dump();
}

// One catalogue list: its member name, how a row's value is read into it and written from it.
struct list_io {
    // Also the key looked up in each row, so renaming it here changes the file format.
    const char* name;
    std::function<bool(const json&, const names_in_use&, rec&, std::string&)> append;
    std::function<std::string(const rec&, std::size_t)> text;
    std::function<bool(const rec&, std::size_t)> writable;
    std::function<void(rec&, rec&)> move;  // hands the whole list over
    std::function<void(rec&, const rec&)> copy;
};

// Builds the table entry for one list from a pointer to its member; T picks the `decode`, `encode`
// and `writable` overloads at compile time. The casts to T matter for vector<bool>, whose elements
// may come back as proxy objects instead of plain bool.
template <class T, class A>
list_io list(const char* name, std::vector<T, A> rec::*member) {
    return {name,
            [member](const json& j, const names_in_use& n, rec& r, std::string& why) {
                T value{};
                // A refused value is not appended, which leaves this list shorter than its
                // neighbours. That is tolerable only because the target is the scratch record,
                // dropped whenever a problem was reported.
                if (!decode(j, n, value, why)) return false;
                (r.*member).push_back(value);
                return true;
            },
            [member](const rec& r, std::size_t i) { return encode(static_cast<T>((r.*member)[i])); },
            [member](const rec& r, std::size_t i) { return writable(static_cast<T>((r.*member)[i])); },
            [member](rec& to, rec& from) { to.*member = std::move(from.*member); },
            [member](rec& to, const rec& from) { to.*member = from.*member; }};
}

// In the lists' declaration order, which is also the order of a row's members in the file.
const std::vector<list_io>& lists() {
    // Built on the first call and reused afterwards.
    static const std::vector<list_io> all{
        list("scale", &rec::scale),
        list("force", &rec::force),
        list("giv_coin", &rec::giv_coin),
        list("giv_diam", &rec::giv_diam),
        list("stop", &rec::stop),
        list("speed_prep", &rec::speed_prep),
        list("napr", &rec::napr),
        list("sprt_prp", &rec::sprt_prp),
        list("tip_place", &rec::tip_place),
        list("tip_prep", &rec::tip_prep),
        list("aft_activate", &rec::aft_activate),
        list("name_prp", &rec::name_prp),
        list("loc", &rec::loc),
        list("bx_offset", &rec::bx_offset),
        list("bx_size", &rec::bx_size),
        list("wheel", &rec::wheel),
        list("wheel_pos_1", &rec::wheel_pos_1),
        list("wheel_pos_2", &rec::wheel_pos_2),
        list("wheel_pos_3", &rec::wheel_pos_3),
        list("effect", &rec::effect),
        list("effect_pos_1", &rec::effect_pos_1),
        list("effect_rot_1", &rec::effect_rot_1),
        list("effect_pos_2", &rec::effect_pos_2),
        list("effect_rot_2", &rec::effect_rot_2),
        list("anim_pr", &rec::anim_pr),
        list("scale_whil", &rec::scale_whil),
        list("scale_ef", &rec::scale_ef),
    };
    return all;
}

}  // namespace

std::vector<std::string> load_catalogue(const std::string& path, engine::SpriteLibrary& sprites,
                                        const engine::AnimationLibrary& animations, obstacle_records& into) {
    std::string problem;
    const std::optional<json> file = engine::read_json_file(path, problem, "the catalogue file");
    if (!file) return {problem};
    const json& doc = *file;
    if (!doc.is_array()) return {path + ": must be a list of rows, one object per row"};

    std::vector<std::string> problems;
    const names_in_use names{sprites, animations};
    // Scratch target: rows are appended here so that a problem in a late row cannot leave `into`
    // half replaced.
    rec read;
    for (std::size_t i = 0; i < doc.size(); ++i) {
        const std::string row = path + ": row " + std::to_string(i);
        const json& r = doc[i];
        if (!r.is_object()) {
            problems.push_back(row + ": must be an object");
            // Skips only this row; the later ones are still checked, so one load reports as many
            // problems as it can.
            continue;
        }
        engine::json_reader fields(row + ": field ", r, problems, "a catalogue list");
        // All list names are declared before `nothing_else`, which deals with members outside the
        // table. Absent members are reported by the loop below.
        for (const list_io& l : lists()) fields.expect(l.name);
        fields.nothing_else();
        for (const list_io& l : lists()) {
            std::string why;
            if (!r.contains(l.name)) problems.push_back(row + ": field \"" + l.name + "\" is missing");
            else if (!l.append(r.at(l.name), names, read, why))
                problems.push_back(row + ": field \"" + l.name + "\" " + why);
        }
    }
    // Without problems, each list gained exactly one value per row, so their lengths all equal
    // doc.size() and index i means the same row everywhere. An empty JSON list also gets here and
    // empties the catalogue.
    if (problems.empty())
        for (const list_io& l : lists()) l.move(into, read);
    return problems;
}

void copy_catalogue(const obstacle_records& from, obstacle_records& into) {
    // Goes through the table because assigning the whole struct would also overwrite the template,
    // the file name, the spawn timers and the `spawned` callback.
    for (const list_io& l : lists()) l.copy(into, from);
}

std::string catalogue_text(const obstacle_records& catalogue) {
    // The length of `scale` stands for the row count, so every other list must be at least as
    // long.
    const std::size_t rows = catalogue.scale.size();
    if (rows == 0) return "[]\n";
    std::string out = "[\n";
    for (std::size_t i = 0; i < rows; ++i) {
        out += "  {\n";
        const auto& all = lists();
        // JSON allows no trailing comma, so the last member of a row, and below it the last row,
        // ends without one.
        for (std::size_t k = 0; k < all.size(); ++k)
            out += std::string("    \"") + all[k].name + "\": " + all[k].text(catalogue, i) +
                   (k + 1 < all.size() ? ",\n" : "\n");
        out += i + 1 < rows ? "  },\n" : "  }\n";
    }
    return out + "]\n";
}

bool save_catalogue(const std::string& path, const obstacle_records& catalogue) {
    // Every value is checked before the file is touched, so a refused save leaves the old file as
    // it was. Unlike loading, this stops at the first bad value.
    for (std::size_t i = 0; i < catalogue.scale.size(); ++i)
        for (const list_io& l : lists())
            if (!l.writable(catalogue, i)) {
                engine::log_error("catalogue: cannot write " + path + ": row " + std::to_string(i) + ": field \"" +
                                  l.name + "\" is not a finite number");
                return false;
            }
    try {
        // The text is complete in memory before the replacement starts.
        engine::replace_file(path, catalogue_text(catalogue));
    } catch (const std::system_error& e) {
        engine::log_error("catalogue: cannot write " + path + ": " + e.what());
        return false;
    }
    engine::log_info("catalogue: " + std::to_string(catalogue.scale.size()) + " rows written to " + path);
    return true;
}
