// The week's card as text: the 80-column sheet and the CSV of its rows.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "picks/week_card.h"

namespace lm {

struct CardHeading {
  int week = 0;
  int32_t weekDate = 0;  // YYMMDD; 0 none
  int gamesUsed = 11;
  bool lastYearStats = false;
};

// The sheet: a title, the column heads, one line a game (the home team in
// capitals), the week's W-L-P so far and a key to the columns. teamNames
// 1..30 as stored.
std::string CardText(const CardHeading& heading, const std::vector<CardRow>& rows,
                     std::span<const std::string> teamNames);

// The CSV: the header and one line a game, lines ended by CR LF. Its week,
// visitor, home, home_spread and total_line columns and the eight result
// columns (empty before the game) are the games file's, so that the file,
// its lines filled in, is a file for `update` and "Import Data...".
std::string CardCsv(const std::vector<CardRow>& rows, std::span<const std::string> teamNames);

}  // namespace lm
