// The seasons the backtest is tried on: a hand-made one whose plays and
// results are worked out below, and the real 1995-96 season of the sample
// data.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "database/import.h"
#include "picks/backtest.h"

namespace lm::test {

// ---- A hand-made season ----
//
// Both seasons are a round robin cut short: in week w (1..16) of each season
// round w-1 of the circle method is played (team 30 against team w, and the
// pairs w+k against w-k for k = 1..14, counted round 1..29); week 17 is every
// team's bye. Every game has the same figures for both sides: 20 points, 100
// rushing and 200 passing yards, 1 turnover. Only the points of some games of
// 1996's week 2 differ, and week 2 is the week replayed, so none of them
// reaches a rating.
//
// Any game of week 2 with N games used (last year's games on in week 2) is
// rated from N games a team, all alike (own = allowed = 20 points, 300 yards,
// 1 turnover a game), with the 3 points of home field import gives:
//   turnover averages 1, 1, 1, 1: edge 0.
//   expected yards (300N + 300N) / 2N = 300 for both teams.
//   visitor Pts/Yd = round(20N x 300 / 300N + .5) = round(20.5) = 20 (ties to even);
//   home Pts/Yd = 20 + 3 = 23.
//   Sum/Avg: r = (1 + (1 + 1)) / 3 = 1, visitor round(40N / 2N) = 20, home round(20 + 3) = 23.
//   total = round((0 + 3 + 80N) / 2N) = 40 for N = 4 (40.375), 5 (40.3) and 11 (40.14).
// So both methods see the home team 3 points better: the home side is played
// when 3 + spread > 0, the visitor otherwise (a sum of 0 goes to the visitor);
// the totals play is over below 40 and under above it.
//
// Week 2 of 1996 (round 2): 30 at 2, then k = 1..14: 3 at 1, 4 at 29, 5 at 28,
// 6 at 27, 7 at 26, 8 at 25, 9 at 24, ..., 16 at 17. The games given lines:
//   A 30 at 2,  spread -2.5, total 39.5, 20-24: home (0.5); 24 - 2.5 - 20 = 1.5 W.  over; 44 W.
//   B 3 at 1,   spread -3,   total 43,   20-23: visitor (0); 20 + 3 - 23 = 0 P.    under; 43 P.
//   C 4 at 29,  spread -3.5, total 40,   17-27: visitor; 17 + 3.5 - 27 = -6.5 L.  40 = 40: no totals play.
//   D 5 at 28,  spread 0,    total 38.5, 13-10: home (3); 10 + 0 - 13 = -3 L.     over; 23 L.
//   E 6 at 27,  no spread,   total 41,   20-14: no side graded.                    under; 34 W.
//   F 7 at 26,  spread +1,   no total,   21-20: home (4); 20 + 1 - 21 = 0 P.      no totals graded.
//   G 8 at 25,  spread -1,   total 40.5, no results: home and under, not graded.
//   The other eight games have neither a spread nor a totals line.
// Side plays: A W, B P, C L, D L, F P: 1-2-2, 33.3 %; not graded: 9 without a
// spread, 1 without a result. Totals: A W, B P, D L, E W: 2-1-1, 66.7 %, C no
// play; 9 without a totals line, 1 without a result.
// Units at 5.0 % vig (a loss costs 1.05): side 1 - 2.10 = -1.10, totals
// 2 - 1.05 = +0.95; at 10 %: -1.20 and +0.90. Break-even at 5 %: 1.05 / 2.05 = 51.2 %.
struct Override {
  int visitor, home;
  std::string spread, total;
  std::string visitorPoints, homePoints;  // "" and "": no results at all
};

inline const std::vector<Override> kWeekTwo = {
    {30, 2, "-2.5", "39.5", "20", "24"}, {3, 1, "-3", "43", "20", "23"}, {4, 29, "-3.5", "40", "17", "27"},
    {5, 28, "0", "38.5", "13", "10"},    {6, 27, "", "41", "20", "14"},  {7, 26, "1", "", "21", "20"},
    {8, 25, "-1", "40.5", "", ""},
};

// Team 3's name needs quoting in a CSV.
inline const char* const kQuotedName = "Akron, \"A\"";

inline std::string TeamsCsv() {
  std::string csv = "number,name,division\n";
  for (int t = 1; t <= 30; ++t) {
    const std::string name = t == 3 ? "\"Akron, \"\"A\"\"\"" : "Team " + std::to_string(t);
    csv += std::to_string(t) + "," + name + "," + std::to_string((t - 1) / 5 + 1) + "\n";
  }
  return csv;
}

// blankTeam: a team whose 1996 games of weeks 1..3 get no results.
inline std::string GamesCsv(const std::vector<Override>& weekTwo, int blankTeam = 0) {
  std::string csv =
      "season,week,date,visitor,home,visitor_points,visitor_rush_yards,visitor_pass_yards,visitor_turnovers,"
      "home_points,home_rush_yards,home_pass_yards,home_turnovers,home_spread,total_line\n";
  for (int season : {1995, 1996}) {
    for (int week = 1; week <= 16; ++week) {
      const int r = week - 1;
      std::vector<std::pair<int, int>> games = {{30, week}};
      for (int k = 1; k <= 14; ++k) games.push_back({(r + k) % 29 + 1, (r - k + 29) % 29 + 1});
      for (auto [visitor, home] : games) {
        std::string spread = "-3", total = "41", vp = "20", hp = "20", stats = "100,200,1";
        if (season == 1996 && week == 2) {
          spread = total = "";
          for (const Override& o : weekTwo)
            if (o.visitor == visitor && o.home == home) {
              spread = o.spread, total = o.total, vp = o.visitorPoints, hp = o.homePoints;
              if (vp.empty() && hp.empty()) stats = ",,";
            }
        }
        if (season == 1996 && week <= 3 && (visitor == blankTeam || home == blankTeam)) vp = hp = "", stats = ",,";
        char date[40];
        std::snprintf(date, sizeof date, "%d-%02d-%02d", season, 9 + (week - 1) / 4, 1 + 7 * ((week - 1) % 4));
        csv += std::to_string(season) + "," + std::to_string(week) + "," + date + "," + std::to_string(visitor) + "," +
               std::to_string(home) + "," + vp + "," + stats + "," + hp + "," + stats + "," + spread + "," + total +
               "\n";
      }
    }
  }
  return csv;
}

// The hand-made season with week 2 as above, built as the backtest builds it.
inline BacktestSeason HandSeason() {
  ImportInput in{"games.csv", GamesCsv(kWeekTwo), "teams.csv", TeamsCsv(), 0};
  BacktestSeason season;
  std::string error;
  EXPECT_TRUE(BuildBacktestSeason(in, &season, &error)) << error;
  return season;
}

#ifdef LM_SAMPLE_DATA_DIR
// ---- The real season ----

// The sample seasons read whole, as the backtest of a CSV reads them.
inline BacktestSeason RealSeason() {
  const std::string data = LM_SAMPLE_DATA_DIR;
  ImportInput in;
  in.gamesName = data + "/games-1995-1996.csv";
  in.teamsName = data + "/teams-1996.csv";
  std::string error;
  BacktestSeason season;
  EXPECT_TRUE(ReadInputFile(in.gamesName, in.gamesText, &error) && ReadInputFile(in.teamsName, in.teamsText, &error) &&
              BuildBacktestSeason(in, &season, &error))
      << error;
  return season;
}

// The 2002-2023 games and teams read whole, each named as its file.
inline ImportInput TwentyTwoSeasons() {
  const std::string data = LM_SAMPLE_DATA_DIR;
  ImportInput in;
  in.gamesName = "games-2002-2023.csv";
  in.teamsName = "teams-2002-2023.csv";
  std::string error;
  EXPECT_TRUE(ReadInputFile(data + "/" + in.gamesName, in.gamesText, &error) &&
              ReadInputFile(data + "/" + in.teamsName, in.teamsText, &error))
      << error;
  return in;
}
#endif

// Games used first..last, over every regular week.
inline BacktestOptions GamesUsedRange(int first, int last) {
  BacktestOptions o;
  o.firstGamesUsed = first;
  o.lastGamesUsed = last;
  o.lastWeek = kMaxRegularWeeks;
  return o;
}

}  // namespace lm::test
