// The week's card: every game of a week with both projected margins, the
// plays the Picks screen would make against the stored lines, their edges
// and, once results are in, how they did. Pure: the games, their lines and
// ratings come in, the rows go out.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "picks/backtest.h"
#include "picks/plays.h"
#include "picks/team_statistics.h"

namespace lm {

// One game of the week as stored: teams and spread from the listed copy,
// the results of the copy that has them, the kept totals line.
struct CardGame {
  GameRecord game;
  int16_t totalLine = 0;  // tenths; 0 none
  std::optional<MatchupRatings> ratings;
};

struct CardRow {
  int week = 0;
  int visitor = 0, home = 0;
  bool hasSpread = false;  // not "no line"
  int16_t spread = 0;      // tenths, home side
  bool rated = false;
  int ptsYdMargin = 0, sumAvgMargin = 0;  // home minus visitor
  int projectedTotal = 0;
  SidePlay side;          // side.play: both methods agree (with a spread and ratings)
  int sideEdge = -1;      // tenths; -1 without a play
  int16_t totalLine = 0;  // tenths; 0 none
  TotalsPlay totals = TotalsPlay::kNone;
  int totalsEdge = -1;
  // The plays against the lines once results are in: a win, a loss or a
  // push; kNoPlay without a play, kNoResult before the results.
  Outcome sideResult = Outcome::kNoPlay;
  Outcome totalsResult = Outcome::kNoPlay;
  // The eight results as stored, once the game has them (the CSV gives them
  // back in the games file's columns).
  std::optional<GameRecord> played;
};

CardRow MakeCardRow(int week, const CardGame& game);

// A play whose edge is below minEdgeTenths (tenths of a point) is not made:
// the row keeps its lines and margins and shows no play. 0 keeps every play.
void DropPlaysBelowEdge(CardRow& row, int minEdgeTenths);

// The week's graded plays.
struct CardTally {
  PlayTally side, totals;
};
CardTally TallyCard(const std::vector<CardRow>& rows);

}  // namespace lm
