#pragma once
// The best flight's part of the state object: "ghost".
#include <nlohmann/json.hpp>

class ff;

nlohmann::ordered_json describe_ghost(const ff& c);
