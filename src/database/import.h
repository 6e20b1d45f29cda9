// Importing a real season from CSV files:
//   linemaker import GAMES.CSV --teams TEAMS.CSV --into DIR [--season YEAR] [--results-through W] [--force]
// The games file holds one or more seasons. The one chosen (the latest by
// default) becomes this season's schedule (and, through week W, its results
// and closing spreads); the year before, when the file has it, last season's
// file (regular-season results and closing spreads), its teams joined to
// this season's by franchise. A file of the year alone gives a last season
// without games. A season whose result and line columns are empty (a
// published schedule) imports as a season ready to follow from week 1.
//
// The teams file gives the names and divisions: one row a team (the team
// numbers of the games file), or one row a team and season with a code and
// a franchise (the games file then names teams by code). The season's shape
// (teams, divisions, games a team, weeks, wild-card games) follows from the
// two files. The shipped help text, help index and opening screen are added,
// so DIR is ready to run.
//
// Everything is built in memory first: a fault in the input writes nothing.
#pragma once

#include <set>
#include <string>
#include <vector>

#include "database/file_output.h"
#include "database/games_csv.h"

namespace lm {

struct ImportInput {
  std::string gamesName;  // as the user named the file, for messages
  std::string gamesText;
  std::string teamsName;
  std::string teamsText;
  int resultsThrough = 0;  // 0..the regular weeks: this season's weeks that get results
  int season = 0;          // the season to import; 0: the latest of the games file
  bool everyResult = false;  // results through the last regular week, whatever resultsThrough says
};

// What an import made, for its report.
struct ImportedSeason {
  SeasonShape shape;
  int games = 0;  // this season's regular-season games
};

// The six files of a season directory built from the input, or false with
// one message naming the file, the line, the column and what was expected.
bool BuildImportedSeason(const ImportInput& in, std::vector<OutputFile>* files, std::string* error,
                         ImportedSeason* made = nullptr);

// Reads the two CSV files, builds the season and writes it into dir, all or
// nothing. Files of the season already in dir are replaced only with force.
// On failure *pending tells the rare case in which the new files are in the
// season's journal and replace the old ones when the season is next opened.
// A directory holding another year's season is refused.
bool ImportSeason(const std::string& gamesPath, const std::string& teamsPath, const std::string& dir,
                  int resultsThrough, bool force, std::string* error, bool* pending = nullptr, int season = 0,
                  ImportedSeason* made = nullptr);

// The seasons of a games file, read at a glance from its season column
// (rows whose season is no four-digit year are left out; none for a file
// without the column or with quotes after its header).
std::set<int> SeasonsOfGamesFile(const std::string& gamesText);

// The import format's CSV reading, for other readers of the same files
// (backtest reads a column that import does not keep; the CSV itself is in
// database/games_csv.h).
// The whole file, or false with "Cannot read PATH: reason" (also for a
// file of more than 64 MiB, which no file of games or teams is).
bool ReadInputFile(const std::string& path, std::string& text, std::string* error);
// The rows of a CSV text, or false with import's message naming the file, the line and the column.
bool ParseCsvTable(const std::string& fileName, const std::string& text, CsvTable* table, std::string* error);
// Import's message for a fault in a file at a line and a column (0: none given).
std::string InputFaultMessage(const std::string& fileName, int line, int column, const std::string& columnName,
                              const std::string& what);

}  // namespace lm
