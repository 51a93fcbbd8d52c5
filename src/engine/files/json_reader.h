#pragma once
// Checked reads of a data file's members: each value of its type, finite and within its range,
// each member that no one reads named, every problem one line saying the file, the place in it
// and the member.
#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <limits>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

namespace engine {

// The numbers a member may hold: from `lo` to `hi`, `lo` itself out when `above_lo`, only whole
// numbers when `whole`. Never infinity nor NaN.
struct json_range {
    double lo, hi;
    bool above_lo = false;
    bool whole = false;

    bool holds(const nlohmann::json& v) const;
    // Whether the number is finite and within the range (whole or not).
    bool within(double d) const { return std::isfinite(d) && (above_lo ? d > lo : d >= lo) && d <= hi; }
    // The same for a float, against the bounds as floats: a bound of 0.01 takes the 0.01 a file
    // says, which as a float is a little less.
    bool within(float f) const {
        const auto low = static_cast<float>(lo), high = static_cast<float>(hi);
        return std::isfinite(f) && (above_lo ? f > low : f >= low) && f <= high;
    }
    // "a number from 0 to 1", "a whole number more than 0 and at most 32".
    std::string said() const;
};

// Any number a float holds, and any a 32-bit int holds: for values with no narrower bounds.
inline constexpr json_range any_float{std::numeric_limits<float>::lowest(), std::numeric_limits<float>::max()};
inline constexpr json_range any_int{std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max(),
                                    false, true};

// A value as the file spells it, cut short: a member may hold a whole list.
std::string spelled(const nlohmann::json& v);

// Reads the members of one object of a file. `where` starts each line ("PATH: launchers[2]: ");
// `unknown` says what a member no one reads is not ("a tuning number").
class json_reader {
public:
    json_reader(std::string where, const nlohmann::json& object, std::vector<std::string>& problems,
                std::string unknown);

    // Sets `out` to the member `key`, which must be there and within `r`; otherwise `out` is left
    // as it was and the problem is said. A float is compared as the float it is kept as: 4.0000001
    // is 4, and 1e39 is no float.
    template <class T>
    void read(const char* key, const json_range& r, T& out) {
        if (const nlohmann::json* v = number(key, r, std::is_same_v<T, float>)) out = static_cast<T>(v->get<double>());
    }
    // For members a file may leave out, so older and newer files both load: `out` keeps its
    // value where `key` is absent or not of its type (which is said).
    template <class T>
    void read_if_there(const char* key, const json_range& r, T& out) {
        known_.push_back(key);
        if (object_.contains(key)) read(key, r, out);
    }
    void read_if_there(const char* key, bool& out);
    void read_if_there(const char* key, std::string& out);
    void read_if_there(const char* key, std::vector<std::string>& out);
    // An enumeration spelled by its values' names.
    template <class E>
    void read_if_there(const char* key, std::initializer_list<std::pair<std::string_view, E>> names, E& out) {
        const nlohmann::json* v = member(key);
        if (!v) return;
        std::string all;
        for (const auto& [name, value] : names) {
            if (v->is_string() && v->get<std::string>() == name) return void(out = value);
            all.append(all.empty() ? "" : ", ").append(name);
        }
        say(std::string("\"") + key + "\" must be one of " + all + ", not " + spelled(*v));
    }
    // The member `key` for the caller to read, or none where it is absent.
    const nlohmann::json* member(const char* key);
    // The object `key`, where it is there, read by `read(json_reader&)`: its lines start with
    // this object's place and "key: ", and its members no one reads are said as not `unknown`.
    template <class Read>
    void object_if_there(const char* key, const std::string& unknown, Read read) {
        if (const nlohmann::json* v = member(key)) inside(key, *v, unknown, read);
    }
    // The list of objects `key`, each read by `row(json_reader&, index)` as an object above, its
    // lines starting "key[index]: ". A list absent, of fewer than `least` rows or not a list is
    // said (absent only when `least` is more than 0), and none of it read.
    template <class Row>
    void rows(const char* key, std::size_t least, const std::string& unknown, Row row) {
        const nlohmann::json* list = member(key);
        if (!list && least == 0) return;
        if (!list || !list->is_array() || list->size() < least) return say_not_rows(key, least, list);
        for (std::size_t i = 0; i < list->size(); ++i)
            inside(std::string(key) + "[" + std::to_string(i) + "]", (*list)[i], unknown,
                   [&](json_reader& inner) { row(inner, i); });
    }
    // Each member of the object `key` an object of its own, read by `entry(json_reader&, name)`
    // as objects above, its lines starting `kind "name": `. Said when `key` is not an object.
    template <class Entry>
    void entries(const char* key, const std::string& kind, const std::string& unknown, Entry entry) {
        const nlohmann::json* group = member(key);
        if (!group) return;
        if (!group->is_object())
            return say(std::string("\"") + key + "\" must be an object of named entries, not " + spelled(*group));
        each_entry(*group, kind, unknown, entry);
    }
    // The same where every member of this object is such an entry.
    template <class Entry>
    void entries(const std::string& kind, const std::string& unknown, Entry entry) {
        for (const auto& [name, item] : object_.items()) known_.push_back(name);
        each_entry(object_, kind, unknown, entry);
    }
    // A member that is read by other means.
    void expect(const char* key) { known_.push_back(key); }
    // Says each member that was neither read nor expected, once: a name spelled wrong would
    // otherwise leave its value at the default unseen.
    void nothing_else();
    // Members no one reads are said to `lines` instead, here and in the objects within: for a
    // file that is still used with them (a newer game's save).
    void say_unknown_to(std::vector<std::string>& lines) { unknowns_ = &lines; }
    // One more line about this object.
    void say(const std::string& what);
    // This object's place, as its lines start.
    const std::string& where() const { return where_; }

private:
    template <class Entry>
    void each_entry(const nlohmann::json& group, const std::string& kind, const std::string& unknown, Entry entry) {
        for (auto it = group.begin(); it != group.end(); ++it) {
            const std::string& name = it.key();
            inside(kind + " \"" + name + "\"", it.value(), unknown, [&](json_reader& inner) { entry(inner, name); });
        }
    }
    // `read(json_reader&)` over `item`, which must be an object, its lines starting "at: ".
    template <class Read>
    void inside(const std::string& at, const nlohmann::json& item, const std::string& unknown, Read read) {
        if (!item.is_object()) return say(at + " must be an object, not " + spelled(item));
        json_reader inner(where_ + at + ": ", item, problems_, unknown, unknowns_);
        read(inner);
        inner.nothing_else();
    }
    json_reader(std::string where, const nlohmann::json& object, std::vector<std::string>& problems,
                std::string unknown, std::vector<std::string>* unknowns);
    const nlohmann::json* number(const char* key, const json_range& r, bool as_float);
    void say_not_rows(const char* key, std::size_t least, const nlohmann::json* list);
    // The member `key` where it is there and `fits`; otherwise nothing, saying why when it is there.
    template <class Fits>
    const nlohmann::json* there(const char* key, Fits fits, const char* must_be);

    std::string where_;
    const nlohmann::json& object_;
    std::vector<std::string>& problems_;
    std::string unknown_;
    std::vector<std::string> known_;
    std::vector<std::string>* unknowns_;
};

}  // namespace engine
