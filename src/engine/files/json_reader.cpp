/*
 * Checks the members of one JSON object against ranges and types, and turns each mismatch into a
 * line of text instead of an exception. A lookup first records its key in `known_`, then hands
 * back a pointer into the caller's document, or null. `nothing_else` compares the object's members
 * with `known_`, so it has to run after the reads, or members still to be read are reported as
 * unknown.
 */
#include "engine/files/json_reader.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace engine {

using json = nlohmann::json;

bool json_range::holds(const json& v) const {
    // The library stores 3.0 as a floating number, so a `whole` range refuses it although its
    // value is whole.
    if (!v.is_number() || (whole && !v.is_number_integer())) return false;
    return within(v.get<double>());
}

std::string json_range::said() const {
    auto num = [](double d) {
        json j = d;
        // A double of 32 would print as "32.0"; the cast makes it "32". The 1e15 limit keeps the
        // cast within 64 bits, and larger bounds stay as doubles.
        if (d == std::floor(d) && std::abs(d) < 1e15) j = static_cast<std::int64_t>(d);
        return j.dump();
    };
    return std::string(whole ? "a whole number" : "a number") + (above_lo ? " more than " : " from ") + num(lo) +
           (above_lo ? " and at most " : " to ") + num(hi);
}

std::string spelled(const json& v) {
    // With `replace`, text that is not valid UTF-8 is still printed; the default handler would
    // throw while a problem is being reported.
    std::string s = v.dump(-1, ' ', false, json::error_handler_t::replace);
    return s.size() > 40 ? s.substr(0, 37) + "..." : s;
}

json_reader::json_reader(std::string where, const json& object, std::vector<std::string>& problems, std::string unknown)
    : json_reader(std::move(where), object, problems, std::move(unknown), &problems) {}

// The object and both lists are held by reference or pointer, so they must outlive the reader.
json_reader::json_reader(std::string where, const json& object, std::vector<std::string>& problems, std::string unknown,
                         std::vector<std::string>* unknowns)
    : where_(std::move(where)), object_(object), problems_(problems), unknown_(std::move(unknown)),
      unknowns_(unknowns) {}

const json* json_reader::number(const char* key, const json_range& r, bool as_float) {
    // Recorded before any check, so a member with a bad value is not also reported as unknown.
    known_.push_back(key);
    if (!object_.contains(key)) return say(std::string("\"") + key + "\" is missing (" + r.said() + ")"), nullptr;
    const json& v = object_.at(key);
    const bool fits =
        as_float ? v.is_number() && (!r.whole || v.is_number_integer()) && r.within(static_cast<float>(v.get<double>()))
                 : r.holds(v);
    if (!fits) return say(std::string("\"") + key + "\" must be " + r.said() + ", not " + spelled(v)), nullptr;
    return &v;
}

const json* json_reader::member(const char* key) {
    known_.push_back(key);
    const auto it = object_.find(key);
    return it == object_.end() ? nullptr : &*it;
}

void json_reader::say_not_rows(const char* key, std::size_t least, const json* list) {
    const std::string rows = least == 0   ? "a list of objects"
                             : least == 1 ? "a list of at least one object"
                                          : "a list of at least " + std::to_string(least) + " objects";
    say(std::string("\"") + key + "\" " +
        (list ? "must be " + rows + ", not " + spelled(*list) : "is missing (" + rows + ")"));
}

template <class Fits>
const json* json_reader::there(const char* key, Fits fits, const char* must_be) {
    const json* v = member(key);
    // Null means absent or of the wrong type; only the second adds a line.
    if (!v || fits(*v)) return v;
    say(std::string("\"") + key + "\" must be " + must_be + ", not " + spelled(*v));
    return nullptr;
}

void json_reader::read_if_there(const char* key, bool& out) {
    if (const json* v = there(
            key, [](const json& j) { return j.is_boolean(); }, "true or false"))
        out = v->get<bool>();
}

void json_reader::read_if_there(const char* key, std::string& out) {
    if (const json* v = there(
            key, [](const json& j) { return j.is_string(); }, "a text"))
        out = v->get<std::string>();
}

void json_reader::read_if_there(const char* key, std::vector<std::string>& out) {
    auto texts = [](const json& j) {
        // An empty list passes and so empties `out`. The array test is needed because iterating an
        // object would visit its values.
        return j.is_array() && std::all_of(j.begin(), j.end(), [](const json& e) { return e.is_string(); });
    };
    if (const json* v = there(key, texts, "a list of texts")) out = v->get<std::vector<std::string>>();
}

void json_reader::nothing_else() {
    for (const auto& [key, value] : object_.items())
        if (std::find(known_.begin(), known_.end(), key) == known_.end()) {
            unknowns_->push_back(where_ + "\"" + key + "\" is not " + unknown_);
            known_.push_back(key);  // said once, however often asked
        }
}

void json_reader::say(const std::string& what) { problems_.push_back(where_ + what); }

}  // namespace engine
