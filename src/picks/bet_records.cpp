/*
 * Builds bet records from a game's teams, line and stake, and picks stored bets out by week or by
 * game. Lines are kept in tenths, and a deleted bet stays in the list but is passed over.
 */
#include "picks/bet_records.h"

#include "common/numbers.h"

namespace lm {

int32_t WeekBetTotal(const std::vector<BetRecord>& bets, int week) {
  int32_t total = 0;
  for (const BetRecord& b : bets)
    if (b.week == week && b.betType != BetType::kDeleted) total += b.amount;
  return total;
}

BetRecord TeamBet(int week, int home, int visitor, bool homeSide, double homeSpread, int amount, int vig) {
  BetRecord b;
  b.week = static_cast<int16_t>(week);
  b.betType = BetType::kTeam;
  b.team1 = static_cast<int16_t>(homeSide ? home : visitor);
  b.team2 = static_cast<int16_t>(homeSide ? visitor : home);
  b.team1Home = homeSide ? Team1Home::kHome : Team1Home::kVisitor;
  // The spread given is the home side's, so a bet on the visitor takes its negation: a home spread
  // of -3.5 is stored as -35 for the home team and as 35 for the visitor.
  b.line = RoundHalfEven16(homeSide ? homeSpread * 10 : -homeSpread * 10);
  b.amount = static_cast<int16_t>(amount);
  b.vig = static_cast<int16_t>(vig);
  return b;
}

BetRecord TotalsBet(int week, BetType betType, int home, int visitor, double totalsLine, int amount, int vig) {
  BetRecord b;
  b.week = static_cast<int16_t>(week);
  b.betType = betType;
  b.team1 = static_cast<int16_t>(home);
  b.team2 = static_cast<int16_t>(visitor);
  b.team1Home = Team1Home::kTotals;
  b.line = RoundHalfEven16(totalsLine * 10);
  b.amount = static_cast<int16_t>(amount);
  b.vig = static_cast<int16_t>(vig);
  return b;
}

std::vector<BetRecord> GameBets(const std::vector<BetRecord>& bets, int week, int home, int visitor) {
  std::vector<BetRecord> out;
  for (const BetRecord& b : bets) {
    if (b.week != week || b.betType == BetType::kDeleted) continue;
    // A team bet on the visitor holds the visitor as team1, so both orders of the pair must match.
    if ((b.team1 == home && b.team2 == visitor) || (b.team1 == visitor && b.team2 == home)) out.push_back(b);
  }
  return out;
}

}  // namespace lm
