#include "picks/rated_line.h"

#include <vector>

#include "picks/season_writes.h"

namespace lm {

RatedLine RateAndRecordPick(SeasonFile& schedule, SeasonFile& picks, const std::string& dataDir, const SeasonShape& shape,
                            const RatingInputs& inputs, int home, int visitor, double spread, double totalsLine) {
  RatedLine r;
  r.ratings = RateMatchup(schedule, dataDir, shape, home, visitor, inputs, &r.ratingError);
  r.plays = PlaysFor(r.ratings, spread, totalsLine);
  // Ratings that could not be read record nothing: the caller saves no
  // spread without its pick.
  if (!r.ratingError.empty()) {
    r.pickError = r.ratingError;
    return r;
  }
  picks.ClearError();
  const std::vector<PickRecord> all = picks.IsOpen() ? ReadAllPicks(picks) : std::vector<PickRecord>{};
  if (!picks.error().empty()) {  // a read that failed would place the pick wrongly
    r.pickError = picks.error();
    return r;
  }
  r.pick = PlacePick(all, inputs.currentWeek, home, visitor, r.plays.side,
                     inputs.useLastYearStats ? LastYearStats::kOn : LastYearStats::kOff,
                     static_cast<int16_t>(inputs.previousGamesUsed));
  r.pickStored = StorePick(picks, r.pick, &r.pickError);
  return r;
}

}  // namespace lm
