// The lower half of the game window: the ratings table, the side play (kept
// as the game's pick) and the totals play.
#include <filesystem>
#include <optional>
#include <vector>

#include "common/numbers.h"
#include "picks/commands/picks_screens.h"
#include "picks/pick_record.h"
#include "picks/team_statistics.h"
#include "ui/screen.h"

namespace lm {
namespace {

// The game's pick in PICKS96P.DAT, replaced or appended, into the
// transaction; false with the reason when it cannot be written.
bool RecordPick(ProgramState& state, const OpenGame& open, Transaction& tx, std::string* error) {
  auto place = [&](SeasonFile& f) {
    f.ClearError();
    const std::vector<PickRecord> all = f.IsOpen() ? ReadAllPicks(f) : std::vector<PickRecord>{};
    return PlacePick(all, state.CurrentWeek, open.home, open.visitor, open.side, state.UseLastYearStats,
                     state.PreviousGamesUsed);
  };
  SeasonFile picks;
  if (picks.Open(state.kit.dataDir, kPicksFile, true)) {
    if (!picks.Join(tx)) {
      if (error) *error = picks.error();
      return false;
    }
    const PickPlacement placement = place(picks);
    if (!picks.error().empty()) {  // a read that failed would place the pick wrongly
      if (error) *error = picks.error();
      return false;
    }
    return StorePick(picks, placement, error);
  }
  const std::string why = picks.error();
  if (!picks.Open(state.kit.dataDir, kPicksFile, false)) {
    if (!std::filesystem::exists(picks.path())) {
      // The first pick of the season: the file is made by the save itself.
      tx.Create(kPicksFile);
      const PickPlacement placement = place(picks);
      if (placement.recordNumber != 0)
        tx.Write(kPicksFile, static_cast<int64_t>(placement.recordNumber - 1) * kPickRecordLength,
                 EncodePick(placement.record).data(), kPickRecordLength);
      return true;
    }
    // There and not to be read: its earlier pick of the game is unknown.
    if (error) *error = why;
    return false;
  }
  // A read-only file with nothing to write is no fault: a game without a
  // play and without an earlier pick.
  if (place(picks).recordNumber == 0 && picks.error().empty()) return true;
  if (error) *error = why;
  return false;
}

}  // namespace

bool ShowRatings(ProgramState& state, OpenGame& open, Transaction* save) {
  Transaction own(state.kit.dataDir, state.kit.diskFaults);
  Transaction& tx = save != nullptr ? *save : own;
  const RatingInputs inputs{state.CurrentWeek, state.PreviousGamesUsed, state.UseLastYearStats != 0};
  std::string error;
  const std::optional<MatchupRatings> ratings = RateMatchup(state.kit.dataDir, open.home, open.visitor, inputs, &error);

  TotalsPlay totals = TotalsPlay::kNone;
  if (ratings) {
    open.side = DecideSide(*ratings, open.spread);
    totals = DecideTotals(*ratings, open.totalsLine);
  } else {
    // Nothing to rate from: no side play and no totals play.
    open.side = SidePlay{};
    open.side.line = RoundHalfEven16(static_cast<double>(open.spread) * 10);
  }
  const std::string& label = open.side.home ? open.homeLabel : open.visitorLabel;

  std::string pickError = error;
  CommitResult saved = CommitResult::kNotSaved;
  // Ratings that could not be read save nothing: no spread without its pick.
  if (error.empty() && RecordPick(state, open, tx, &pickError)) {
    saved = tx.Commit();
    pickError = tx.error();
  }
  tx.Abandon();
  if (saved == CommitResult::kNotSaved) {
    ShowFault(state, NotSavedText(pickError));
    return false;
  }

  PutRatings(open.sheet, state.TeamNames[static_cast<size_t>(open.visitor)],
             state.TeamNames[static_cast<size_t>(open.home)], ratings, open.side, label, totals);
  for (int line = 9; line <= 16; ++line) {
    const std::string& text = open.sheet.line[static_cast<size_t>(line)];
    if (!text.empty()) PrintAt(state.kit, text, line + 4, 11, state.ColourSet.textAttr);
  }
  if (saved == CommitResult::kPending) ShowFault(state, PendingText(pickError));
  return true;
}

}  // namespace lm
