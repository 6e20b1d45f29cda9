// The year-to-date betting results.
#include "picks/ytd_results.h"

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
    // Result 0 means not yet graded. Any other result but -1 (won) and 1 (lost) passes this test
    // and then adds nothing below.
    if (b.result == 0 || b.week > currentWeek) continue;
    const int kind = KindOfBet(b.betType);
    // Must come before the cast to size_t, which would turn -1 into a huge index.
    if (kind < 0) continue;  // deleted (or not a bet at all)
    MoneyRow& row = ytd.kinds[static_cast<size_t>(kind)];
    const float amount = static_cast<float>(b.amount);
    if (b.result == -1) {
      row.won += amount;
    } else if (b.result == 1) {
      row.lost += amount;
      // The vigorish is in thousandths of the amount and charged on lost bets alone: 50 lost at
      // vig 100 adds 50 to lost and 5 to vig.
      row.vig += amount * static_cast<float>(b.vig) / 1000.0f;
    }
  }
  // Totals add the finished rows, not the bets again; in single precision another order of adding
  // could round differently.
  for (const MoneyRow& row : ytd.kinds) {
    ytd.total.won += row.won;
    ytd.total.lost += row.lost;
    ytd.total.vig += row.vig;
  }
  return ytd;
}

std::vector<std::string> YearToDateLines(const YearToDate& ytd, bool printing) {
  std::vector<std::string> lines(10);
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
  // The dollar pictures are two characters wider than those of the rows above, taking the place of
  // the two blanks between columns. Both layouts make 54 characters: 5 + 3 x 12 + 13.
  lines[9] = "Total" + Money(t.won, "$$######,.##") + Money(t.lost, "$$######,.##") + Money(t.vig, "$$######,.##") +
             Money(t.Net(), "+$$######,.##");
  if (printing)
    for (size_t m = 3; m <= 9; ++m) lines[m] = std::string(12, ' ') + lines[m];
  return lines;
}

}  // namespace lm
