#pragma once
// The report's charts, as file names and SVG texts.
#include <string>
#include <utility>
#include <vector>

#include "career_result.h"

std::vector<std::pair<std::string, std::string>> report_charts(const std::vector<CareerResult>& careers);
