// The games CSV of data/ as `import`, `backtest` and `update` (the week
// import) read it, over the one CSV reader (common/csv_reader.h): the checks
// of a row field by field, in the one form of their messages, FILE:LINE:
// column N (NAME): what was expected, found "TEXT".
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "common/csv_reader.h"
#include "records/season_files.h"

namespace lm {

// A field reader for one row, reporting faults with line and column. Field i
// is the row's field in column at[i].
class Fields {
 public:
  // present: which of the fields are in the file (unset: all); one that is
  // not reads as empty.
  Fields(const CsvTable& t, const CsvTable::Row& row, const std::vector<size_t>& at, InputError& err,
         const std::vector<bool>* present = nullptr)
      : t_(t), row_(row), at_(at), err_(err), present_(present) {}

  const std::string& Text(size_t i) const {
    static const std::string kEmpty;
    return present_ != nullptr && !(*present_)[i] ? kEmpty : row_.fields[at_[i]];
  }
  int line() const { return row_.line; }

  // The fault of field i: what was expected, and the text found.
  bool Fail(size_t i, const std::string& what);
  // A whole number lo..hi.
  bool Int(size_t i, int lo, int hi, int& out);
  // A result figure: empty for a game without results (0), else lo..999.
  bool Stat(size_t i, int lo, int16_t& out);
  // A line in points, stored in tenths: a whole or half point of magnitude
  // below 100, negative only when allowed. Empty gives noLine.
  bool Line(size_t i, bool allowNegative, int16_t noLine, int16_t& tenths);
  // 0 or 1.
  bool Flag(size_t i);
  // A date YYYY-MM-DD from 1995 to 2094, given back as YYMMDD.
  bool Date(size_t i, int32_t& yymmdd);

 private:
  const CsvTable& t_;
  const CsvTable::Row& row_;
  const std::vector<size_t>& at_;
  InputError& err_;
  const std::vector<bool>* present_;
};

// ---- The games file ----

// Its columns by position in GamesHeader::at: the required ones first ...
enum GameColumn : size_t {
  kColSeason,
  kColWeek,
  kColDate,
  kColVisitor,
  kColHome,
  kColVisitorPoints,  // the eight result columns follow in this order
  kColVisitorRush,
  kColVisitorPass,
  kColVisitorTurnovers,
  kColHomePoints,
  kColHomeRush,
  kColHomePass,
  kColHomeTurnovers,
  kColHomeSpread,
  // ... then the ones checked when the header has them.
  kColVisitorName,
  kColHomeName,
  kColTotalLine,
  kColNeutralSite,
  kGameColumnCount,
};
constexpr size_t kFirstResultColumn = kColVisitorPoints;
constexpr size_t kResultColumns = 8;

struct GamesHeader {
  std::vector<size_t> at;     // kGameColumnCount columns (an absent optional one: 0)
  std::vector<bool> present;  // each column's presence
  int weekColumn = 0;         // the week's column number, from 1
  // A file of one season's weeks (the week import's): the season a row
  // without a season column is of (its date then none, 0).
  int seasonIfAbsent = 0;
  int Column(size_t i) const { return static_cast<int>(at[i]) + 1; }
};
// The columns of the header: the required ones must be there.
bool ReadGamesHeader(const CsvTable& t, GamesHeader& header, InputError& err);
// The columns of a file of the season's weeks: week, visitor and home must
// be there; the season and date (season taken as thisSeason), the results
// and the lines may be left out (empty in every row), and columns of other
// names are passed over.
bool ReadWeekFileHeader(const CsvTable& t, int thisSeason, GamesHeader& header, InputError& err);

// One row of the games file, checked.
struct GameRow {
  int line = 0;
  int season = 0;
  int32_t date = 0;           // YYMMDD
  GameRecord game;            // teams, week, the results (0 when none) and the spread (1000 when none)
  int16_t totalLine = 0;      // tenths; 0 when none (or no column)
  bool spreadGiven = false;   // the home_spread field is not empty
  int resultsGiven = 0;       // how many of the eight result fields are not empty
  int firstEmptyResult = -1;  // the first empty result field (0..7), -1 when none is
  int firstGivenResult = -1;  // the first given one, -1 when none is
};

// The name the teams file gives team t in season (compared with the
// visitor_name and home_name columns when the header has them), and what the
// message calls that file ("the teams file").
struct TeamNamesOf {
  std::function<std::string(int season, int team)> name;
  std::string source = "the teams file";
  // The team a visitor or home field names in season (a number, or a code),
  // 0 for none; unset: the field is a team number 1..32.
  std::function<int(int season, const std::string& field)> team = nullptr;
  // What the message of a field naming no team expects ("" : a number 1..32).
  std::function<std::string(int season)> expected = nullptr;
};

// Reads and checks one row: the season, week, date, team numbers (two
// different teams), the results (points 0..999, yards and turnovers
// -99..999; any may be empty), the spread and totals line (whole or half
// points), the names and the neutral-site flag when their columns are there.
bool ReadGameRow(const CsvTable& t, const CsvTable::Row& row, const GamesHeader& header, const TeamNamesOf& names,
                 GameRow& out, InputError& err);

}  // namespace lm
