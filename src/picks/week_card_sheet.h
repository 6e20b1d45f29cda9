// The week's card of a season directory: its games as stored, with their
// kept totals lines, results and ratings, and the card's sheet as `card`
// prints it, for the command and for the program's Reports menu.
#pragma once

#include <string>
#include <vector>

#include "picks/stored_season.h"
#include "picks/team_statistics.h"
#include "picks/week_card.h"
#include "records/season_files.h"

namespace lm {

// The week's games in the order the Picks screen lists them, each with its
// kept totals line, its results and its ratings. Read faults are left in
// schedule.error().
std::vector<CardGame> WeekCardGames(const StoredSeason& stored, SeasonFile& schedule, int week,
                                    const RatingInputs& inputs);

// The card of week of dir's season rated with previousGamesUsed and
// useLastYearStats, as lines of text (no line ends). False with *error
// when the season cannot be read or the week has no games.
bool WeekCardSheet(const std::string& dir, int week, int previousGamesUsed, bool useLastYearStats,
                   std::vector<std::string>* lines, std::string* error);

}  // namespace lm
