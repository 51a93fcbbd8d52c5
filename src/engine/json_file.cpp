/*
 * Parses JSON straight from a file stream, turning the failures it catches into an empty result
 * and a reason.
 */
#include "engine/json_file.h"

#include <fstream>

namespace engine {

std::optional<nlohmann::json> read_json_file(const std::string& path, std::string& problem, const std::string& what) {
    std::ifstream in(path);
    if (!in) {
        problem = path + ": cannot open " + what;
        return std::nullopt;
    }
    try {
        // Success leaves `problem` untouched, so test the returned optional, not the text.
        return nlohmann::json::parse(in);
    } catch (const nlohmann::json::parse_error& e) {
        problem = path + ": not valid JSON (" + e.what() + ")";
        return std::nullopt;
    } catch (const std::ios_base::failure& e) {  // a folder opens, then fails its first read
        problem = path + ": cannot read " + what + " (" + e.what() + ")";
        return std::nullopt;
    }
}

}  // namespace engine
