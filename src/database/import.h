// Importing a real season from CSV files:
//   linemaker import GAMES.CSV --teams TEAMS.CSV --into DIR [--results-through W] [--force]
// The games file holds two seasons. The earlier one becomes last season's
// file (regular-season results and closing spreads), the later one this
// season's schedule (and, through week W, its results and closing spreads).
// The team file gives the names and divisions. The shipped help text, help
// index and opening screen are added, so DIR is ready to run.
//
// Everything is built in memory first: a fault in the input writes nothing.
#pragma once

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
  int resultsThrough = 0;  // 0..17: this season's weeks that get results
};

// The six files of a season directory built from the input, or false with
// one message naming the file, the line, the column and what was expected.
bool BuildImportedSeason(const ImportInput& in, std::vector<OutputFile>* files, std::string* error);

// Reads the two CSV files, builds the season and writes it into dir, all or
// nothing. Files of the season already in dir are replaced only with force.
// On failure *pending tells the rare case in which the new files are in the
// season's journal and replace the old ones when the season is next opened.
bool ImportSeason(const std::string& gamesPath, const std::string& teamsPath, const std::string& dir,
                  int resultsThrough, bool force, std::string* error, bool* pending = nullptr);

// The import format's CSV reading, for other readers of the same files
// (backtest reads a column that import does not keep; the CSV itself is in
// database/games_csv.h).
// The whole file, or false with "Cannot read PATH: reason".
bool ReadInputFile(const std::string& path, std::string& text, std::string* error);
// The rows of a CSV text, or false with import's message naming the file, the line and the column.
bool ParseCsvTable(const std::string& fileName, const std::string& text, CsvTable* table, std::string* error);
// Import's message for a fault in a file at a line and a column (0: none given).
std::string InputFaultMessage(const std::string& fileName, int line, int column, const std::string& columnName,
                              const std::string& what);

}  // namespace lm
