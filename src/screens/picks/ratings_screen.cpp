// The lower half of the game window: the ratings table, the side play (kept
// as the game's pick) and the totals play.
#include "common/numbers.h"
#include "picks/rated_line.h"
#include "picks/season_writes.h"
#include "picks/team_statistics.h"
#include "screens/picks/picks_screens.h"
#include "ui/screen.h"

namespace lm {

bool ShowRatings(ScreenTools& tools, const SeasonState& season, const Settings& settings, SeasonFile& schedule,
                 OpenGame& open, Transaction* save) {
  Kit& kit = tools.kit;
  Transaction own(season.dataDir, season.diskFaults);
  Transaction& tx = save != nullptr ? *save : own;
  const RatingInputs inputs{season.CurrentWeek, settings.PreviousGamesUsed, season.UseLastYearStats,
                           season.Shape.FinalWeek()};
  // The picks file for the pick, replaced or appended, into the transaction.
  // One that cannot be written is read, so that a game with nothing to
  // write (no play and no earlier pick) is no fault.
  SeasonFile picks;
  std::string cannotWrite, error;
  if (!OpenPicksForSave(tx, season.Shape, picks, &cannotWrite, &error)) {
    tx.Abandon();
    ShowFault(tools, NotSavedText(error));
    return false;
  }
  const RatedLine rated =
      RateAndRecordPick(schedule, picks, season.dataDir, season.Shape, inputs, open.home, open.visitor,
                        static_cast<double>(open.spread), static_cast<double>(open.totalsLine));
  open.side = rated.plays.side;
  const std::string& label = open.side.home ? open.homeLabel : open.visitorLabel;

  // Ratings that could not be read save nothing: no spread without its pick.
  std::string pickError = !rated.ratingError.empty() || cannotWrite.empty() ? rated.pickError : cannotWrite;
  CommitResult saved = CommitResult::kNotSaved;
  if (rated.pickStored) {
    saved = tx.Commit();
    pickError = tx.error();
  }
  tx.Abandon();
  if (saved == CommitResult::kNotSaved) {
    ShowFault(tools, NotSavedText(pickError));
    return false;
  }

  PutRatings(open.sheet, season.TeamNames[open.visitor], season.TeamNames[open.home], rated.ratings, open.side, label,
             rated.plays.totals);
  for (int line = 9; line <= 16; ++line) {
    const std::string& text = open.sheet.line[static_cast<size_t>(line)];
    if (!text.empty()) PrintAt(kit, text, line + 4, 11, tools.colours.textAttr);
  }
  if (saved == CommitResult::kPending) ShowFault(tools, PendingText(pickError));
  return true;
}

}  // namespace lm
