// The division turnover table: each team's giveaways and takeaways in its
// games so far, the difference, the games counted and the averages.
#pragma once

#include <array>
#include <string>

#include "records/season_files.h"

namespace lm {

struct TurnoverTotals {
  int giveaways = 0, takeaways = 0, games = 0;
};

// Sums the team's games that have results, leaving out those of weeks after
// currentWeek.
TurnoverTotals CountTurnovers(const TeamBlock& slots, int team, int currentWeek);

// sum / games with one decimal: " 1.5", " 2.0", " 0.1" (halves to even in
// tenths); " 0.0" for a sum of 0.
std::string AverageText(int sum, int games);
// takeaways - giveaways in number text, "+" in place of the blank above 0.
std::string DifferenceText(int difference);

// The table's row of a team: name (13 characters as stored), GA, TA, +/-,
// games and the two averages.
std::string TurnoverRow(const std::string& name, const TurnoverTotals& t);

}  // namespace lm
