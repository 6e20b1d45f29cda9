// The records the Picks command writes: the game's spread in both teams'
// copies (or its playoff slot), a playoff slot's two teams, the game's pick
// in PICKS96P.DAT and the user's bets in BETS96P.DAT. Every write reads the
// whole record, changes its fields and writes it back; a failed write gives
// its reason in *error.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "picks/plays.h"
#include "picks/team_statistics.h"
#include "picks/week_games.h"
#include "platform/transaction.h"
#include "records/season_files.h"

namespace lm {

// ---- The week's bets ----
// Dollars bet on games of the week: every bet of that week not deleted.
int32_t WeekBetTotal(const std::vector<BetRecord>& bets, int week);

// Bet types.
constexpr int16_t kTeamBet = -1;
constexpr int16_t kUnderBet = 1;
constexpr int16_t kOverBet = 2;

// A bet on a team against the spread (homeSide: on the home team) or on the
// under or the over of the totals line, as it is placed (not graded).
BetRecord TeamBet(int week, int home, int visitor, bool homeSide, double homeSpread, int amount, int vig);
BetRecord TotalsBet(int week, int16_t betType, int home, int visitor, double totalsLine, int amount, int vig);

// ---- The game's pick ----
struct PickPlacement {
  int recordNumber = 0;  // where to write it (1..), 0: nothing is written
  PickRecord record;
};

// The game's pick: the week's first record naming the key team (the picked
// team, or the home team without a play) as picked or other team is
// replaced; without one a new record follows the last, but only when there
// is a play. A record replaced without a play is withdrawn (pickSide 1,
// home team and visitor, the home side's line).
PickPlacement PlacePick(const std::vector<PickRecord>& picks, int week, int home, int visitor, const SidePlay& side,
                        int16_t lastYearStats, int16_t gamesUsed);

// ---- Writing ----
// False (with the reason) when the file is not open for writing or nobody
// may write it any more (made read-only while the program runs).
bool CheckWritable(const SeasonFile& file, std::string* error);

// The home spread into both teams' copies of a regular-season game (the
// slots of the list entry), or into the playoff slot. When the second copy
// cannot be written the first is put back as it was.
bool StoreSpread(SeasonFile& schedule, const SeasonShape& shape, const WeekGame& game, int week, int16_t homeSpread,
                 std::string* error);
// The game's totals line (tenths; kNoTotalsLine for none) into LINES96P.DAT
// as part of a save's transaction tx: both teams' copies (the slots of the
// list entry), or the playoff slot's record. A missing file is made by the
// commit; its records never written read as no line.
void StoreTotalsLineIn(Transaction& tx, const SeasonShape& shape, const WeekGame& game, int week, int16_t tenths);
// A playoff slot's two teams, with no line.
bool StorePlayoffTeams(SeasonFile& schedule, const SeasonShape& shape, int week, int game, int visitor, int home,
                       std::string* error);
bool StorePick(SeasonFile& picks, const PickPlacement& placement, std::string* error);
// The picks file of tx's directory for a save: joined to tx when it can be
// written, made by tx's commit when it is missing, and otherwise opened for
// reading with *cannotWrite saying why (a fault only when a pick is to be
// written). False with *error when it is there and cannot be read at all.
bool OpenPicksForSave(Transaction& tx, const SeasonShape& shape, SeasonFile& picks, std::string* cannotWrite,
                      std::string* error);

// ---- A game rated at its lines and its pick recorded ----
// What Picks does once a game's spread is stored ("Information Correct?"
// answered Y), and the week import for every line of its file: the game of
// inputs.currentWeek rated from the schedule (last season's games from
// dataDir when needed), the plays decided at the spread (points, home side)
// and the totals line (0: none), and the pick placed in PICKS96P.DAT with
// the settings of the rating (lastYearStats -1 or 0, gamesUsed).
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
bool StoreBet(SeasonFile& bets, int recordNumber, const BetRecord& bet, std::string* error);

}  // namespace lm
