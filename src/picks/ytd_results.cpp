// The year-to-date betting results.
#include "picks/ytd_results.h"

namespace lm {

int KindOfBet(BetType betType) {
  switch (betType) {
    case BetType::kTeam: return kTeamBets;
    case BetType::kUnder: return kUnderBets;
    case BetType::kOver: return kOverBets;
    case BetType::kDeleted: break;
  }
  return -1;  // deleted, or a damaged record's code
}

YearToDate AccumulateYearToDate(const std::vector<BetRecord>& bets, int currentWeek) {
  YearToDate ytd;
  for (const BetRecord& b : bets) {
    if (b.result == BetResult::kNotGraded || b.week > currentWeek) continue;
    const int kind = KindOfBet(b.betType);
    // This has to come before the indexing below, where -1 cast to size_t would lie far outside
    // the array.
    if (kind < 0) continue;  // deleted (or not a bet at all)
    MoneyRow& row = ytd.kinds[static_cast<size_t>(kind)];
    const float amount = static_cast<float>(b.amount);
    if (IsGraded(b.result)) {
      ++(b.result == BetResult::kWon ? ytd.wins : b.result == BetResult::kLost ? ytd.losses : ytd.pushes);
      // A stake of 100 at vig 100 risks 110, whatever the outcome.
      ytd.risked += b.amount * (1.0 + b.vig / 1000.0);
      // Zero means no week yet; without that test the minimum would stay 0.
      if (ytd.firstWeek == 0 || b.week < ytd.firstWeek) ytd.firstWeek = b.week;
      if (b.week > ytd.lastWeek) ytd.lastWeek = b.week;
    }
    if (b.result == BetResult::kWon) {
      row.won += amount;
    } else if (b.result == BetResult::kLost) {
      row.lost += amount;
      // Only losers pay vig: losing 100 at vig 100 adds 100 to lost and 10 here, a net of -110.
      row.vig += amount * static_cast<float>(b.vig) / 1000.0f;
    }
  }
  // Single-precision sums depend on their order, so the total adds the finished rows, not the bets
  // again.
  for (const MoneyRow& row : ytd.kinds) {
    ytd.total.won += row.won;
    ytd.total.lost += row.lost;
    ytd.total.vig += row.vig;
  }
  return ytd;
}

double ReturnOnRisk(double net, double risked) { return risked > 0 ? 100.0 * net / risked : 0.0; }

}  // namespace lm
