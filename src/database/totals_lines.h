// LINES96P.DAT: the closing under/over (totals) line of every game copy of
// the schedule, kept beside SCHED96P.DAT, whose games carry only the spread.
// One 16-bit little-endian line in tenths of a point per record of length 2,
// numbered as the game records of SCHED96P.DAT are at length 24: team t's
// slot s is record 16*t - 3 + s, playoff game g of week w record
// PlayoffGameRecord(w, g). 1000 (or -1000) is no line; so is 0, which is
// what a record never written (a short file, a gap) reads as and what the
// Picks screen takes for a line left empty. A season without the file has
// no totals lines.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "records/season_files.h"

namespace lm {

inline constexpr const char* kTotalsLinesFile = "LINES96P.DAT";
constexpr int kTotalsLineLength = 2;
constexpr int kTotalsLineRecords = 515;  // as many as SCHED96P.DAT has game-sized records
constexpr int16_t kNoTotalsLine = 1000;

// A stored value that is a line: not 0 and not +-1000.
inline bool IsTotalsLine(int16_t stored) { return stored != 0 && stored != kNoTotalsLine && stored != -kNoTotalsLine; }

// The record of team's slot (0..15): the same number as its game record.
inline int TotalsLineRecord(int team, int slot) { return GameRecordNumber(team, slot); }

// Every record's stored value, index = record number (index 0 unused).
struct TotalsLines {
  std::array<int16_t, kTotalsLineRecords + 1> stored{};

  TotalsLines();  // every record no line
  // The line of a record in tenths, or 0 when it has none (or is out of range).
  int16_t At(int recNo) const;
  int16_t OfSlot(int team, int slot) const { return At(TotalsLineRecord(team, slot)); }
};

// The file's bytes: every record, no line where the table has none.
std::vector<uint8_t> EncodeTotalsLines(const TotalsLines& lines);
// The table from the file's bytes; records past the end have no line.
TotalsLines DecodeTotalsLines(const std::vector<uint8_t>& bytes);

// Reads dir's LINES96P.DAT. A missing file is no lines (true); anything else
// that cannot be read (not a regular file, a read error) is false with
// *error naming the file.
bool ReadTotalsLines(const std::string& dir, TotalsLines* lines, std::string* error);

// Opens dir's LINES96P.DAT for writing, making it (every record no line)
// when it is missing. False with *error naming the file.
bool OpenTotalsLinesForWriting(const std::string& dir, SeasonFile& lines, std::string* error);

// Writes one record's line (tenths; kNoTotalsLine for none) into a file
// opened for writing. False with *error naming the file.
bool WriteTotalsLine(SeasonFile& lines, int recNo, int16_t tenths, std::string* error);

// The line of one game into both teams' copies (regular season: the two
// teams' slots of the week; a team outside 1..30 or a slot outside 0..15
// is passed over). When the second cannot be written the first is put back.
bool WriteGameTotalsLine(SeasonFile& lines, int visitor, int visitorSlot, int home, int homeSlot, int16_t tenths,
                         std::string* error);
// The same on dir's file, opened (made when missing) and closed for the call.
bool WriteGameTotalsLine(const std::string& dir, int visitor, int visitorSlot, int home, int homeSlot, int16_t tenths,
                         std::string* error);

}  // namespace lm
