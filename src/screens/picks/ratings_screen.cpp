// The lower half of the game window: the ratings table, the side play (kept
// as the game's pick) and the totals play.
#include "common/numbers.h"
#include "picks/pick_record.h"
#include "picks/team_statistics.h"
#include "screens/picks/picks_screens.h"
#include "ui/screen.h"

namespace lm {

bool ShowRatings(ProgramState& state, SeasonFile& schedule, OpenGame& open, Transaction* save) {
  Transaction own(state.kit.dataDir, state.kit.diskFaults);
  Transaction& tx = save != nullptr ? *save : own;
  const RatingInputs inputs{state.season.CurrentWeek, state.settings.PreviousGamesUsed, state.season.UseLastYearStats};
  // PICKS96P.DAT for the pick, replaced or appended, into the transaction.
  // One that cannot be written is read, so that a game with nothing to
  // write (no play and no earlier pick) is no fault.
  SeasonFile picks;
  std::string cannotWrite, error;
  if (!OpenPicksForSave(tx, picks, &cannotWrite, &error)) {
    tx.Abandon();
    ShowFault(state, NotSavedText(error));
    return false;
  }
  const RatedLine rated =
      RateAndRecordPick(schedule, picks, state.kit.dataDir, inputs, open.home, open.visitor,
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
    ShowFault(state, NotSavedText(pickError));
    return false;
  }

  PutRatings(open.sheet, state.season.TeamNames[static_cast<size_t>(open.visitor)],
             state.season.TeamNames[static_cast<size_t>(open.home)], rated.ratings, open.side, label,
             rated.plays.totals);
  for (int line = 9; line <= 16; ++line) {
    const std::string& text = open.sheet.line[static_cast<size_t>(line)];
    if (!text.empty()) PrintAt(state.kit, text, line + 4, 11, state.display.ColourSet.textAttr);
  }
  if (saved == CommitResult::kPending) ShowFault(state, PendingText(pickError));
  return true;
}

}  // namespace lm
