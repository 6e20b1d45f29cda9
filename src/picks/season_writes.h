// The records the Picks command writes: the game's spread in both teams'
// copies (or its playoff slot), its totals line, a playoff slot's two teams,
// the game's pick in PICKS96P.DAT and the user's bets in BETS96P.DAT. Every
// write reads the whole record, changes its fields and writes it back; a
// failed write gives its reason in *error.
#pragma once

#include <cstdint>
#include <string>

#include "picks/pick_placement.h"
#include "picks/week_games.h"
#include "platform/transaction.h"
#include "records/season_files.h"

namespace lm {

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
bool StoreBet(SeasonFile& bets, int recordNumber, const BetRecord& bet, std::string* error);

}  // namespace lm
