#pragma once
#include <nlohmann/json.hpp>

class ff;

// "watch": the friend's flight watched or raced ({code_chars, metres, frame, beaten}), or null.
nlohmann::ordered_json describe_watch(const ff& c);
