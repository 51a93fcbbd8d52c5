#pragma once
// Data files in JSON: reading one whole.
#include <istream>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace engine {

// The document in `text`, or nothing, with `problem` saying why: "not valid JSON (the parser's
// message)", or "the number 4e+38 at /3/speed_prep is too large" for a number past a 32-bit
// float, the widest number the game keeps (alone, the library throws another exception past a
// double's range and lets a number past a float's become infinity). Every data file is read
// through here.
std::optional<nlohmann::json> parse_json(std::string_view text, std::string& problem);
std::optional<nlohmann::json> parse_json(std::istream& in, std::string& problem);

// The document in the file at `path`, or nothing, with `problem` saying why in a line that
// names the file: "PATH: cannot open WHAT", "PATH: cannot read WHAT (why)", "PATH: not valid
// JSON (the parser's message)" or "PATH: the number N at /where is too large".
std::optional<nlohmann::json> read_json_file(const std::string& path, std::string& problem,
                                             const std::string& what = "the file");

}  // namespace engine
