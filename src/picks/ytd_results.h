// The year-to-date betting results: money won, lost and paid in vigorish on
// the user's graded bets up to the current week, by kind of bet and in
// total, in single precision.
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
  // As a bettor counts it: the graded bets' record, the amount risked on
  // them (the stake and its vig: amount x (1 + vig / 1000), pushes too) and
  // the weeks they are of (0 when none).
  int wins = 0, losses = 0, pushes = 0;
  double risked = 0;
  int firstWeek = 0, lastWeek = 0;
};

// The kind of a bet type (team, under, over), or -1 for any other.
int KindOfBet(BetType betType);

// Adds every won and lost bet of weeks up to currentWeek: a won bet's
// amount to won, a lost bet's amount to lost and amount x vig / 1000 to vig.
// Pushes, ungraded and deleted bets add nothing.
YearToDate AccumulateYearToDate(const std::vector<BetRecord>& bets, int currentWeek);

// The net as a share of the amount risked, in percent (0 with nothing risked).
double ReturnOnRisk(double net, double risked);

}  // namespace lm
