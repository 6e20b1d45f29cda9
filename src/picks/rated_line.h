// A game rated at its lines and its pick recorded.
#pragma once

#include <optional>
#include <string>

#include "picks/pick_placement.h"
#include "picks/plays.h"
#include "picks/team_statistics.h"
#include "records/season_files.h"

namespace lm {

// What Picks does once a game's spread is stored ("Information Correct?"
// answered Y), and the week import for every line of its file: the game of
// inputs.currentWeek rated from the schedule (last season's games from
// dataDir when needed), the plays decided at the spread (points, home side)
// and the totals line (0: none), and the pick placed in PICKS96P.DAT with
// the settings of the rating (lastYearStats, gamesUsed).
struct RatedLine {
  std::optional<MatchupRatings> ratings;  // none: a team without a game to rate from, or a file not read
  std::string ratingError;                // the file the rating could not read ("" when none)
  GamePlays plays;
  PickPlacement pick;  // recordNumber 0: nothing was to be written
  bool pickStored = false;
  std::string pickError;
};
// picks: PICKS96P.DAT as OpenPicksForSave gives it. Ratings that cannot be
// read, or a picks file that cannot be read, store nothing (pickStored
// false, pickError says why).
RatedLine RateAndRecordPick(SeasonFile& schedule, SeasonFile& picks, const std::string& dataDir, const SeasonShape& shape,
                            const RatingInputs& inputs, int home, int visitor, double spread, double totalsLine);

}  // namespace lm
