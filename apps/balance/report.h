#pragma once
// The report folder: careers/career_N.csv, summary.csv, summary.md and the charts in charts/.
#include <string>
#include <vector>

#include "career_result.h"
#include "launch_table.h"
#include "options.h"

// False with `error` set when the folder cannot be written.
bool write_report(const std::string& dir, const BalanceOptions& o, const std::vector<CareerResult>& careers,
                  const std::vector<LaunchRow>& launch, std::string& error);
// A report folder holding only summary.md with the launch table; false with `error` set when
// it cannot be written.
bool write_launch_report(const std::string& dir, const BalanceOptions& o, const std::vector<LaunchRow>& launch,
                         std::string& error);
// The targets table (the careers' and the launch table's) and the headline numbers, as
// summary.md starts.
std::string summary_text(const BalanceOptions& o, const std::vector<CareerResult>& careers,
                         const std::vector<LaunchRow>& launch);
// The launch table's targets and the table: summary.md of a run of the launch table alone.
std::string launch_summary_text(const BalanceOptions& o, const std::vector<LaunchRow>& launch);
// One career's flights as CSV, a header line first.
std::string career_csv(const CareerResult& r);
