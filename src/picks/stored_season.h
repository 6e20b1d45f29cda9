// A user's season directory read into memory for the reports that replay
// or rate many games at once (`card`, `backtest --data`): both seasons'
// team blocks, the home-field values, the names, the week dates, the kept
// totals lines and the settings, each file read once.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "database/settings_file.h"
#include "database/season_dates.h"
#include "database/totals_lines.h"
#include "picks/backtest.h"

namespace lm {

struct StoredSeason {
  // Slots, home field, names (trailing blanks removed), this season's totals
  // lines by slot; the years from the week dates of the two files.
  BacktestSeason season;
  ByTeam<std::string> teamNames;       // 1..teams as stored (13 characters); 0 and past the teams empty
  ByTeam<std::string> teamCodes;       // 1..teams, "" where the teams file keeps none
  WeekDateTable weekDates{};           // 1..weeks, YYMMDD
  TotalsLines lines;                   // every record of the totals lines file
  Settings settings;
};

// Finds the season in dir, as every reader of a season directory does: its
// shape, or false with one line in *error (no season there, with what to do;
// the files of two seasons).
bool LocateStoredSeason(const std::string& dir, SeasonShape* shape, std::string* error);

// Reads dir's schedule, last season's, teams and totals lines files (none:
// no totals lines) and CONFIG.DAT (none: the defaults). False with one line
// in *error naming the directory or the file: no season there, a file that
// is not a regular file, cannot be read or is too short for its layout.
bool ReadStoredSeason(const std::string& dir, StoredSeason* stored, std::string* error);

// The last regular-season week in which a game of this season has results
// (in either team's copy); 0 when none has.
int LastWeekWithResults(const BacktestSeason& season);

// The game as graded: with the results of whichever copy has them (the
// visitor's first), as each team's figures are entered into its own copy.
// A playoff game (not in the blocks) is returned as given.
GameRecord GradedCopy(const BacktestSeason& season, const GameRecord& game);

}  // namespace lm
