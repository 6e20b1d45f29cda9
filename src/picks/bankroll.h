// The season's bankroll from the user's graded bets: the net money by week,
// for the side bets and the totals bets apart and together, and its running
// sum.
#pragma once

#include <vector>

#include "picks/closing_line_value.h"

namespace lm {

struct BankrollWeek {
  int week = 0;
  double sides = 0, totals = 0;  // the week's net on team bets and on totals bets
  double cumulativeSides = 0, cumulativeTotals = 0;
  double Net() const { return sides + totals; }
  double Cumulative() const { return cumulativeSides + cumulativeTotals; }
};

// Every week from the first to the last with a graded bet, in order (a week
// between without one nets 0); none when no bet is graded.
std::vector<BankrollWeek> BankrollByWeek(const std::vector<BetRow>& rows);

}  // namespace lm
