// Grading the user's bets and the program's picks from one team's stored
// copy of a game, and saving a team's entered game with its grading.
#pragma once

#include <string>
#include <vector>

#include "records/season_files.h"

namespace lm {

// A record that names a game a team really played: week 1..22, two
// different team numbers 1..32 (the largest season's), one of them the team. Anything else in a
// team's slot is damaged and treated as no game.
bool IsTeamGame(const GameRecord& g, int team);

// True when the bet is one grading of (week, team) touches: not deleted, of
// that week, and on a game of that team (its team1 or its team2).
bool BetOnGame(const BetRecord& bet, int week, int team);
// Grades the bet from the game (points in stored visitor/home order): both
// scores, and won (-1), lost (1) or push (2). Margins are worked in tenths of
// a point, so only a whole-point line can push. A bet of an unknown type is
// left as it is (false).
bool GradeBet(BetRecord& bet, const GameRecord& game);

// True when the pick is one grading of (week, team) touches: not withdrawn,
// of that week, the team its picked team or its opponent.
bool PickOnGame(const PickRecord& pick, int week, int team);
// Gives the pick its two scores.
void GradePick(PickRecord& pick, const GameRecord& game);

// Grades every bet of BETS96P.DAT (or every pick of PICKS96P.DAT) on the
// team's game of the week: the file is read in one pass and only the graded
// records are written back. graded counts them. False with error set when a
// read or write failed.
// records, when given, gets the record numbers graded.
bool GradeBetsFile(SeasonFile& bets, const GameRecord& game, int week, int team, int* graded, std::string* error,
                   std::vector<int>* records = nullptr);
bool GradePicksFile(SeasonFile& picks, const GameRecord& game, int week, int team, int* graded, std::string* error,
                    std::vector<int>* records = nullptr);

struct SaveOutcome {
  bool saved = false;    // the team's copy of the game and its grading are the season's
  bool graded = false;   // the same: the results and the grading are one save
  bool pending = false;  // saved, but only in the journal: completed at the next start
  int betsGraded = 0;
  int picksGraded = 0;
  std::vector<int> betRecords, pickRecords;  // the record numbers graded
  std::string error;                         // the fault, for the user (also when pending)
};

// Stores the team's results (game in stored visitor/home order) into its
// own copy of the game at slot of SCHED96P.DAT in dir, keeping the fields
// results do not own as the file holds them, and grades the bets and picks
// of that game, all in one transaction: either all of it is saved or none
// of it (a read-only BETS96P.DAT or PICKS96P.DAT with something to grade
// saves nothing).
SaveOutcome SaveTeamGame(const std::string& dir, const SeasonShape& shape, int team, int slot, const GameRecord& game,
                         DiskFaults* faults = nullptr);

// The same inside a transaction the caller holds (the week import's, one
// for a whole file of games): the files of tx's directory are opened and
// joined to it, the team's copy written and the bets and picks graded, and
// nothing reaches the disk before the caller commits. False with out.error
// on a fault; the caller then drops tx. out.saved is left to the caller.
bool SaveTeamGameIn(Transaction& tx, const SeasonShape& shape, int team, int slot, const GameRecord& game,
                    SaveOutcome& out);

// The files a save that stores many team copies in one transaction (a
// week's import) keeps open across them: the schedule, bets and picks are
// opened, checked and read once, and the bets and picks graded in memory
// (their writes go to the transaction as each copy's do). Valid while
// nothing but SaveTeamGameIn writes the bets and picks of the transaction.
struct SaveFiles {
  bool open = false;
  SeasonFile schedule, bets, picks;
  SeasonFile* sharedSchedule = nullptr;  // the caller's schedule, open for writing and joined, used instead
  // The caller's picks file, used instead: open for writing and joined (or
  // made by the transaction), or open for reading when it cannot be written.
  SeasonFile* sharedPicks = nullptr;
  bool betsOpened = false, picksOpened = false;
  bool betsRead = false, picksRead = false;
  std::vector<uint8_t> betBytes, pickBytes;
};
bool SaveTeamGameIn(Transaction& tx, const SeasonShape& shape, int team, int slot, const GameRecord& game,
                    SaveOutcome& out, SaveFiles& files);

}  // namespace lm
