// The record columns of the backtest tables.
#include "reports/record_columns.h"

#include "common/text.h"
#include "reports/backtest_table.h"
#include "reports/win_rate_text.h"

namespace lm {

std::string WinLossPush(const PlayTally& t) {
  return std::to_string(t.wins) + "-" + std::to_string(t.losses) + "-" + std::to_string(t.pushes);
}

// The blank before each cell makes the width the sum of the three columns plus 3: widths of 14, 17
// and 12 give 46. RecordHeading and RecordRule are built the same way, so the three must change
// together.
std::string RecordCells(const PlayTally& t, const RecordColumns& c) {
  return " " + RightAligned(WinLossPush(t), c.record) + " " + RightAligned(WinRateText(t.wins, t.losses), c.rate) +
         " " + RightAligned(UnitsText(t.milliUnits), c.units);
}

std::string RecordHeading(const RecordColumns& c) {
  return " " + RightAligned("W-L-P", c.record) + " " + RightAligned("Win rate (95% CI)", c.rate) + " " +
         RightAligned("Units", c.units);
}

std::string RecordRule(const RecordColumns& c) {
  return " " + std::string(c.record, '-') + " " + std::string(c.rate, '-') + " " + std::string(c.units, '-');
}

std::string NaiveRulesTable(const std::array<PlayTally, kNaiveRules>& naive, const RecordColumns& c) {
  std::string t = std::string("Rule            ") + RecordHeading(c) + "\n";
  t += std::string(16, '-') + RecordRule(c) + "\n";
  // The rule's number serves both as the enum value for the name and as the index into naive, so
  // the array must follow the enum's order.
  for (int rule = 0; rule < kNaiveRules; ++rule) {
    std::string name = NaiveRuleName(static_cast<NaiveRule>(rule));
    // resize pads a short name and cuts a long one, so the record cells start at column 16 in each
    // row.
    name.resize(16, ' ');
    t += name + RecordCells(naive[static_cast<size_t>(rule)], c) + "\n";
  }
  return t;
}

}  // namespace lm
