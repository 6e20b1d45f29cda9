// The lines of the year-to-date betting results.
#include "reports/year_to_date_lines.h"

#include <cstdio>

#include "common/format_number.h"
#include "common/numbers.h"
#include "common/text.h"

namespace lm {
namespace {

// In the order of ytd.kinds, which is indexed alongside, and padded to five characters so that the
// money columns line up.
const char* const kLabels[3] = {"Team ", "Under", "Over "};

std::string Money(float v, const char* picture) { return FormatNumber(NumberText(v), picture); }

}  // namespace

std::string ReturnOnRiskLine(const YearToDate& ytd) {
  // A record of pushes alone still counts as graded.
  if (ytd.wins + ytd.losses + ytd.pushes == 0) return "No Graded Bets Yet";
  // The picture pads on the left; trimmed, the amount follows "Of " directly.
  const std::string risked = TrimmedLeft(FormatNumber(NumberText(static_cast<float>(ytd.risked)), "$$######,.##"));
  char buf[96];
  std::snprintf(buf, sizeof buf, "Return %+.1f%% Of %s  %d-%d-%d", ReturnOnRisk(ytd.total.Net(), ytd.risked),
                risked.c_str(), ytd.wins, ytd.losses, ytd.pushes);
  std::string line = buf;
  // Equal first and last weeks give "Week 4", otherwise "Weeks 4-5".
  line += ytd.firstWeek == ytd.lastWeek ? "  Week " + std::to_string(ytd.firstWeek)
                                        : "  Weeks " + std::to_string(ytd.firstWeek) + "-" + std::to_string(ytd.lastWeek);
  return line.size() > 54 ? line.substr(0, 54) : line;
}

std::vector<std::string> YearToDateLines(const YearToDate& ytd, bool printing) {
  // Eleven entries, so that an index is the line's own number.
  std::vector<std::string> lines(11);
  lines[1] = std::string(31, ' ') + "Linemaker";
  lines[2] = std::string(26, ' ') + "Year To Date Betting Results";
  lines[3] = "            Won        Lost         Vig        Total";
  lines[4] = "            ---        ----         ---        -----";
  for (size_t k = 0; k < 3; ++k) {
    const MoneyRow& row = ytd.kinds[k];
    // By the pictures a row is 5 + 3 x (2 + 10) + 13 = 54 characters; the two blanks stand where
    // the totals' pictures have "$$".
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
