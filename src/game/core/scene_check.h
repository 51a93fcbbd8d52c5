#pragma once
// A look over what the scene gave the controller, once at start-up: every missing template, short
// list and button or animation event bound to an operation that does not exist is one line.
// Each subsystem checks its own part in its X_check.cpp; scene_problems() asks them all.
#include <string>
#include <vector>

class ff;

std::vector<std::string> scene_problems(const ff& controller);
// Logs each problem as an error line.
void report_scene_problems(const ff& controller);

// Adds the problem `what` to `out` unless `ok`.
void need(std::vector<std::string>& out, bool ok, const std::string& what);

// The subsystems' parts, each adding its problems to `out`.
void world_problems(const ff& controller, std::vector<std::string>& out);     // world/world_check.cpp
void launcher_problems(const ff& controller, std::vector<std::string>& out);  // launcher/launcher_check.cpp
void hero_problems(const ff& controller, std::vector<std::string>& out);      // hero/hero_check.cpp
void obstacle_problems(const ff& controller, std::vector<std::string>& out);  // obstacles/obstacle_check.cpp
void shop_problems(const ff& controller, std::vector<std::string>& out);      // shop/shop_check.cpp
void sound_problems(const ff& controller, std::vector<std::string>& out);     // sound/sound_check.cpp
void settings_problems(const ff& controller, std::vector<std::string>& out);  // settings/settings_check.cpp
