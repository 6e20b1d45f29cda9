/*
 * Adds each graded bet's net to its week in a map, then walks the weeks in order to fill gaps and
 * carry the running sums.
 */
#include "picks/bankroll.h"

#include <map>

namespace lm {

std::vector<BankrollWeek> BankrollByWeek(const std::vector<BetRow>& rows) {
  std::map<int, BankrollWeek> byWeek;
  for (const BetRow& r : rows) {
    if (!r.graded) continue;
    BankrollWeek& w = byWeek[r.bet.week];
    w.week = r.bet.week;
    (r.bet.betType == BetType::kTeam ? w.sides : w.totals) += r.net;
  }
  std::vector<BankrollWeek> out;
  // An empty map has no first or last element, so the loop's bounds must not be read from it.
  if (byWeek.empty()) return out;
  double sides = 0, totals = 0;
  for (int week = byWeek.begin()->first; week <= byWeek.rbegin()->first; ++week) {
    BankrollWeek w;
    if (const auto it = byWeek.find(week); it != byWeek.end()) w = it->second;
    w.week = week;
    sides += w.sides;
    totals += w.totals;
    w.cumulativeSides = sides;
    w.cumulativeTotals = totals;
    out.push_back(w);
  }
  return out;
}

}  // namespace lm
