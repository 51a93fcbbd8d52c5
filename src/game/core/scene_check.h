#pragma once
// A look over what the scene gave the controller, once at start-up: every missing template, short
// list and button or animation event bound to an operation that does not exist is one line.
#include <string>
#include <vector>

class ff;

std::vector<std::string> scene_problems(const ff& controller);
// Logs each problem as an error line.
void report_scene_problems(const ff& controller);
