// The year-to-date betting results.
#include "picks/ytd_results.h"

#include <cstdio>

#include "common/format_number.h"
#include "common/numbers.h"

namespace lm {
namespace {

const char* const kLabels[3] = {"Team ", "Under", "Over "};

std::string Money(float v, const char* picture) { return FormatNumber(NumberText(v), picture); }

}  // namespace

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

std::string ReturnOnRiskLine(const YearToDate& ytd) {
  if (ytd.wins + ytd.losses + ytd.pushes == 0) return "No Graded Bets Yet";
  std::string risked = FormatNumber(NumberText(static_cast<float>(ytd.risked)), "$$######,.##");
  risked.erase(0, risked.find_first_not_of(' '));
  char buf[96];
  std::snprintf(buf, sizeof buf, "Return %+.1f%% Of %s  %d-%d-%d", ReturnOnRisk(ytd.total.Net(), ytd.risked),
                risked.c_str(), ytd.wins, ytd.losses, ytd.pushes);
  std::string line = buf;
  line += ytd.firstWeek == ytd.lastWeek ? "  Week " + std::to_string(ytd.firstWeek)
                                        : "  Weeks " + std::to_string(ytd.firstWeek) + "-" + std::to_string(ytd.lastWeek);
  return line.size() > 54 ? line.substr(0, 54) : line;
}

std::vector<std::string> YearToDateLines(const YearToDate& ytd, bool printing) {
  std::vector<std::string> lines(11);
  lines[1] = std::string(31, ' ') + "Linemaker";
  lines[2] = std::string(26, ' ') + "Year To Date Betting Results";
  lines[3] = "            Won        Lost         Vig        Total";
  lines[4] = "            ---        ----         ---        -----";
  for (size_t k = 0; k < 3; ++k) {
    const MoneyRow& row = ytd.kinds[k];
    lines[5 + k] = std::string(kLabels[k]) + "  " + Money(row.won, "######,.##") + "  " +
                   Money(row.lost, "######,.##") + "  " + Money(row.vig, "######,.##") +
                   Money(row.Net(), "+$$######,.##");
  }
  lines[8] = "       ----------  ----------  ----------   ----------";
  const MoneyRow& t = ytd.total;
  lines[9] = "Total" + Money(t.won, "$$######,.##") + Money(t.lost, "$$######,.##") + Money(t.vig, "$$######,.##") +
             Money(t.Net(), "+$$######,.##");
  lines[10] = ReturnOnRiskLine(ytd);
  if (printing)
    for (size_t m = 3; m <= 10; ++m) lines[m] = std::string(12, ' ') + lines[m];
  return lines;
}

}  // namespace lm
