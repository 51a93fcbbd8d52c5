#pragma once
// The report folder: careers/career_N.csv, summary.csv, summary.md and the charts in charts/.
#include <string>
#include <vector>

#include "career_result.h"
#include "options.h"

// False with `error` set when the folder cannot be written.
bool write_report(const std::string& dir, const BalanceOptions& o, const std::vector<CareerResult>& careers,
                  std::string& error);
// The targets table and the headline numbers, as summary.md starts.
std::string summary_text(const BalanceOptions& o, const std::vector<CareerResult>& careers);
// One career's flights as CSV, a header line first.
std::string career_csv(const CareerResult& r);
