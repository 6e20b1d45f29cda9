// A team's schedule rows with its records, the database view's rows, the
// week list of data entry and the turnover table's figures.
#include "support/classic_season.h"
#include "database/schedule_view.h"
#include "support/records.h"

#include <gtest/gtest.h>

#include "database/turnover_table.h"
#include "database/weekly_entry.h"

namespace lm {
namespace {

using test::Game;
using test::Scored;

// Entry 0 stays empty so that a team's number is its index. Names are padded to 13 characters, the
// width the expected rows below count on.
std::vector<std::string> Names() {
  std::vector<std::string> names(31);
  for (int t = 1; t <= 30; ++t) {
    names[static_cast<size_t>(t)] = "Team " + std::to_string(t);
    names[static_cast<size_t>(t)].resize(13, ' ');
  }
  return names;
}

// Index is the week, and 0 stands for no date. The formula gives week 5 as 960901 + 28 + 100 =
// 961029, the 10/29 expected in the schedule test.
std::vector<int32_t> Dates() {
  std::vector<int32_t> d(22, 0);
  for (int w = 1; w <= 17; ++w) d[static_cast<size_t>(w)] = 960901 + 7 * (w - 1) % 30 + 100 * ((w - 1) / 4);
  // Weeks 1 to 3 already have these values; the line changes only week 4, from 960922 to 961006.
  d[1] = 960901, d[2] = 960908, d[3] = 960915, d[4] = 961006;
  return d;
}

// 1-15 is 6.25 and shows as 6.2. A whole result drops its decimal, and 0-0 gives 0 where a plain
// division would have no answer.
TEST(PercentText, TiesAndPushesStayOut) {
  struct Case {
    int w, l;
    const char* text;
  } cases[] = {{2, 1, " 66.7"}, {1, 15, " 6.2"}, {5, 3, " 62.5"}, {0, 0, " 0"}, {3, 0, " 100"}, {0, 4, " 0"}};
  for (const Case& c : cases) EXPECT_EQ(PercentText(c.w, c.l), c.text) << c.w << "-" << c.l;
}

// The number is read as YYMMDD. Zero means no date and shows as five blanks, the width of a real
// one; a field of blanks or of NUL characters reads back as 0.
TEST(DateText, MonthAndDayCutFromTheNumber) {
  EXPECT_EQ(DateText(960901), "09/01");
  EXPECT_EQ(DateText(951224), "12/24");
  EXPECT_EQ(DateText(0), "     ");
  EXPECT_EQ(DateFieldValue("960908"), 960908);
  EXPECT_EQ(DateFieldValue("      "), 0);
  EXPECT_EQ(DateFieldValue(std::string(6, '\0')), 0);
}

// Spreads are stored in tenths of a point, so -35 is -3.5 and 70 is 7. Both 1000 and -1000 mean no
// line, so turning the sign for the other side keeps that meaning. The second argument is the
// width, filled from the left.
TEST(SpreadText, NumberPickAndNoLine) {
  EXPECT_EQ(SpreadText(-35, 8), "    -3.5");
  EXPECT_EQ(SpreadText(70, 8), "       7");
  EXPECT_EQ(SpreadText(0, 8), "    Pick");
  EXPECT_EQ(SpreadText(1000, 8), "      NL");
  EXPECT_EQ(SpreadText(-1000, 7), "     NL");
}

TEST(BuildSchedule, RowsMarksAndRecords) {
  const int team = 5;
  TeamBlock slots{};
  // The stored spread is the home team's. Team 5 is the visitor, so 35 turns into -3.5, and 24
  // less 3.5 still beats 17.
  slots[0] = Scored(Game(1, 5, 9, 35), 24, 17);      // away win giving 3.5: covers
  slots[1] = Scored(Game(2, 12, 5, 0), 17, 17);      // home tie at a pick'em: push
  slots[2] = Scored(Game(3, 5, 20, -1000), 10, 27);  // away loss without a line: no mark
  slots[3] = Scored(Game(4, 14, 5, -60), 0, 0);      // not played yet
  slots[4] = Scored(Game(5, 5, 21, 0), 0, 0);        // not played, at a pick'em
  slots[4].visitorRushYards = 80;            // has results, yet 0-0 counts for nothing
  slots[5] = Scored(Game(6, 45, 5, -30), 10, 20);  // damaged: no game
  slots[6] = Scored(Game(7, 5, 22, -20), 20, 21);  // lost by 1 as a 2-point underdog: covers
  slots[7] = Scored(Game(8, 23, 5, -30), 20, 23);  // won by 3 giving 3: push
  slots[8] = Scored(Game(9, 24, 5, -30), 20, 22);  // won by 2 giving 3: not covered
  const ScheduleView v = BuildSchedule(slots, team, Dates(), Names());

  // The opponent is in capitals when team 5 plays away. The mark against the spread has a column
  // for each result: W first, T one place further, L two.
  EXPECT_EQ(v.rows[0], "09/01  TEAM 9          24   17    -3.5    W");
  EXPECT_EQ(v.rows[1], "09/08  Team 12         17   17    Pick     T");
  EXPECT_EQ(v.rows[2], "09/15  TEAM 20         10   27      NL    ");
  EXPECT_EQ(v.rows[3], "10/06  Team 14          0    0      -6    ");
  // Leaves out the two blanks and the 13 characters of the name, so the rest starts at 5 + 2 + 13
  // = 20, the offset used in the rows below.
  EXPECT_EQ(v.rows[4].substr(0, 5) + v.rows[4].substr(5 + 2 + 13), "10/29    0    0    Pick    ");
  EXPECT_EQ(v.rows[5], "");
  EXPECT_EQ(v.rows[6].substr(20), "   20   21       2    W");
  EXPECT_EQ(v.rows[7].substr(20), "   23   20      -3     T");
  EXPECT_EQ(v.rows[8].substr(20), "   22   20      -3      L");
  EXPECT_EQ(v.rows[9], "");  // an empty slot

  // Wins are slots 0, 7 and 8, losses 2 and 6, and the tie is slot 1. The tie stays out of the
  // percentage: 3 of 5 is 60.
  EXPECT_EQ(v.tallies.wins, 3);
  EXPECT_EQ(v.tallies.losses, 2);
  EXPECT_EQ(v.tallies.ties, 1);
  EXPECT_EQ(v.recordLine, " 3- 2- 1  (60%)");
  // Covers are slots 0 and 6, the miss is slot 8, and slots 1 and 7 are pushes. The game without a
  // line is not counted, so 2 of 3 gives 66.7.
  EXPECT_EQ(v.atsLine, " 2- 1- 2  (66.7%)");
  // 24 + 17 + 10 + 20 + 23 + 22 = 116; the 20 points of the damaged slot are left out.
  EXPECT_EQ(v.pointsForLine, "Total PF: 116");
  EXPECT_EQ(v.pointsAgainstLine, "Total PA: 122");
}

TEST(BuildSchedule, NoDecidedGameShowsZeroPercent) {
  TeamBlock slots{};
  slots[0] = Scored(Game(1, 5, 9, 35), 0, 0);
  const ScheduleView v = BuildSchedule(slots, 5, Dates(), Names());
  EXPECT_EQ(v.recordLine, " 0- 0- 0  (0%)");
  EXPECT_EQ(v.pointsForLine, "Total PF:   0");
}

TEST(BuildDatabaseRows, AllStoredFiguresFromTheTeamsSide) {
  TeamBlock slots{};
  GameRecord g = Scored(Game(1, 5, 9, -35), 24, 17);
  g.visitorRushYards = 120, g.visitorPassYards = 250, g.visitorTurnovers = 2;
  g.homeRushYards = 95, g.homePassYards = 301, g.homeTurnovers = 0;
  slots[0] = g;
  slots[1] = Scored(Game(2, 12, 5, 1000), 0, 0);
  const auto rows = BuildDatabaseRows(slots, 5, Dates(), Names());
  // Team 5 is the visitor, so the home spread of -35 shows as 3.5. Its own points, yards and
  // turnovers come before the opponent's.
  EXPECT_EQ(rows[0], "09/01  TEAM 9           3.5    24- 17   120- 250- 2    95- 301- 0");
  EXPECT_EQ(rows[1], "09/08  Team 12           NL      0- 0       0- 0- 0       0- 0- 0");
  EXPECT_EQ(rows[2], "");
}

TEST(BuildWeekList, MarksAndTheInitialWeek) {
  TeamBlock slots{};
  int s = 0;
  for (int w = 1; w <= 17; ++w) {
    if (w == 6) continue;  // the bye
    // s moves on only for weeks with a game, so after the bye the slots fall one behind: week 7 is
    // in slot 5.
    slots[static_cast<size_t>(s++)] = Scored(Game(w, 3, 7 + w, 0), w <= 4 ? 10 : 0, 0);
  }
  slots[2].visitorPoints = 0, slots[2].homePoints = 0, slots[2].visitorRushYards = 0;  // week 3 not entered
  WeekList list = BuildWeekList(slots, 3, 17);
  EXPECT_EQ(list.labels[1], std::string("1   ") + kCheckMark);
  // The NUL is added as a character because a literal ending in it would be cut short when made
  // into a string.
  EXPECT_EQ(list.labels[3], std::string("3   ") + '\0');
  EXPECT_EQ(list.labels[6], "6   -");
  EXPECT_EQ(list.labels[17], std::string("17  ") + '\0');
  EXPECT_EQ(list.opponent[6], 0);
  EXPECT_EQ(list.opponent[5], 12);
  // Week 5 and the later ones are not entered either; the first such week is chosen.
  EXPECT_EQ(list.initialWeek, 3);
  EXPECT_EQ(TeamSlotOfWeek(slots, 3, 7), 5);
  EXPECT_EQ(TeamSlotOfWeek(slots, 3, 6), -1);

  // Every game entered: the list opens on week 1 (initial week 0).
  for (GameRecord& g : slots) g.visitorPoints = 3;
  list = BuildWeekList(slots, 3, 17);
  EXPECT_EQ(list.initialWeek, 0);
  // A damaged slot is no game: a bye mark, no opponent.
  slots[0].home = 99;
  list = BuildWeekList(slots, 3, 17);
  EXPECT_EQ(list.labels[1], "1   -");
  EXPECT_EQ(list.opponent[1], 0);
}

TEST(SwapHalves, TurnsTheGameRoundAndBack) {
  GameRecord g = Scored(Game(3, 4, 8, -35), 10, 20);
  g.visitorRushYards = 1, g.visitorPassYards = 2, g.visitorTurnovers = 3;
  g.homeRushYards = 4, g.homePassYards = 5, g.homeTurnovers = 6;
  GameRecord s = g;
  SwapHalves(s);
  EXPECT_EQ(s.homePoints, 10);
  EXPECT_EQ(s.homeRushYards, 1);
  EXPECT_EQ(s.homeTurnovers, 3);
  EXPECT_EQ(s.visitorPassYards, 5);
  // Only the points, yards and turnovers change sides. The team number and the spread stay, so a
  // second swap restores the record.
  EXPECT_EQ(s.visitor, 4);
  EXPECT_EQ(s.homeSpread, -35);
  SwapHalves(s);
  EXPECT_EQ(s, g);
}

// 0.25 goes down to 0.2 and 0.75 up to 0.8, each to the even digit. No games gives 0.0 and no
// division by zero.
TEST(AverageText, OneDecimalHalvesToEven) {
  struct Case {
    int sum, games;
    const char* text;
  } cases[] = {{3, 2, " 1.5"}, {1, 8, " 0.1"}, {1, 4, " 0.2"}, {4, 2, " 2.0"},  {2, 5, " 0.4"},
               {0, 0, " 0.0"}, {0, 3, " 0.0"}, {3, 4, " 0.8"}, {23, 2, " 11.5"}};
  for (const Case& c : cases) EXPECT_EQ(AverageText(c.sum, c.games), c.text) << c.sum << "/" << c.games;
}

TEST(TurnoverTable, CountsGamesWithResultsUpToTheCurrentWeek) {
  TeamBlock slots{};
  GameRecord a = Scored(Game(1, 5, 9, 0), 10, 7);
  a.visitorTurnovers = 2, a.homeTurnovers = 1;  // team 5 visitor: GA 2, TA 1
  GameRecord b = Scored(Game(2, 12, 5, 0), 3, 20);
  b.visitorTurnovers = 4, b.homeTurnovers = 1;  // team 5 home: GA 1, TA 4
  GameRecord later = Scored(Game(4, 5, 13, 0), 30, 0);
  later.visitorTurnovers = 9;  // after the current week: never counted
  GameRecord empty = Scored(Game(3, 5, 14, 0), 0, 0);
  // Turnovers alone do not make a result. If this game counted, takeaways would be 10 and not 5.
  empty.homeTurnovers = 5;  // no results: not counted
  slots[0] = a, slots[1] = b, slots[2] = empty, slots[3] = later;
  const TurnoverTotals t = CountTurnovers(slots, 5, 3);
  EXPECT_EQ(t.giveaways, 3);
  EXPECT_EQ(t.takeaways, 5);
  EXPECT_EQ(t.games, 2);
  // The difference is 5 - 3 = +2; the averages over two games are 3 / 2 and 5 / 2.
  EXPECT_EQ(TurnoverRow("Team 5", t), "Team 5           3   5    +2    2     1.5      2.5");
  // With the limit at week 4 the last game comes in, while the one without results still stays
  // out.
  EXPECT_EQ(CountTurnovers(slots, 5, 4).games, 3);
  EXPECT_EQ(TurnoverRow("Team 5", TurnoverTotals{}), "Team 5           0   0     0    0     0.0      0.0");
  EXPECT_EQ(DifferenceText(-3), "-3");
  EXPECT_EQ(DifferenceText(0), " 0");
  EXPECT_EQ(DifferenceText(4), "+4");
}

}  // namespace
}  // namespace lm
