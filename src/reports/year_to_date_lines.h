// The year-to-date betting results as the report's lines.
#pragma once

#include <string>
#include <vector>

#include "picks/ytd_results.h"

namespace lm {

// The line under the money: "Return On Risk -9.1% Of $231.00   W-L-P 1-1-0
// Weeks 4-5", or that no bet is graded yet; at most 54 characters.
std::string ReturnOnRiskLine(const YearToDate& ytd);

// ReportLines 1..10 of the results (index 0 unused and empty), 54 characters
// a row from line 3 on: the money by kind, the totals and the return on
// risk; printing puts 12 blanks before lines 3..10.
std::vector<std::string> YearToDateLines(const YearToDate& ytd, bool printing);

}  // namespace lm
