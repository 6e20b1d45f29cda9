// The text of the weekly reports and their printed form.
#include "reports/report_lines.h"

#include "common/format_number.h"
#include "common/numbers.h"
#include "common/text.h"

namespace lm {
namespace {

// The width of a team name in the rows; the heading strings below are spaced by hand to fit it.
constexpr int kNameWidth = 13;
constexpr const char* kLineEnd = "\r\n";
constexpr char kFormFeed = 12;

const char* const kBetsHeading = "      Amount  Team Bet      Spread  Other Team    U/O  Spread  W/L/T";
const char* const kBetsUnderline = "      ------  ---- ---      ------  ----- ----    ---  ------  -----";
const char* const kPicksHeading = "                 Pick          Spread      Other Team     W/L/T";
const char* const kPicksUnderline = "                 ----          ------      ----- ----     -----";

// Characters from..from+count-1 (1-based) of text, as far as text reaches.
std::string Cut(const std::string& text, size_t from, size_t count) {
  // Without this test a from of 0 would wrap around in from - 1, and substr throws when it starts
  // past the end of the text.
  if (from < 1 || from > text.size()) return {};
  return text.substr(from - 1, count);
}

// A spread or totals line in tenths as "+###.#".
std::string LineText(int16_t tenths) { return FormatNumber(NumberText(static_cast<float>(tenths) / 10.0f), "+###.#"); }

}  // namespace

// Any kind other than bets or picks, the week card's included, gets the default name.
const char* ReportName(int kind) {
  switch (kind) {
    case kBetsReport: return "Bets";
    case kPicksReport: return "Picks";
    default: return "YTD Bets";
  }
}

const std::string& Report::Line(int n) const {
  // Static, because the function returns a reference: a local string would be gone when the caller
  // reads it.
  static const std::string kNone;
  return n >= 0 && n < static_cast<int>(lines.size()) ? lines[static_cast<size_t>(n)] : kNone;
}

int Report::BetRecordOf(int n) const {
  // 0 can stand for "no record" because record numbers start at 1.
  return n >= 0 && n < static_cast<int>(betRecord.size()) ? betRecord[static_cast<size_t>(n)] : 0;
}

void Report::BlankLine(int n) {
  if (n < 0 || n >= static_cast<int>(lines.size())) return;
  std::string& line = lines[static_cast<size_t>(n)];
  // Keeps the length and changes just the characters, so the line still covers the same columns.
  // The number of rows stays as it was too.
  line.assign(line.size(), ' ');
  if (n < static_cast<int>(betRecord.size())) betRecord[static_cast<size_t>(n)] = 0;
}

std::string WeekDateText(int32_t date) {
  // The cuts count on one character before the digits in NumberText's result: " 960907" has the
  // year at 2, the month at 4 and the day in the last two places, and becomes "09/07/96".
  const std::string s = NumberText(date);
  const std::string day = s.size() >= 2 ? s.substr(s.size() - 2) : s;
  return Cut(s, 4, 2) + "/" + day + "/" + Cut(s, 2, 2);
}

std::string ReportTeamName(std::span<const std::string> teamNames, int team) {
  // Index 0 of teamNames is never used as a team. A number ValidTeam turns to 0, or one past the
  // end of the list, gives an empty name, which the resize fills to 13 blanks so that the columns
  // hold.
  const int t = ValidTeam(team);
  std::string name = t != 0 && t < static_cast<int>(teamNames.size()) ? teamNames[static_cast<size_t>(t)] : "";
  name.resize(kNameWidth, ' ');
  return name;
}

Report StartReport(int kind, bool printing, int32_t weekDate) {
  Report r;
  r.lines.assign(7, std::string());
  r.betRecord.assign(7, 0);
  const std::string name = ReportName(kind);
  // The title's blanks: the nearest whole number to 31 - printing/2 and to
  // 26 - printing/2, halves to even (31 or 30, and 26 either way).
  const double half = printing ? 0.5 : 0.0;
  r.lines[0] = "Printing " + name + " Report...";
  r.lines[1] = Blanks(RoundHalfEven(31.0 - half)) + "Linemaker";
  r.lines[2] = Blanks(RoundHalfEven(26.0 - half)) + name + " For Weekend Of " + WeekDateText(weekDate);
  r.lines[4] = kind == kPicksReport ? kPicksHeading : kBetsHeading;
  r.lines[5] = kind == kPicksReport ? kPicksUnderline : kBetsUnderline;
  r.lines[6] = Blanks(12) + "No " + name + " For This Week...";
  r.lastLine = 5;
  return r;
}

std::string BetRow(const BetRecord& bet, std::span<const std::string> teamNames) {
  std::string team1 = ReportTeamName(teamNames, bet.team1);
  std::string team2 = ReportTeamName(teamNames, bet.team2);
  // Capitals mark the home team, whichever of the two places it stands in.
  if (Team1IsHome(bet))
    team1 = Capitals(team1);
  else
    team2 = Capitals(team2);

  std::string row = Blanks(5) + FormatNumber(NumberText(bet.amount), "$$#####") + "  " + team1;
  // Both branches add 34 characters when the line fills its six-character picture: 9 + 13 + 6 + 6
  // for a totals bet, 1 + 6 + 2 + 13 + 12 for a side bet. That keeps the result letter in one
  // column.
  if (IsTotalsBet(bet.betType)) {
    row += "    vs.  " + team2 + (bet.betType == BetType::kUnder ? "  U   " : "  O   ") + LineText(bet.line);
  } else {
    row += " " + LineText(bet.line) + "  " + team2 + Blanks(12);
  }
  switch (bet.result) {
    case BetResult::kWon: row += "    W"; break;
    case BetResult::kLost: row += "    L"; break;
    case BetResult::kPush: row += "    T"; break;
    // An ungraded bet gets five blanks, as wide as the letter cells above.
    default: row += Blanks(5); break;
  }
  return row;
}

std::string PickRow(const PickRecord& pick, std::span<const std::string> teamNames) {
  std::string picked = ReportTeamName(teamNames, pick.pickedTeam);
  std::string other = ReportTeamName(teamNames, pick.otherTeam);
  // Any side other than kVisitor counts as a pick of the home team, so the picked name gets the
  // capitals.
  if (pick.pickSide != PickSide::kVisitor)
    picked = Capitals(picked);
  else
    other = Capitals(other);

  std::string row = Blanks(17) + picked + " " + LineText(pick.line) + "  vs. " + other;
  // A points sum of 0 is taken as a game without a score yet, and the row then ends without a
  // letter.
  if (pick.pickedScore + pick.otherScore != 0) {
    // The margin against the spread, in tenths of a point.
    const int margin = 10 * (pick.pickedScore - pick.otherScore) + pick.line;
    // A pick at -3.5 that ends 24-20 gives 10 * 4 - 35 = 5, a win; at -4.0 it gives 0, a tie.
    row += margin > 0 ? "    W" : margin < 0 ? "    L" : "    T";
  }
  return row;
}

namespace {

// Puts a row after lastLine and moves lastLine on to it. Both vectors grow together, so betRecord
// keeps one entry per line.
void AddRow(Report& r, std::string row, int betRecordNo) {
  const auto n = static_cast<size_t>(++r.lastLine);
  if (r.lines.size() <= n) {
    r.lines.resize(n + 1);
    r.betRecord.resize(n + 1, 0);
  }
  r.lines[n] = std::move(row);
  r.betRecord[n] = betRecordNo;
}

}  // namespace

Report BuildBetsReport(const std::vector<BetRecord>& bets, int week, int32_t weekDate, bool printing,
                       std::span<const std::string> teamNames) {
  Report r = StartReport(kBetsReport, printing, weekDate);
  for (size_t i = 0; i < bets.size(); ++i) {
    const BetRecord& b = bets[i];
    if (b.week != week || b.betType == BetType::kDeleted) continue;
    // i counts the skipped records too, so i + 1 is the position in the file: the bet at index 2
    // is record 3 even if the two before it are not shown. A graded bet gets 0.
    AddRow(r, BetRow(b, teamNames), b.result == BetResult::kNotGraded ? static_cast<int>(i) + 1 : 0);
  }
  return r;
}

Report BuildPicksReport(const std::vector<PickRecord>& picks, int week, int32_t weekDate, bool printing,
                        std::span<const std::string> teamNames) {
  Report r = StartReport(kPicksReport, printing, weekDate);
  for (const PickRecord& p : picks) {
    if (p.week != week || p.pickSide == PickSide::kWithdrawn) continue;
    // Picks carry no bet record number, so BetRecordOf gives 0 for their rows.
    AddRow(r, PickRow(p, teamNames), 0);
  }
  return r;
}

std::string PrintedLine(const std::vector<std::string>& lines, int m, int count, bool gapBeforeLine3) {
  std::string text = m == 3 && gapBeforeLine3 ? kLineEnd : "";
  // A number outside the table adds no text, but its line end is still printed, so the page keeps
  // its length.
  if (m >= 0 && m < static_cast<int>(lines.size())) text += lines[static_cast<size_t>(m)];
  text += kLineEnd;
  if (m == count) text.push_back(kFormFeed);
  return text;
}

std::string PrintedReport(const std::vector<std::string>& lines, int count, bool gapBeforeLine3) {
  std::string text;
  for (int m = 1; m <= count; ++m) text += PrintedLine(lines, m, count, gapBeforeLine3);
  return text;
}

}  // namespace lm
