// The user's bets beside their closing lines, as a sheet and as CSV.
#include "reports/bets_sheet.h"

#include <cstdio>
#include <map>
#include <span>

#include "common/text.h"
#include "reports/backtest_output.h"

namespace lm {

namespace {

// Team numbers start at 1. Entry 0 and numbers outside the list give an empty text instead of
// reading past the names.
std::string Name(std::span<const std::string> names, int team) {
  return team >= 1 && static_cast<size_t>(team) < names.size() ? Trimmed(names[static_cast<size_t>(team)]) : "";
}

// Dollars and cents with a sign. A loss of less than half a cent would print as "-0.00"; it is
// shown as "+0.00".
std::string Money(double v) {
  char buf[48];
  std::snprintf(buf, sizeof buf, "%+.2f", v);
  return std::string(buf) == "-0.00" ? "+0.00" : buf;
}

// Dollars and cents without a sign.
std::string Plain(double v) {
  char buf[48];
  std::snprintf(buf, sizeof buf, "%.2f", v);
  return buf;
}

// PointsText writes the minus itself, so only the plus is added: 15 gives "+1.5", -35 gives
// "-3.5", and 0 stays "0".
std::string SignedPoints(int tenths) { return tenths > 0 ? "+" + PointsText(tenths) : PointsText(tenths); }

// One row of the totals table, for a week or for the year. The widths here must match the heading
// and the rule that BetsText writes above the rows.
std::string TotalsLine(const std::string& label, const BetTotals& t) {
  std::string s = Fitted(label, 5) + RightAligned(std::to_string(t.bets), 5) + "  " +
                  Fitted(std::to_string(t.wins) + "-" + std::to_string(t.losses) + "-" + std::to_string(t.pushes), 9) +
                  RightAligned(Plain(t.risked), 8) + RightAligned(Money(t.net), 11);
  char buf[32];
  // The return is a share of the amount risked, so it exists only when something was risked: a net
  // of -11 on 242 is "-4.5%". Otherwise a dash holds the column.
  if (t.risked > 0) {
    std::snprintf(buf, sizeof buf, "%+.1f%%", 100.0 * t.net / t.risked);
    s += RightAligned(buf, 9);
  } else {
    s += RightAligned("-", 9);
  }
  // The average is over the bets that have a closing line value, counted apart from all bets, and
  // turns tenths into points: 25 tenths over 3 bets is "+0.83".
  if (t.clvBets > 0) {
    std::snprintf(buf, sizeof buf, "%+.2f", static_cast<double>(t.clvTenths) / 10.0 / t.clvBets);
    s += RightAligned(buf, 9);
  } else {
    s += RightAligned("-", 9);
  }
  return s;
}

// "Weeks 3-9: 12-8-1, net +150.00 on 2310.00 risked, a return of +6.5%."
std::string YearSentence(const BetTotals& t) {
  // A first week of 0 stands for no graded bet, so there is no range of weeks to name.
  if (t.firstWeek == 0) return "No bet is graded yet.";
  const std::string weeks = t.firstWeek == t.lastWeek
                                ? "Week " + std::to_string(t.firstWeek)
                                : "Weeks " + std::to_string(t.firstWeek) + "-" + std::to_string(t.lastWeek);
  char ret[32];
  if (t.risked > 0)
    std::snprintf(ret, sizeof ret, "%+.1f%%", 100.0 * t.net / t.risked);
  else
    std::snprintf(ret, sizeof ret, "-");
  return weeks + ": " + std::to_string(t.wins) + "-" + std::to_string(t.losses) + "-" + std::to_string(t.pushes) +
         ", net " + Money(t.net) + " on " + Plain(t.risked) + " risked, a return of " + ret + ".";
}

}  // namespace

std::string BetsText(const std::vector<BetRow>& rows, std::span<const std::string> names) {
  std::string t = "Your bets against the closing lines: " + std::to_string(rows.size()) +
                  (rows.size() == 1 ? " bet\n\n" : " bets\n\n");
  t += "Wk Kind  Team          Other          Line Close   CLV Amount  Vig R      Net\n";
  t += "-- ----- ------------- ------------- ----- ----- ----- ------ ---- - --------\n";
  // A map, so the weekly rows come out in rising week order even when the bets in the file do not.
  std::map<int, BetTotals> byWeek;
  BetTotals year;
  for (const BetRow& r : rows) {
    const BetRecord& b = r.bet;
    // The home team in capitals: a totals bet's team1, a team bet's when team1Home is set.
    std::string team = Name(names, b.team1), other = Name(names, b.team2);
    if (IsTotalsBet(b.betType) || Team1IsHome(b))
      team = Capitals(team);
    else
      other = Capitals(other);
    // A dash stands for a closing line or CLV that is absent, while the net stays blank until the
    // bet is graded. The widths follow the two heading lines above.
    t += RightAligned(std::to_string(b.week), 2) + " " + Fitted(BetKindName(b.betType), 5) + " " + Fitted(team, 13) +
         " " + Fitted(other, 13) + " " + RightAligned(PointsText(b.line), 5) + " " +
         RightAligned(r.closingLine ? PointsText(*r.closingLine) : "-", 5) + " " +
         RightAligned(r.clv ? SignedPoints(*r.clv) : "-", 5) + " " + RightAligned(std::to_string(b.amount), 6) + " " +
         RightAligned(PointsText(b.vig) + "%", 4) + " " + Fitted(BetResultLetter(b.result), 1) + " " +
         RightAligned(r.graded ? Money(r.net) : "", 8);
    // An ungraded bet ends in eight blanks for its net; this takes them off the end of the line.
    t = Trimmed(t);
    t += "\n";
    // The same row goes into its week and into the year, graded or not, so the weekly rows and the
    // year's row are built from the same bets.
    byWeek[b.week].Add(r);
    year.Add(r);
  }
  t += "\nWeek  Bets  W-L-P      Risked        Net   Return  Avg CLV\n";
  t += "---- -----  -------- -------- ---------- -------- --------\n";
  for (const auto& [week, totals] : byWeek) t += TotalsLine(std::to_string(week), totals) + "\n";
  t += TotalsLine("Year", year) + "\n";
  t += "\n" + YearSentence(year) + "\n";
  t += "\nCLV: points the bet's line is better than the game's closing line as stored now\n"
       "(spread or totals line), from the bet's side. Risked counts graded bets, each\n"
       "with its vig (a $110 bet at 10% risks $121 to win $110); the return is the net\n"
       "on the amount risked.\n";
  return t;
}

// The same rows as the sheet, in the same order, but meant for reading by a program: absent values
// are empty fields instead of dashes, CLV and net have no plus sign, and the vig has no percent
// sign. The order of the fields must match the header line. Only the team names go through
// CsvField, since they are free text that may hold a comma or a quote.
std::string BetsCsv(const std::vector<BetRow>& rows, std::span<const std::string> names) {
  std::string csv = "week,kind,team,other,line,closing_line,clv,amount,vig,result,net\r\n";
  char net[48];
  for (const BetRow& r : rows) {
    const BetRecord& b = r.bet;
    // Formatted for each row but used only when the bet is graded; a net that rounds to "-0.00" is
    // written as "0.00".
    std::snprintf(net, sizeof net, "%.2f", r.net);
    csv += std::to_string(b.week) + "," + BetKindName(b.betType) + "," + CsvField(Name(names, b.team1)) + "," +
           CsvField(Name(names, b.team2)) + "," + PointsText(b.line) + "," +
           (r.closingLine ? PointsText(*r.closingLine) : "") + "," + (r.clv ? PointsText(*r.clv) : "") + "," +
           std::to_string(b.amount) + "," + PointsText(b.vig) + "," + BetResultLetter(b.result) + "," +
           (r.graded ? std::string(std::string(net) == "-0.00" ? "0.00" : net) : "") + "\r\n";
  }
  return csv;
}

}  // namespace lm
