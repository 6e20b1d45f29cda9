// The week import ("Import Data..." and `linemaker update`): a file of games
// in the CSV of data/ (any rows of this season, such as one week cut from
// data/games-1995-1996.csv under its header) stored as typing them would
// store them: every line as "Picks..." stores a spread and records the
// program's pick, every result as "Data Entry..." stores each team's copy and
// grades the bets and picks on the game. All of it is one transaction: any
// fault in the file, or any write that fails, and nothing is written.
//
// The order, week by week from the file's first week on: the week's lines in
// the order the Picks list shows its games (each spread into both copies of
// its game, then its pick rated and recorded), then the week's results (each
// game's visitor's copy, then its home team's, each followed by the grading
// of the bets and picks on the game), so that the lines of a week are rated
// from the results of the weeks before it, as they would be in the program.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/transaction.h"

namespace lm {

// The settings the ratings of the lines are made with.
struct WeekImportSettings {
  int previousGamesUsed = 11;  // 4..11
  // "Last Year's Stats" as the program has it (on in weeks 1..3 whatever
  // it says, as there it cannot be switched off); none: as start-up sets it
  // for the game's week, on in weeks 1..5 (the command line).
  std::optional<bool> lastYearStats;
};

// Whether the line of a game of week is rated with last season's games.
bool UsesLastYearStats(const WeekImportSettings& settings, int week);

// What an import did.
struct WeekImportSummary {
  int resultsStored = 0;          // regular-season games whose results were stored
  int linesStored = 0;            // games whose spread was stored
  int betsGraded = 0;             // bets graded (each once, however often)
  int picksRecorded = 0;          // pick records written: replaced, appended or withdrawn
  int picksGraded = 0;            // pick records graded
  int gamesChanged = 0;           // games whose stored results or line the file's replaced
  int playoffResultsLeftOut = 0;  // results given for playoff games (never kept, as in Data Entry)
  bool pending = false;           // saved in the journal only; completed at the next start
  std::string pendingReason;      // why the files could not be written at once
  bool fileDeleted = false;       // Delete Import File: the file is gone
  std::string deleteError;        // it was to be deleted and could not be ("" when none)
};

// The summary on one line (the command line's), and as the window's rows.
std::string SummaryLine(const std::string& fileName, const WeekImportSummary& s);
std::vector<std::string> SummaryRows(const WeekImportSummary& s);

struct WeekImportRequest {
  std::string dataDir;   // the season directory ("" = the current one)
  std::string path;      // the file to read
  std::string fileName;  // the file as messages name it (as the user gave it)
  WeekImportSettings settings;
  bool deleteFile = false;  // Delete Import File: remove the file after an import that wrote everything
  DiskFaults* faults = nullptr;
};

// Imports the file. False with one message: the file's fault as import
// gives it (FILE:LINE: column N (NAME): what was expected, found "TEXT"),
// a file that cannot be read, or the season file that could not be written;
// nothing of the import is then written. The caller holds the season lock.
bool ImportWeekFile(const WeekImportRequest& request, WeekImportSummary* summary, std::string* error);

}  // namespace lm
