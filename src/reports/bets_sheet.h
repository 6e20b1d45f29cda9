// The user's bets beside their games' closing lines as text: the sheet of
// the bets with their totals by week and for the year, and the CSV.
#pragma once

#include <span>
#include <string>
#include <vector>

#include "picks/closing_line_value.h"

namespace lm {

// The sheet: one line a bet in file order, then the totals by week and for
// the year (the return on the amount risked), and the year's record, weeks
// and return in a sentence. teamNames 1..30 as stored.
std::string BetsText(const std::vector<BetRow>& rows, std::span<const std::string> teamNames);

// The CSV: the header and one line a bet, lines ended by CR LF.
std::string BetsCsv(const std::vector<BetRow>& rows, std::span<const std::string> teamNames);

}  // namespace lm
