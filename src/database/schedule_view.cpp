/*
 * Turns one team's game slots into fixed-width text rows and summary lines. Both builders skip
 * slots that are not a game of the team or whose week has no entry in the date table, and they
 * write each row at its slot's own index, so the two results line up slot by slot. Scores and
 * spreads are taken from the chosen team's side, and the small formatters pad their results to
 * keep the columns aligned.
 */
#include "database/schedule_view.h"

#include <algorithm>
#include <span>

#include "common/numbers.h"
#include "common/text.h"
#include "database/grading.h"

namespace lm {

// A value without exactly six digits gives five blanks, as wide as a real date. 231105 becomes "
// 231105", from which positions 3-4 and the last two make "11/05".
std::string DateText(int32_t yymmdd) {
  if (yymmdd < 100000 || yymmdd > 999999) return std::string(5, ' ');
  const std::string text = NumberText(yymmdd);  // " YYMMDD"
  return text.substr(3, 2) + "/" + text.substr(text.size() - 2);
}

// Skips leading blanks and NUL bytes (the explicit length 2 makes the NUL part of the set) and
// stops at the first non-digit; a field without leading digits gives 0. The bound on v ends the
// loop after at most nine significant digits, so int32_t cannot overflow.
int32_t DateFieldValue(const std::string& field) {
  size_t i = field.find_first_not_of(" \0", 0, 2);
  int32_t v = 0;
  for (; i < field.size() && field[i] >= '0' && field[i] <= '9' && v < 100000000; ++i) v = v * 10 + (field[i] - '0');
  return v;
}

// The name is padded or cut to 13 characters, and an unknown team gives 13 blanks. Capitals mark
// an opponent playing at home.
std::string OpponentName(std::span<const std::string> names, int opponent, bool opponentIsHome) {
  std::string name;
  if (ValidTeam(opponent) && static_cast<size_t>(opponent) < names.size()) name = names[static_cast<size_t>(opponent)];
  name.resize(13, ' ');
  return opponentIsHome ? Capitals(name) : name;
}

// The no-line value is tested with both signs because a visitor's spread arrives negated.
std::string SpreadText(int spreadTenths, int width) {
  const auto w = static_cast<size_t>(std::max(width, 0));
  if (spreadTenths == 0) return RightAligned("Pick", w);
  if (spreadTenths == kNoLineSpread || spreadTenths == -kNoLineSpread) return RightAligned("NL", w);
  return RightAligned(NumberText(static_cast<float>(spreadTenths) / 10.0f), w);
}

// Ties have no part in the share. 2-1 gives 666.67, rounded to 667 and shown as 66.7. The blank in
// " 0" matters: TallyLine drops the first character.
std::string PercentText(int wins, int losses) {
  if (wins + losses == 0) return " 0";
  const double share = static_cast<double>(wins) / static_cast<double>(wins + losses) * 1000.0;
  return NumberText(static_cast<float>(RoundHalfEven(share)) / 10.0f);
}

namespace {

std::string Num(int v) { return NumberText(static_cast<int32_t>(v)); }

// The team's own spread in tenths (the home spread, negated for the visitor).
int OwnSpreadTenths(const GameRecord& g, int team) { return team == g.home ? g.homeSpread : -g.homeSpread; }

// Week 0 is never looked up; a week outside the table gives 0, which DateText shows as blanks.
int32_t DateOfWeek(const std::vector<int32_t>& dates, int week) {
  return week >= 1 && static_cast<size_t>(week) < dates.size() ? dates[static_cast<size_t>(week)] : 0;
}

bool WeekInTable(const std::vector<int32_t>& dates, int week) {
  return week >= 1 && static_cast<size_t>(week) < dates.size();
}

std::string TallyLine(int w, int l, int t) {
  return Num(w) + "-" + Num(l) + "-" + Num(t) + "  (" + PercentText(w, l).substr(1) + "%)";
}

}  // namespace

ScheduleView BuildSchedule(const TeamBlock& slots, int team, const std::vector<int32_t>& dates,
                           std::span<const std::string> names) {
  ScheduleView view;
  ScheduleTallies& t = view.tallies;
  for (size_t s = 0; s < slots.size(); ++s) {
    const GameRecord& g = slots[s];
    if (!IsTeamGame(g, team) || !WeekInTable(dates, g.week)) continue;
    const TeamGameView v = TeamView(g, team);
    const int spread = OwnSpreadTenths(g, team);
    // A 0-0 score counts as not played: the row is still shown, but no tally changes.
    const bool played = v.ownPoints + v.oppPoints != 0;
    if (played) {
      if (v.ownPoints > v.oppPoints)
        ++t.wins;
      else if (v.ownPoints < v.oppPoints)
        ++t.losses;
      else
        ++t.ties;
    }
    std::string mark;
    if (played && !NoLine(v.spread)) {
      // With a spread of -35, a 24-20 win gives 240 - 35 - 200 = 5, so the spread is covered.
      // Whole tenths make the push test exact.
      const int margin = 10 * v.ownPoints + spread - 10 * v.oppPoints;  // tenths of a point
      if (margin > 0)
        mark = "W", ++t.atsWins;
      else if (margin < 0)
        mark = "  L", ++t.atsLosses;
      else
        mark = " T", ++t.atsPushes;
    }
    t.pointsFor += v.ownPoints;
    t.pointsAgainst += v.oppPoints;
    view.rows[s] = DateText(DateOfWeek(dates, g.week)) + "  " +
                   OpponentName(names, OpponentOf(g, team), v.opponentIsHome) + RightAligned(Num(v.ownPoints), 5) +
                   RightAligned(Num(v.oppPoints), 5) + SpreadText(spread, 8) + "    " + mark;
  }
  view.recordLine = TallyLine(t.wins, t.losses, t.ties);
  view.atsLine = TallyLine(t.atsWins, t.atsLosses, t.atsPushes);
  view.pointsForLine = "Total PF:" + RightAligned(std::to_string(t.pointsFor), 4);
  view.pointsAgainstLine = "Total PA:" + RightAligned(std::to_string(t.pointsAgainst), 4);
  return view;
}

std::array<std::string, kMaxSlots> BuildDatabaseRows(const TeamBlock& slots, int team,
                                                     const std::vector<int32_t>& dates,
                                                     std::span<const std::string> names) {
  std::array<std::string, kMaxSlots> rows;
  for (size_t s = 0; s < slots.size(); ++s) {
    const GameRecord& g = slots[s];
    if (!IsTeamGame(g, team) || !WeekInTable(dates, g.week)) continue;
    const TeamGameView v = TeamView(g, team);
    rows[s] = DateText(DateOfWeek(dates, g.week)) + "  " + OpponentName(names, OpponentOf(g, team), v.opponentIsHome) +
              SpreadText(OwnSpreadTenths(g, team), 7) + RightAligned(Num(v.ownPoints) + "-" + Num(v.oppPoints), 10) +
              RightAligned(Num(v.ownRush) + "-" + Num(v.ownPass) + "-" + Num(v.ownTurnovers), 14) +
              RightAligned(Num(v.oppRush) + "-" + Num(v.oppPass) + "-" + Num(v.oppTurnovers), 14);
  }
  return rows;
}

}  // namespace lm
