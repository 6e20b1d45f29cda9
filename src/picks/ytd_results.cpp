// The year-to-date betting results.
#include "picks/ytd_results.h"

namespace lm {

int KindOfBet(int betType) {
  switch (betType) {
    case -1: return kTeamBets;
    case 1: return kUnderBets;
    case 2: return kOverBets;
    default: return -1;
  }
}

YearToDate AccumulateYearToDate(const std::vector<BetRecord>& bets, int currentWeek) {
  YearToDate ytd;
  for (const BetRecord& b : bets) {
    if (b.result == 0 || b.week > currentWeek) continue;
    const int kind = KindOfBet(b.betType);
    if (kind < 0) continue;  // deleted (or not a bet at all)
    MoneyRow& row = ytd.kinds[static_cast<size_t>(kind)];
    const float amount = static_cast<float>(b.amount);
    if (b.result == -1 || b.result == 1 || b.result == 2) {
      ++(b.result == -1 ? ytd.wins : b.result == 1 ? ytd.losses : ytd.pushes);
      ytd.risked += b.amount * (1.0 + b.vig / 1000.0);
      if (ytd.firstWeek == 0 || b.week < ytd.firstWeek) ytd.firstWeek = b.week;
      if (b.week > ytd.lastWeek) ytd.lastWeek = b.week;
    }
    if (b.result == -1) {
      row.won += amount;
    } else if (b.result == 1) {
      row.lost += amount;
      row.vig += amount * static_cast<float>(b.vig) / 1000.0f;
    }
  }
  for (const MoneyRow& row : ytd.kinds) {
    ytd.total.won += row.won;
    ytd.total.lost += row.lost;
    ytd.total.vig += row.vig;
  }
  return ytd;
}

double ReturnOnRisk(double net, double risked) { return risked > 0 ? 100.0 * net / risked : 0.0; }

}  // namespace lm
