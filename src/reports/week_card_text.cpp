// The week's card as a sheet and as CSV.
#include "reports/week_card_text.h"

#include <cstdio>
#include <span>

#include "common/text.h"
#include "reports/backtest_output.h"
#include "reports/report_lines.h"
#include "reports/win_rate_text.h"

namespace lm {

namespace {

// Team numbers start at 1. A number outside the list gives an empty name instead of reading past
// the end.
std::string Name(std::span<const std::string> names, int team) {
  return team >= 1 && static_cast<size_t>(team) < names.size() ? Trimmed(names[static_cast<size_t>(team)]) : "";
}

// to_string already writes the minus; zero gets no sign.
std::string Signed(int v) { return v > 0 ? "+" + std::to_string(v) : std::to_string(v); }

// The CSV's words for the side play. The sheet has a column of four characters and uses "vis" and
// "-" instead.
const char* SideName(const CardRow& r) { return !r.side.play ? "none" : r.side.home ? "home" : "visitor"; }

const char* TotalsName(TotalsPlay t) {
  return t == TotalsPlay::kOver ? "over" : t == TotalsPlay::kUnder ? "under" : "none";
}

std::string SpreadText(const CardRow& r) {
  // hasSpread is what tells a missing line from a spread of 0, which is a real line and prints as
  // "Pick".
  if (!r.hasSpread) return "NL";
  return r.spread == 0 ? "Pick" : PointsText(r.spread);
}

std::string WlpText(const PlayTally& t) {
  return std::to_string(t.wins) + "-" + std::to_string(t.losses) + "-" + std::to_string(t.pushes);
}

// The columns of the sheet, with one blank between them.
struct Column {
  size_t width;
  // True for text set to the left, false for figures set to the right.
  bool left;
};
// The widths add up to 67, and the 12 blanks between 13 columns make 79, the length of the group
// heading in CardText. The numbers there are offsets into this layout, so a changed width moves
// them too.
constexpr Column kColumns[] = {{13, true}, {13, true}, {5, false}, {4, false}, {4, false}, {4, true}, {4, false},
                               {1, true},  {5, false}, {4, false}, {5, true},  {4, false}, {1, true}};

std::string Line(const std::vector<std::string>& fields) {
  std::string line;
  // Fewer fields than columns are allowed, as in the heading row with its 12; fields beyond the
  // last column are ignored.
  for (size_t i = 0; i < fields.size() && i < std::size(kColumns); ++i) {
    if (i) line += ' ';
    line += kColumns[i].left ? Fitted(fields[i], kColumns[i].width) : RightAligned(fields[i], kColumns[i].width);
  }
  line = Trimmed(line);
  return line;
}

}  // namespace

std::string CardText(const CardHeading& h, const std::vector<CardRow>& rows, std::span<const std::string> names) {
  std::string t = "Week " + std::to_string(h.week) + " card";
  // A week date of 0 means none is known, and the title then leaves it out.
  if (h.weekDate != 0) t += ", " + WeekDateText(h.weekDate);
  t += ": " + std::to_string(rows.size()) + (rows.size() == 1 ? " game" : " games") + " (" +
       std::to_string(h.gamesUsed) + " games used, last year's stats " + (h.lastYearStats ? "on" : "off") + ")\n\n";
  // Group heads over the columns (which start at 28 spread, 34 margins, 44 side play, 56 totals).
  std::string groups(79, ' ');
  // Each text replaces as many blanks as it has characters, so the string stays 79 long and the
  // later offsets remain right.
  for (const auto& [at, text] : {std::pair{28, "Home"}, std::pair{35, "Margin"}, std::pair{44, "Side play"},
                                 std::pair{56, "Totals line and play"}})
    groups.replace(static_cast<size_t>(at), std::string(text).size(), text);
  // The heads begin at offset 28, so this relies on Trimmed leaving the leading blanks in place.
  groups = Trimmed(groups);
  t += groups + "\n";
  t += Line({"Visitor", "Home", "Line", "P/Y", "S/A", "Play", "Edge", "", "Line", "Proj", "Play", "Edge"}) + "\n";
  t += Line({std::string(13, '-'), std::string(13, '-'), "-----", "----", "----", "----", "----", "-", "-----", "----",
             "-----", "----", "-"}) +
       "\n";
  for (const CardRow& r : rows) {
    // The fields must be pushed in the order of kColumns, 13 in all. Cells without a value are
    // still pushed, as "-", "NL" or an empty string, or the rest of the row would move left.
    std::vector<std::string> f = {Name(names, r.visitor), Capitals(Name(names, r.home)), SpreadText(r)};
    f.push_back(r.rated ? Signed(r.ptsYdMargin) : "-");
    f.push_back(r.rated ? Signed(r.sumAvgMargin) : "-");
    f.push_back(!r.side.play ? "-" : r.side.home ? "home" : "vis");
    // A negative edge means there is none; an edge of 0 is a real value and is printed.
    f.push_back(r.sideEdge >= 0 ? PointsText(r.sideEdge) : "");
    f.push_back(OutcomeLetter(r.sideResult));
    f.push_back(r.totalLine != 0 ? PointsText(r.totalLine) : "NL");
    f.push_back(r.rated ? std::to_string(r.projectedTotal) : "-");
    f.push_back(r.totals == TotalsPlay::kNone ? "-" : TotalsName(r.totals));
    f.push_back(r.totalsEdge >= 0 ? PointsText(r.totalsEdge) : "");
    f.push_back(OutcomeLetter(r.totalsResult));
    t += Line(f) + "\n";
  }
  // The tally is taken from the same rows as the sheet, so the sums always belong to the games
  // listed above them.
  const CardTally tally = TallyCard(rows);
  t += "\nWeek " + std::to_string(h.week) + " so far: sides " + WlpText(tally.side) + " " +
       WinRateText(tally.side.wins, tally.side.losses) + ", totals " + WlpText(tally.totals) + " " +
       WinRateText(tally.totals.wins, tally.totals.losses) + "\n";
  t += "Line: the home spread (NL: none) and the totals line. Margin: the projected home\n"
       "margin by Pts/Yd (P/Y) and Sum/Avg (S/A). Edge: points between the model and the\n"
       "line. The letter after it: the play's result against the line (W, L or P).\n";
  return t;
}

// Writes 22 columns for each row. Values the sheet shows as "-" or "NL" are left empty here,
// except the two plays, which say "none", and a spread of 0 is written as a number, not as "Pick".
std::string CardCsv(const std::vector<CardRow>& rows, std::span<const std::string> names) {
  std::string csv =
      "week,visitor,home,home_spread,ptsyd_margin,sumavg_margin,side_play,side_edge,total_line,projected_total,"
      "totals_play,totals_edge,ats_result,totals_result,visitor_points,visitor_rush_yards,visitor_pass_yards,"
      "visitor_turnovers,home_points,home_rush_yards,home_pass_yards,home_turnovers\r\n";
  for (const CardRow& r : rows) {
    // The names go through CsvField, since they are free text; the other fields are figures or
    // fixed words.
    std::string line =
        std::to_string(r.week) + "," + CsvField(Name(names, r.visitor)) + "," + CsvField(Name(names, r.home)) + ",";
    line += (r.hasSpread ? PointsText(r.spread) : "") + ",";
    line += (r.rated ? std::to_string(r.ptsYdMargin) : "") + ",";
    line += (r.rated ? std::to_string(r.sumAvgMargin) : "") + ",";
    line += std::string(SideName(r)) + ",";
    line += (r.sideEdge >= 0 ? PointsText(r.sideEdge) : "") + ",";
    line += (r.totalLine != 0 ? PointsText(r.totalLine) : "") + ",";
    line += (r.rated ? std::to_string(r.projectedTotal) : "") + ",";
    line += std::string(TotalsName(r.totals)) + ",";
    line += (r.totalsEdge >= 0 ? PointsText(r.totalsEdge) : "") + ",";
    line += std::string(OutcomeLetter(r.sideResult)) + "," + OutcomeLetter(r.totalsResult);
    // Null for a game not yet played. The pointer looks into the row r itself, which outlives its
    // use here.
    const GameRecord* p = r.played ? &*r.played : nullptr;
    // The order of these members must match the last eight names of the header. An unplayed game
    // still adds eight commas with nothing after them, so each row has the same number of columns.
    for (const int16_t GameRecord::*field :
         {&GameRecord::visitorPoints, &GameRecord::visitorRushYards, &GameRecord::visitorPassYards,
          &GameRecord::visitorTurnovers, &GameRecord::homePoints, &GameRecord::homeRushYards,
          &GameRecord::homePassYards, &GameRecord::homeTurnovers})
      line += "," + (p != nullptr ? std::to_string(p->*field) : std::string());
    csv += line + "\r\n";
  }
  return csv;
}

}  // namespace lm
