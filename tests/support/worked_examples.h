// The worked examples that the engines' tests and the text made from them
// share: a graded bet as a row of the bets sheet, the week card's example
// ratings and game, and the closing-line example game and bet.
#pragma once

#include <cstdint>
#include <optional>

#include "picks/closing_line_value.h"
#include "picks/team_statistics.h"
#include "records/season_files.h"
#include "support/records.h"

namespace lm::test {

// A bet of week, type and result for amount at 10 %, with no game found.
inline BetRow GradedRow(int week, BetType betType, BetResult result, int amount) {
  return MakeBetRow(Bet({.week = static_cast<int16_t>(week),
                         .betType = betType,
                         .result = result,
                         .amount = static_cast<int16_t>(amount),
                         .vig = 100}),
                    std::nullopt);
}

// The week card's worked example: Pts/Yd 33-20, Sum/Avg 32-21, total 47.
inline const MatchupRatings kCardExample{33, 20, 32, 21, 4, 4, 6, -2, 47, 3};

// Detroit (10) at Carolina (5) in week 5 at a home spread, with a score
// when one is given.
inline GameRecord CardGame(int16_t spread, int visitorPoints = 0, int homePoints = 0) {
  GameRecord g;
  g.week = 5, g.visitor = 10, g.home = 5, g.homeSpread = spread;
  g.visitorPoints = static_cast<int16_t>(visitorPoints);
  g.homePoints = static_cast<int16_t>(homePoints);
  g.visitorRushYards = visitorPoints ? 100 : 0;
  return g;
}

// Detroit (10) at Carolina (5), Carolina favoured by 3.5 (home spread -35),
// totals line 41.5 kept; final Detroit 20, Carolina 24 (44 points).
inline ClosingGame ClosingExampleGame() {
  ClosingGame c;
  c.game.week = 5, c.game.visitor = 10, c.game.home = 5, c.game.homeSpread = -35;
  c.game.visitorPoints = 20, c.game.homePoints = 24, c.game.visitorRushYards = 90;
  c.totalLine = 415;
  return c;
}

// A $100 bet at 10% in week 5 naming Carolina first and Detroit second.
inline const BetRecord kClosingExampleBet = Bet({.week = 5, .team1 = 5, .team2 = 10, .amount = 100, .vig = 100});

}  // namespace lm::test
