// The games of one week of the season, as the schedule holds them.
#pragma once

#include <vector>

#include "records/season_files.h"

namespace lm {

// The games of the week in the order the picks screen lists them. Regular
// weeks: each team's first slot of the week, ordered by visitor number with
// one of each game's two copies kept. Playoff weeks: the week's playoff
// slots whose teams have been entered.
std::vector<GameRecord> GamesOfWeek(SeasonFile& schedule, const SeasonShape& shape, int week);

// The first week with a game whose results are not in (a team's copy of a
// regular-season game, or a playoff game; a playoff week whose teams are not
// entered counts too); the final's week when every game has its results.
int FirstWeekWithoutResults(SeasonFile& schedule, const SeasonShape& shape);

}  // namespace lm
