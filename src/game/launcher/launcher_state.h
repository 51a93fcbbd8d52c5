#pragma once
// The launcher's part of the runner's state object: its aim and the pouch.
#include <nlohmann/json.hpp>

class game;

// `launcher`: null when the play field has no launcher.
nlohmann::ordered_json describe_launcher(const game* field);
