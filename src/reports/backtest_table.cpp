// The backtest's report table.
#include "reports/backtest_table.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "common/text.h"
#include "picks/play_edges.h"
#include "reports/record_columns.h"
#include "reports/win_rate_text.h"

namespace lm {
namespace {

// The format must take exactly one double. Text longer than 63 characters would be cut to fit the
// buffer, not overrun it.
std::string Printf(const char* format, double v) {
  char buf[64];
  std::snprintf(buf, sizeof buf, format, v);
  return buf;
}

// One week is named alone; a range is first to last, as in "weeks 4-17".
std::string WeeksText(int first, int last) {
  return first == last ? "week " + std::to_string(first)
                       : "weeks " + std::to_string(first) + "-" + std::to_string(last);
}

// "53.2% (46.3-60.0)", "100.0% (34.2-100.0)"
constexpr RecordColumns kColumns{11, 19, 8};

// Headings, rules and cells take their widths from the same kColumns, so a width changed there
// moves them all together.
std::string Record(const PlayTally& t) { return RecordCells(t, kColumns); }

// The two rows of a setting or week, side plays and totals plays: the
// record and the games without a play. Within 80 columns.
std::string Rows(const std::string& label, const PlayTally& side, const PlayTally& totals) {
  // The label stands on the side row only; five blanks hold its place on the totals row. " side  "
  // and " totals" are both seven characters, which keeps the two records under each other.
  return RightAligned(label, 5) + " side  " + Record(side) + " " + RightAligned(std::to_string(side.noPlay), 7) + "\n" +
         std::string(5, ' ') + " totals" + Record(totals) + " " + RightAligned(std::to_string(totals.noPlay), 7) + "\n";
}

// The naive rules on the same games.
std::string NaiveSection(const BacktestResult& result) {
  return "The same games played by naive rules:\n" + NaiveRulesTable(result.naive, kColumns);
}

// Each setting's graded plays by edge bucket.
std::string EdgeSection(const BacktestResult& result) {
  std::string t = "By edge (points between the model and the line):\n";
  t += "Games Plays   Edge" + RecordHeading(kColumns) + "\n";
  t += "----- ------ -----" + RecordRule(kColumns) + "\n";
  // Three nested loops: setting, kind of play, bucket. The setting's number is printed only on the
  // first bucket of the side plays, found by comparing addresses, and the kind only on the first
  // bucket of each kind; the other rows get blanks of the same width.
  for (const SettingSummary& s : result.settings)
    for (const auto& [kind, byEdge] : {std::pair{"side  ", &s.sideByEdge}, std::pair{"totals", &s.totalsByEdge}})
      for (int b = 0; b < kEdgeBuckets; ++b)
        t += RightAligned(b == 0 && byEdge == &s.sideByEdge ? std::to_string(s.gamesUsed) : "", 5) + " " +
             (b == 0 ? std::string(kind) : std::string(6, ' ')) + " " + RightAligned(EdgeBucketLabel(b), 5) +
             Record((*byEdge)[static_cast<size_t>(b)]) + "\n";
  return t;
}

std::string LastYearText(LastYearMode mode) {
  switch (mode) {
    case LastYearMode::kAuto: return "last year's stats in weeks 1-5 (auto)";
    case LastYearMode::kOn: return "last year's stats on";
    // Leaves the switch for the return below it.
    case LastYearMode::kOff: break;
  }
  return "last year's stats off from week 4";  // the program keeps them on in weeks 1..3
}

}  // namespace

std::string UnitsText(int64_t milliUnits) {
  // Rounds the magnitude, so halves go away from zero on both sides: 5495 gives 550 and "+5.50",
  // -12096 gives 1210 and "-12.10".
  const int64_t hundredths = (std::llabs(milliUnits) + 5) / 10;
  char buf[48];
  // The sign is chosen after the rounding. -4 milli-units round to 0 hundredths and print as
  // "0.00", not "-0.00".
  std::snprintf(buf, sizeof buf, "%s%lld.%02lld",
                hundredths == 0  ? ""
                : milliUnits < 0 ? "-"
                                 : "+",
                static_cast<long long>(hundredths / 100), static_cast<long long>(hundredths % 100));
  return buf;
}

std::string BacktestTable(const BacktestSeason& season, const BacktestOptions& o, const BacktestResult& result) {
  std::string t;
  // result.games has one row per game and setting, so 600 rows over 3 settings are 200 games.
  // Without settings the division is skipped.
  const int gamesPerSetting =
      result.settings.empty() ? 0 : static_cast<int>(result.games.size() / result.settings.size());
  t += "Backtest of the " + std::to_string(season.thisYear) + " season (last season " +
       std::to_string(season.lastYear) + "), " + WeeksText(o.firstWeek, o.lastWeek) + ": " +
       std::to_string(gamesPerSetting) + " games\n";

  // Gathers the settings part of the header, two lines of text, before it is added to the report.
  std::string settings = "Games used ";
  settings += o.firstGamesUsed == o.lastGamesUsed
                  ? std::to_string(o.firstGamesUsed)
                  : std::to_string(o.firstGamesUsed) + "-" + std::to_string(o.lastGamesUsed);
  settings += ", " + LastYearText(o.lastYear) + "\nVig " + Printf("%.1f", o.vig / 10.0) + " %";
  // Teams are numbered from 1, so this is one past the last team's entry; entry 0 is not looked
  // at.
  const auto* const teamsEnd = season.homeField.begin() + 1 + season.shape.teams;
  // Compares entries 2 and up with entry 1, so the shape must have at least one team. With exactly
  // one the range is empty and the answer is true.
  const bool sameHomeField =
      std::all_of(season.homeField.begin() + 2, teamsEnd, [&](int16_t v) { return v == season.homeField[1]; });
  settings += sameHomeField ? ", home field " + std::to_string(season.homeField[1]) : ", home field by team";
  // The decimal is written only when there is one: 25 gives "2.5", 30 gives "3". At 0 no minimum
  // is mentioned.
  if (o.minEdgeTenths > 0)
    settings += ", plays with an edge of " + std::to_string(o.minEdgeTenths / 10) +
                (o.minEdgeTenths % 10 != 0 ? "." + std::to_string(o.minEdgeTenths % 10) : std::string()) + " or more";
  t += settings + "\n";
  // These counts are read from the first setting and printed once for the whole report; games
  // without ratings are listed for each setting further down.
  if (!result.settings.empty()) {
    const SettingSummary& first = result.settings.front();
    t += "Not graded: " + std::to_string(first.side.noLine) + " without a spread, " +
         std::to_string(first.totals.noLine) + " without a totals line, " + std::to_string(first.side.noResult) +
         " without a result\n";
  }
  t += "\n";
  t += "Games Plays " + RecordHeading(kColumns) + " No play\n";
  t += "----- ------" + RecordRule(kColumns) + " " + std::string(7, '-') + "\n";
  for (const SettingSummary& s : result.settings) {
    t += Rows(std::to_string(s.gamesUsed), s.side, s.totals);
    if (o.byWeek) {
      // Entry i belongs to week firstWeek + i. Both lists are read with the same index, so
      // totalsByWeek must be at least as long as sideByWeek.
      for (size_t i = 0; i < s.sideByWeek.size(); ++i)
        t += Rows("wk" + RightAligned(std::to_string(o.firstWeek + static_cast<int>(i)), 2), s.sideByWeek[i],
                  s.totalsByWeek[i]);
      // A blank line parts the settings; the last one gets none here, as the blank line after the
      // loop follows it.
      if (&s != &result.settings.back()) t += "\n";
    }
  }
  t += "\n";
  for (const SettingSummary& s : result.settings)
    if (s.side.unrated > 0)
      t += "Games used " + std::to_string(s.gamesUsed) + ": " + std::to_string(s.side.unrated) +
           " games without ratings (a team had no earlier game to rate from)\n";
  t += "Win rates leave pushes out; the interval is the 95 % Wilson score interval.\n";
  t += "\n" + NaiveSection(result);
  if (o.byEdge) t += "\n" + EdgeSection(result);
  // The vig is in tenths of a percent, which equals milli-units on a stake of one unit: 100 makes
  // 1100, "+1.10". substr(1) drops that plus, since the text before it already has the minus.
  t += "\nA win counts +1 unit, a loss -" + UnitsText(1000 + o.vig).substr(1) + ", a push 0. Break-even at " +
       Printf("%.1f", o.vig / 10.0) + " % vig: " + Printf("%.1f", BreakEvenPercent(o.vig)) + " %\n";
  return t;
}

}  // namespace lm
