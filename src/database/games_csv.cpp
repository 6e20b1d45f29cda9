// The games CSV: reading, the header's columns and the checks of a row.
#include "database/games_csv.h"

#include <algorithm>

#include "common/fault_text.h"
#include "common/half_points.h"
#include "common/iso_date.h"

namespace lm {

// Turns the rows of a parsed games CSV into checked GameRow records, stopping a row at its first
// fault. A header reader has to run first: it fills GamesHeader's at and present in the order of
// the GameColumn enum. ReadGameRow then lays a Fields over those vectors, so an index i means a
// logical field and at_[i] its place in the file. The Fields checks report through Fail, which
// puts line, column and found text into the caller's InputError, and the false result is passed
// straight up.
bool Fields::Fail(size_t i, const std::string& what) {
  return err_.Set(row_.line, static_cast<int>(at_[i]) + 1, t_.columns[at_[i]], what + ", found \"" + ShownText(Text(i)) + "\"");
}

bool Fields::Int(size_t i, int lo, int hi, int& out) {
  const std::string& s = Text(i);
  // The message is made only for a fault: this runs for every figure of every row.
  auto fail = [&] {
    return Fail(i, "expected a whole number from " + std::to_string(lo) + " to " + std::to_string(hi));
  };
  size_t k = 0;
  bool negative = false;
  // Steps over at most one sign, so "+7" reads as 7 and "--7" fails at the second dash.
  if (k < s.size() && (s[k] == '-' || s[k] == '+')) negative = s[k++] == '-';
  // Refuses empty text, a lone sign and more than six digits; v thus stays within 999999 and
  // cannot overflow before the range test. Leading zeros count as digits.
  if (k == s.size() || s.size() - k > 6) return fail();
  long v = 0;
  for (; k < s.size(); ++k) {
    if (s[k] < '0' || s[k] > '9') return fail();
    v = v * 10 + (s[k] - '0');
  }
  if (negative) v = -v;
  if (v < lo || v > hi) return fail();
  out = static_cast<int>(v);
  return true;
}

bool Fields::Stat(size_t i, int lo, int16_t& out) {
  // An empty figure and a played 0 both give 0, so ReadGameRow counts the given results from the
  // text instead.
  if (Text(i).empty()) {
    out = 0;
    return true;
  }
  int v = 0;
  if (!Int(i, lo, 999, v)) return false;
  // Fits int16_t because Int has capped the value at 999.
  out = static_cast<int16_t>(v);
  return true;
}

bool Fields::Line(size_t i, bool allowNegative, int16_t noLine, int16_t& tenths) {
  const std::string& s = Text(i);
  if (s.empty()) {
    tenths = noLine;
    return true;
  }
  const char* expected = allowNegative
                             ? "expected a spread in points, a whole or half point from -99.5 to 99.5, such as -3.5"
                             : "expected a line in points, a whole or half point from 0 to 99.5, such as 41.5";
  // The result is in tenths: "-3.5" gives -35.
  const std::optional<int> v = ParseHalfPoints(s, allowNegative);
  if (!v) return Fail(i, expected);
  tenths = static_cast<int16_t>(*v);
  return true;
}

bool Fields::Flag(size_t i) {
  if (Text(i) == "0" || Text(i) == "1") return true;
  return Fail(i, "expected 0 or 1");
}

bool Fields::Date(size_t i, int32_t& yymmdd) {
  const std::string& s = Text(i);
  const std::optional<CalendarDay> d = ParseIsoDate(s);
  if (!d) {
    // Only picks the message: 2023-02-30 has its dashes in place and is told to be a real date,
    // 2/30/2023 is told the format.
    const bool shaped = s.size() == 10 && s[4] == '-' && s[7] == '-';
    return Fail(i, shaped ? "expected a real date YYYY-MM-DD from 1995 to 2094" : "expected a date YYYY-MM-DD");
  }
  // The range spans exactly a hundred years, so the two-digit year kept below stands for one year
  // only.
  if (d->year < 1995 || d->year > 2094) return Fail(i, "expected a real date YYYY-MM-DD from 1995 to 2094");
  // 2003-09-07 gives 3 * 10000 + 900 + 7 = 30907; the leading zero of the year is lost.
  yymmdd = (d->year % 100) * 10000 + d->month * 100 + d->day;
  return true;
}

namespace {

// The columns of the games file: these must be there...
const std::vector<std::string> kGameColumns = {"season",
                                               "week",
                                               "date",
                                               "visitor",
                                               "home",
                                               "visitor_points",
                                               "visitor_rush_yards",
                                               "visitor_pass_yards",
                                               "visitor_turnovers",
                                               "home_points",
                                               "home_rush_yards",
                                               "home_pass_yards",
                                               "home_turnovers",
                                               "home_spread"};
// ... and these are checked when they are.
const std::vector<std::string> kOptionalGameColumns = {"visitor_name", "home_name", "total_line", "neutral_site"};

}  // namespace

bool ReadGamesHeader(const CsvTable& t, GamesHeader& header, InputError& err) {
  if (!FindColumns(t, kGameColumns, header.at, err)) return false;
  header.present.assign(kGameColumns.size(), true);
  // Appended after the 14 required columns, so these names must keep the enum's order from
  // kColVisitorName on.
  for (const std::string& name : kOptionalGameColumns) {
    const std::optional<size_t> c = OptionalColumn(t, name);
    header.present.push_back(c.has_value());
    // The 0 is a placeholder that is also a real column's index, so present must be asked before
    // at is trusted.
    header.at.push_back(c.value_or(0));
  }
  header.weekColumn = header.Column(kColWeek);
  return true;
}

bool ReadWeekFileHeader(const CsvTable& t, int thisSeason, GamesHeader& header, InputError& err) {
  // Serves only to report a missing required column; the positions are rebuilt below in full enum
  // order, which ReadGameRow indexes by.
  if (!FindColumns(t, {"week", "visitor", "home"}, header.at, err)) return false;
  header.at.clear();
  header.present.clear();
  for (const std::vector<std::string>* names : {&kGameColumns, &kOptionalGameColumns})
    for (const std::string& name : *names) {
      const std::optional<size_t> c = OptionalColumn(t, name);
      header.present.push_back(c.has_value());
      header.at.push_back(c.value_or(0));
    }
  header.weekColumn = header.Column(kColWeek);
  header.seasonIfAbsent = thisSeason;
  return true;
}

// Fills out as it goes, so after a false return it may be half filled. The season is settled first
// because the team and name lookups depend on it.
bool ReadGameRow(const CsvTable& t, const CsvTable::Row& row, const GamesHeader& header, const TeamNamesOf& names,
                 GameRow& out, InputError& err) {
  Fields f(t, row, header.at, err, &header.present);
  // Clears the counts and the -1 markers when a caller reuses one GameRow.
  out = GameRow{};
  out.line = row.line;
  GameRecord& g = out.game;
  int week = 0, visitor = 0, home = 0;
  // An absent column reads as empty, which Int would refuse, hence the test.
  if (header.present[kColSeason]) {
    if (!f.Int(kColSeason, 1995, 2094, out.season)) return false;
  } else {
    out.season = header.seasonIfAbsent;
  }
  if (!f.Int(kColWeek, 1, kMaxWeeks, week) || (header.present[kColDate] && !f.Date(kColDate, out.date)))
    return false;
  for (const auto& [col, team] : {std::pair{kColVisitor, &visitor}, std::pair{kColHome, &home}}) {
    if (!names.team) {
      if (!f.Int(col, 1, kMaxTeams, *team)) return false;
      continue;
    }
    *team = names.team(out.season, f.Text(col));
    if (*team == 0) return f.Fail(col, names.expected ? names.expected(out.season) : "expected a team");
  }
  // Compares resolved numbers, so a code and a number for the same team are caught too.
  if (visitor == home) return f.Fail(kColHome, "expected a home team other than the visitor");
  g.week = static_cast<int16_t>(week);
  g.visitor = static_cast<int16_t>(visitor);
  g.home = static_cast<int16_t>(home);
  if (!f.Stat(kColVisitorPoints, 0, g.visitorPoints) || !f.Stat(kColVisitorRush, -99, g.visitorRushYards) ||
      !f.Stat(kColVisitorPass, -99, g.visitorPassYards) || !f.Stat(kColVisitorTurnovers, -99, g.visitorTurnovers) ||
      !f.Stat(kColHomePoints, 0, g.homePoints) || !f.Stat(kColHomeRush, -99, g.homeRushYards) ||
      !f.Stat(kColHomePass, -99, g.homePassYards) || !f.Stat(kColHomeTurnovers, -99, g.homeTurnovers) ||
      !f.Line(kColHomeSpread, true, kNoLineSpread, g.homeSpread))
    return false;
  // Taken from the text, not from the stored value.
  out.spreadGiven = !f.Text(kColHomeSpread).empty();
  for (size_t i = 0; i < kResultColumns; ++i) {
    const bool given = !f.Text(kFirstResultColumn + i).empty();
    if (given) ++out.resultsGiven;
    // With only the two points fields filled, resultsGiven ends at 2, firstGivenResult at 0 and
    // firstEmptyResult at 1.
    int& first = given ? out.firstGivenResult : out.firstEmptyResult;
    if (first < 0) first = static_cast<int>(i);
  }
  const int teamOf[2] = {visitor, home};
  for (size_t side = 0; side < 2; ++side) {
    // Relies on kColHomeName directly following kColVisitorName.
    const size_t col = kColVisitorName + side;
    if (!header.present[col]) continue;
    // names.name must be set whenever a name column is present; calling an empty std::function
    // throws.
    const std::string want = names.name(out.season, teamOf[side]);
    if (f.Text(col) != want)
      return f.Fail(col, "expected \"" + want + "\", the name of team " + std::to_string(teamOf[side]) + " in " +
                             names.source + " for " + std::to_string(out.season));
  }
  if (header.present[kColTotalLine] && !f.Line(kColTotalLine, false, 0, out.totalLine)) return false;
  // The flag is checked but not stored; unlike the lines, an empty field here is a fault.
  if (header.present[kColNeutralSite] && !f.Flag(kColNeutralSite)) return false;
  return true;
}

}  // namespace lm
