#pragma once
// Data files in JSON: reading one whole, and taking the members a file may leave out.
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

namespace engine {

// The document in the file at `path`, or nothing, with `problem` saying why in a line that
// names the file: "PATH: cannot open WHAT", "PATH: cannot read WHAT (why)" or "PATH: not valid
// JSON (the parser's message)".
std::optional<nlohmann::json> read_json_file(const std::string& path, std::string& problem,
                                             const std::string& what = "the file");

// Sets `out` to the member `key` of `doc` where there is one and leaves it as it was otherwise;
// a member of the wrong type throws the library's type_error.
template <class Json, class T>
void read(const Json& doc, const char* key, T& out) {
    if (doc.contains(key)) out = doc.at(key).template get<T>();
}

}  // namespace engine
