#pragma once
// Checked reads of a data file's members: each value of its type, finite and within its range,
// each member that no one reads named, every problem one line saying the file, the place in it
// and the member.
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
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
    // as it was and the problem is said.
    template <class T>
    void read(const char* key, const json_range& r, T& out) {
        if (const nlohmann::json* v = number(key, r)) out = static_cast<T>(v->get<double>());
    }
    // For members a file may leave out, so older and newer files both load: `out` keeps its
    // value where `key` is absent or not of its type (which is said).
    void read_if_there(const char* key, bool& out);
    void read_if_there(const char* key, std::string& out);
    void read_if_there(const char* key, std::vector<std::string>& out);
    // A member that is read by other means.
    void expect(const char* key) { known_.push_back(key); }
    // Says each member that was neither read nor expected: a name spelled wrong would otherwise
    // leave its value at the default unseen.
    void nothing_else();
    // One more line about this object.
    void say(const std::string& what);

private:
    const nlohmann::json* number(const char* key, const json_range& r);
    // The member `key` where it is there and `fits`; otherwise nothing, saying why when it is there.
    template <class Fits>
    const nlohmann::json* there(const char* key, Fits fits, const char* must_be);

    std::string where_;
    const nlohmann::json& object_;
    std::vector<std::string>& problems_;
    std::string unknown_;
    std::vector<std::string> known_;
};

}  // namespace engine
