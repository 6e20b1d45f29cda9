// Finding damage in a season directory: the start-up test of the three
// shipped files' lengths, and `linemaker check`, which reads every file of
// the season and lists each problem with its file, record, field and value.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "records/season_shape.h"

namespace lm {

// The shortest a classic season's files may be: their layouts end there.
constexpr int64_t kScheduleBytes = 515 * 24;    // SCHED96P.DAT
constexpr int64_t kLastSeasonBytes = 486 * 24;  // STATS95P.DAT
constexpr int64_t kTeamsBytes = 468;            // TEAMS96P.DAT

struct DamagedFile {
  std::string name;    // e.g. "SCHED96P.DAT"
  std::string reason;  // one line: what is wrong with it
};

// The first of SCHED96P.DAT, STATS95P.DAT and TEAMS96P.DAT in dir that is
// shorter than its layout, is not a regular file or cannot be read to its
// end (an I/O error); none when all are sound. A missing file is not
// reported here. Opens files without blocking, so a special file in a season
// file's place cannot make it wait.
std::optional<DamagedFile> FindDamagedSeasonFile(const std::string& dir, const SeasonShape& shape);

// The reason a file of `size` bytes is too short for `name`, or "" when it
// is long enough (names other than the season's schedule, last season's
// and teams files are never too short).
std::string ShortFileReason(const SeasonShape& shape, const std::string& name, int64_t size);

// One problem found by the check.
struct SeasonProblem {
  std::string file;
  int record = 0;        // 0: the file as a whole
  int recordLength = 0;  // the record length the record number counts in
  std::string field;     // "" for the file as a whole
  std::string value;
  std::string what;  // what was expected, or what is wrong
};

// "SCHED96P.DAT: record 13 (bytes 288..311): visitor = 31: expected a team 1..30"
std::string ProblemText(const SeasonProblem& p);

// The files of a season as read: the name maps to the bytes, or to nothing
// when the file is missing. readErrors: files that could not be read, with
// the reason.
struct SeasonBytes {
  SeasonShape shape;  // the season the files are of
  std::map<std::string, std::optional<std::vector<uint8_t>>> files;
  std::map<std::string, std::string> readErrors;
};

// Reads a whole regular file of at most largest bytes without ever waiting
// on a special one: opened without blocking, checked, then read. False with
// error (and missing for a file that is not there) when it cannot be read,
// is not a regular file or is longer than largest ("it is N bytes long, ...").
bool ReadRegularFile(const std::string& path, std::vector<uint8_t>& out, bool& missing, std::string& error,
                     int64_t largest);

// Reads SCHED96P.DAT, STATS95P.DAT, LMK.IDX, LMK_OPN.DAT, TEAMS96P.DAT,
// BETS96P.DAT, PICKS96P.DAT, CONFIG.DAT and LINES96P.DAT from dir; anything that is not a regular file is a read
// error, found without waiting.
SeasonBytes ReadSeasonBytes(const std::string& dir, const SeasonShape& shape);

// Every problem of the season: files missing (the five start-up needs, help
// index and opening screen included), too short or unreadable; team
// numbers outside 1..30; weeks outside their range; a game whose two copies
// disagree on teams, week or spread; results outside -99..999; home-field
// values outside 0..9; divisions outside 1..6; partial and out-of-range
// records in BETS96P.DAT and PICKS96P.DAT; settings in CONFIG.DAT outside
// their ranges; totals lines in LINES96P.DAT outside 0..999 tenths (1000
// no line), a partial record, or a game whose two copies disagree on it
// (BETS96P.DAT, PICKS96P.DAT, CONFIG.DAT and LINES96P.DAT may be missing:
// the program makes them, and a season without totals lines has none). Pure.
std::vector<SeasonProblem> CheckSeason(const SeasonBytes& season);

}  // namespace lm
