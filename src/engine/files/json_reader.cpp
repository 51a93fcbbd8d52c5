#include "engine/files/json_reader.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace engine {

using json = nlohmann::json;

bool json_range::holds(const json& v) const {
    if (!v.is_number() || (whole && !v.is_number_integer())) return false;
    return within(v.get<double>());
}

std::string json_range::said() const {
    auto num = [](double d) {
        json j = d;
        if (d == std::floor(d) && std::abs(d) < 1e15) j = static_cast<std::int64_t>(d);
        return j.dump();
    };
    return std::string(whole ? "a whole number" : "a number") + (above_lo ? " more than " : " from ") + num(lo) +
           (above_lo ? " and at most " : " to ") + num(hi);
}

std::string spelled(const json& v) {
    std::string s = v.dump(-1, ' ', false, json::error_handler_t::replace);
    return s.size() > 40 ? s.substr(0, 37) + "..." : s;
}

json_reader::json_reader(std::string where, const json& object, std::vector<std::string>& problems, std::string unknown)
    : where_(std::move(where)), object_(object), problems_(problems), unknown_(std::move(unknown)) {}

const json* json_reader::number(const char* key, const json_range& r) {
    known_.push_back(key);
    if (!object_.contains(key)) return say(std::string("\"") + key + "\" is missing (" + r.said() + ")"), nullptr;
    const json& v = object_.at(key);
    if (!r.holds(v)) return say(std::string("\"") + key + "\" must be " + r.said() + ", not " + spelled(v)), nullptr;
    return &v;
}

void json_reader::nothing_else() {
    for (const auto& [key, value] : object_.items())
        if (std::find(known_.begin(), known_.end(), key) == known_.end()) say("\"" + key + "\" is not " + unknown_);
}

void json_reader::say(const std::string& what) { problems_.push_back(where_ + what); }

}  // namespace engine
