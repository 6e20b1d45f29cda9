// The user's bets beside their games' closing lines: the closing-line value
// of each bet (how much better its line is than the close, from its side),
// the money it made, and the totals by week and for the year. Pure: the
// bets and their games come in, the rows go out.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "records/season_files.h"

namespace lm {

// A bet's game as stored now: its copy (teams and spread) and its kept
// totals line (tenths; 0 none).
struct ClosingGame {
  GameRecord game;
  int16_t totalLine = 0;
};

struct BetRow {
  BetRecord bet;
  // The close from the bet's side, in tenths: a team bet the team's spread
  // (the home spread, negated for the visitor); a totals bet the totals
  // line. None without a line.
  std::optional<int16_t> closingLine;
  // Tenths of a point: a team bet its line minus the close; an over the
  // close minus its line; an under its line minus the close.
  std::optional<int> clv;
  bool graded = false;  // won, lost or pushed
  double net = 0;       // won +amount, lost -(amount + amount x vig / 1000), else 0
};

// The bet's row. game: its game, when one is found for it.
BetRow MakeBetRow(const BetRecord& bet, const std::optional<ClosingGame>& game);

// "side", "over", "under".
const char* BetKindName(BetType betType);
// "W", "L", "P" or "".
const char* BetResultLetter(BetResult result);

struct BetTotals {
  int bets = 0;
  int wins = 0, losses = 0, pushes = 0;
  int64_t staked = 0;  // dollars on graded bets
  double risked = 0;   // on graded bets: the stake and its vig, amount x (1 + vig / 1000)
  double net = 0;
  int firstWeek = 0, lastWeek = 0;  // of the graded bets (0: none)
  int clvBets = 0;
  int64_t clvTenths = 0;  // summed over the bets with a closing-line value
  void Add(const BetRow& row);
};

}  // namespace lm
