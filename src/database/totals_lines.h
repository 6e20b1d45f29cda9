// LINESyyP.DAT: the closing under/over (totals) line of every game copy of
// the schedule, kept beside the schedule file, whose games carry only the spread.
// One 16-bit little-endian line in tenths of a point per record of length 2,
// numbered as the game records of the schedule are at length 24 (team t's
// slot s is record GameRecordNumber(t, s), playoff game g of week w record
// PlayoffGameRecord(w, g)), and as many records as the schedule has. 1000 (or -1000) is no line; so is 0, which is
// what a record never written (a short file, a gap) reads as and what the
// Picks screen takes for a line left empty. A season without the file has
// no totals lines.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/transaction.h"
#include "records/season_files.h"
#include "records/season_image.h"

namespace lm {

constexpr int kTotalsLineLength = 2;
constexpr int kTotalsLineRecords = kMaxScheduleRecords;  // the most a season's file has
constexpr int16_t kNoTotalsLine = 1000;

// A stored value that is a line: not 0 and not +-1000.
inline bool IsTotalsLine(int16_t stored) { return stored != 0 && stored != kNoTotalsLine && stored != -kNoTotalsLine; }

// The record of team's slot (0..15): the same number as its game record.
inline int TotalsLineRecord(const SeasonShape& shape, int team, int slot) {
  return shape.GameRecordNumber(team, slot);
}

// Every record's stored value, index = record number (index 0 unused).
struct TotalsLines {
  std::array<int16_t, kTotalsLineRecords + 1> stored{};

  TotalsLines();  // every record no line
  // The line of a record in tenths, or 0 when it has none (or is out of range).
  int16_t At(int recNo) const;
  int16_t OfSlot(const SeasonShape& shape, int team, int slot) const {
    return At(TotalsLineRecord(shape, team, slot));
  }
};

// The file's bytes: every record of the shape's file, no line where the table has none.
std::vector<uint8_t> EncodeTotalsLines(const SeasonShape& shape, const TotalsLines& lines);
// The table from the file's bytes; records past the end have no line.
TotalsLines DecodeTotalsLines(const std::vector<uint8_t>& bytes);

// Reads dir's totals lines file. A missing file is no lines (true); anything
// else that cannot be read (not a regular file, a read error) is false with
// *error naming the file.
bool ReadTotalsLines(const std::string& dir, const SeasonShape& shape, TotalsLines* lines, std::string* error);

// One record's line (tenths; kNoTotalsLine, or anything that is no line,
// for none) as part of a save's transaction tx. A missing file is made by
// the commit; its records never written read as no line.
void WriteTotalsLineIn(Transaction& tx, const SeasonShape& shape, int recNo, int16_t tenths);
// The line of one game into both teams' copies (regular season: the two
// teams' slots of the week; a team or a slot outside the season is passed
// over), in the same transaction.
void WriteGameTotalsLineIn(Transaction& tx, const SeasonShape& shape, int visitor, int visitorSlot, int home,
                           int homeSlot, int16_t tenths);

}  // namespace lm
