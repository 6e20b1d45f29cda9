// Reading a season while a save may be under way: the readers (`rate`,
// `card`, `bets`, `backtest --data`, `check`) hold the commit lock shared
// while they read (see platform/commit_lock.h), so that no save changes the
// files meanwhile, and lay the journal of a save that is complete on the
// disk but not yet applied over what they read: what they see is the season
// wholly before or wholly after every save, and after every save the
// program has called saved.
#pragma once

#include <string>
#include <vector>

#include "database/season_check.h"
#include "platform/commit_lock.h"
#include "platform/transaction.h"

namespace lm {

// A command's hold on a season for reading. Made at the start of the
// command and kept until it has read all it reads:
//   SeasonReader reader(o.dir);
//   o.dir = reader.dir();
// dir() is the season directory itself, or, when a complete journal waits
// there, a private copy of the season's files with the journal applied
// (removed again when the reader ends). When the copy cannot be made the
// directory itself is read, as before the save.
class SeasonReader {
 public:
  explicit SeasonReader(const std::string& dir);
  ~SeasonReader();
  SeasonReader(const SeasonReader&) = delete;
  SeasonReader& operator=(const SeasonReader&) = delete;

  const std::string& dir() const { return read_; }
  // The season of the directory (LocateSeason): its shape and file names;
  // the classic shape of 1996 when it cannot be told (the command's own
  // reading of the season then names why).
  const SeasonShape& shape() const { return shape_; }
  // The first damaged record `check` finds in the files named (values out
  // of range), as the one line a reader refuses with ("" when there is none;
  // a file missing, unreadable, too short or too long the reader names
  // itself): "LINES96P.DAT is damaged:
  // record 5 (bytes 8..9): totalsLine = -12778: expected ...; `linemaker
  // check` lists the damage".
  std::string Damage(const std::vector<std::string>& files) const;
  // The same for the season's totals lines (and, with bets, its bets).
  std::string DamageOfLines(bool bets = false) const;
  // The files of the complete journal laid over the season (none: none was).
  const std::vector<std::string>& completed() const { return completed_; }

 private:
  CommitLock lock_;
  std::string read_;
  SeasonShape shape_;
  std::string copy_;  // the private copy's directory, "" when none
  std::vector<std::string> completed_;
};

// The season's bytes as `check` reads them, under the shared commit lock,
// with a complete journal laid over them.
struct SeasonRead {
  SeasonBytes season;
  JournalState journal = JournalState::kNone;
  std::vector<std::string> journalNames;  // the files of a complete journal
  std::string journalError;               // why a journal is refused or cannot be read
};
SeasonRead ReadSeasonForCheck(const std::string& dir, const SeasonShape& shape);

// A refused or unreadable journal as a problem of the season.
SeasonProblem JournalProblem(const std::string& error);

}  // namespace lm
