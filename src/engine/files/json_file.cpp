#include "engine/files/json_file.h"

#include <cmath>
#include <fstream>
#include <limits>
#include <vector>

namespace engine {
namespace {

using json = nlohmann::json;

// A double from here on (in size) turns into infinity as a float; below it, it rounds to a float.
constexpr double kPastFloat = static_cast<double>(std::numeric_limits<float>::max()) + 0x1p103;

// Where the parser is, followed from its events: the members and list places down to the value
// it reads, and the first number that does not fit a float.
class reading_place {
public:
    bool on(int, json::parse_event_t event, json& parsed) {
        using e = json::parse_event_t;
        switch (event) {
            case e::object_start: levels_.push_back({}); break;
            case e::array_start: levels_.push_back({.list = true, .index = 0, .key = {}}); break;
            case e::key: levels_.back().key = parsed.get<std::string>(); break;
            case e::object_end:
            case e::array_end:
                levels_.pop_back();
                passed_value();
                break;
            case e::value:
                if (too_large_.empty() && parsed.is_number_float() && !(std::fabs(parsed.get<double>()) < kPastFloat))
                    too_large_ = too_large(parsed.dump());
                passed_value();
                break;
        }
        return true;
    }
    std::string too_large(const std::string& number) const {
        std::string where;
        for (const level& l : levels_) where += "/" + (l.list ? std::to_string(l.index) : l.key);
        return "the number " + number + " at " + (where.empty() ? "the top" : where) + " is too large";
    }
    const std::string& first_too_large() const { return too_large_; }

private:
    struct level {
        bool list = false;
        std::size_t index = 0;  // of the value being read, in a list
        std::string key;        // of the member being read, in an object
    };
    void passed_value() {
        if (!levels_.empty() && levels_.back().list) ++levels_.back().index;
    }
    std::vector<level> levels_;
    std::string too_large_;
};

// The token of the library's "number overflow parsing '1e400'".
std::string quoted_token(const std::string& message) {
    const auto open = message.find('\''), close = message.rfind('\'');
    return open < close ? message.substr(open + 1, close - open - 1) : "";
}

template <class Input>
std::optional<json> parse_checked(Input&& in, std::string& problem) {
    reading_place place;
    try {
        json doc = json::parse(std::forward<Input>(in), [&](int depth, json::parse_event_t event, json& parsed) {
            return place.on(depth, event, parsed);
        });
        if (place.first_too_large().empty()) return doc;
        problem = place.first_too_large();
    } catch (const json::parse_error& e) {
        problem = std::string("not valid JSON (") + e.what() + ")";
    } catch (const json::out_of_range& e) {  // past a double's range, met in the middle of parsing
        problem = place.first_too_large().empty() ? place.too_large(quoted_token(e.what())) : place.first_too_large();
    }
    return std::nullopt;
}

}  // namespace

std::optional<json> parse_json(std::string_view text, std::string& problem) { return parse_checked(text, problem); }
std::optional<json> parse_json(std::istream& in, std::string& problem) { return parse_checked(in, problem); }

std::optional<json> read_json_file(const std::string& path, std::string& problem, const std::string& what) {
    std::ifstream in(path);
    if (!in) {
        problem = path + ": cannot open " + what;
        return std::nullopt;
    }
    try {
        if (auto doc = parse_json(in, problem)) return doc;
        problem = path + ": " + problem;
    } catch (const std::ios_base::failure& e) {  // a folder opens, then fails its first read
        problem = path + ": cannot read " + what + " (" + e.what() + ")";
    }
    return std::nullopt;
}

}  // namespace engine
