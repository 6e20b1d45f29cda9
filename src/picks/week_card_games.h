// The week's games of a season directory for its card: as stored, with
// their kept totals lines, results and ratings.
#pragma once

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

}  // namespace lm
