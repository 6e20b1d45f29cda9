// The week's card of a season directory as `card` prints it, for the command
// and for the program's Reports menu.
#pragma once

#include <string>
#include <vector>

namespace lm {

// The card of week of dir's season rated with previousGamesUsed and
// useLastYearStats, as lines of text (no line ends). False with *error
// when the season cannot be read or the week has no games.
bool WeekCardSheet(const std::string& dir, int week, int previousGamesUsed, bool useLastYearStats,
                   std::vector<std::string>* lines, std::string* error);

}  // namespace lm
