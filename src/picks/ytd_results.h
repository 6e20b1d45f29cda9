// The year-to-date betting results: money won, lost and paid in vigorish on
// the user's graded bets up to the current week, by kind of bet and in
// total, in single precision; and the nine lines of the report.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "records/season_files.h"

namespace lm {

// The kinds in report order: team bets, under bets, over bets.
enum YearToDateKind : int { kTeamBets = 0, kUnderBets = 1, kOverBets = 2 };

struct MoneyRow {
  float won = 0;
  float lost = 0;
  float vig = 0;
  float Net() const { return won - lost - vig; }
};

struct YearToDate {
  std::array<MoneyRow, 3> kinds{};  // team, under, over
  MoneyRow total;                   // the three kinds added in that order
};

// The kind of a bet type (-1 team, 1 under, 2 over), or -1 for any other.
int KindOfBet(int betType);

// Adds every won and lost bet of weeks up to currentWeek: a won bet's
// amount to won, a lost bet's amount to lost and amount x vig / 1000 to vig.
// Pushes, ungraded and deleted bets add nothing.
YearToDate AccumulateYearToDate(const std::vector<BetRecord>& bets, int currentWeek);

// ReportLines 1..9 of the results (index 0 unused and empty), 54 characters
// a row from line 3 on; printing puts 12 blanks before lines 3..9.
std::vector<std::string> YearToDateLines(const YearToDate& ytd, bool printing);

}  // namespace lm
