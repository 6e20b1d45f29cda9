// LINESyyP.DAT: the totals line of every game copy.
#include "database/totals_lines.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstring>

#include "common/little_endian.h"

namespace lm {

// Entry 0 is filled too, but records count from 1, so it stands for no game.
TotalsLines::TotalsLines() { stored.fill(kNoTotalsLine); }

// Gives 0 both for a record number out of range and for a stored value that is not a totals line,
// so callers need only one test.
int16_t TotalsLines::At(int recNo) const {
  if (recNo < 1 || recNo > kTotalsLineRecords) return 0;
  const int16_t v = stored[static_cast<size_t>(recNo)];
  return IsTotalsLine(v) ? v : int16_t{0};
}

// The result is as long as the season's schedule has records, with record r at index r - 1. Values
// that are no totals line are written as kNoTotalsLine. stored is indexed without a check, so the
// shape must not have more records than it has entries.
std::vector<uint8_t> EncodeTotalsLines(const SeasonShape& shape, const TotalsLines& lines) {
  const int records = shape.ScheduleRecords();
  std::vector<uint8_t> bytes(static_cast<size_t>(records) * kTotalsLineLength);
  for (int r = 1; r <= records; ++r) {
    const int16_t v = lines.stored[static_cast<size_t>(r)];
    PutInt16(bytes.data() + static_cast<size_t>(r - 1) * kTotalsLineLength, IsTotalsLine(v) ? v : kNoTotalsLine);
  }
  return bytes;
}

// Keeps each value as found, even one that is no totals line; At turns those into 0. Records that
// the bytes do not wholly cover keep kNoTotalsLine.
TotalsLines DecodeTotalsLines(const std::vector<uint8_t>& bytes) {
  TotalsLines lines;
  for (int r = 1; r <= kTotalsLineRecords; ++r) {
    const size_t at = static_cast<size_t>(r - 1) * kTotalsLineLength;
    if (at + kTotalsLineLength > bytes.size()) break;
    lines.stored[static_cast<size_t>(r)] = GetInt16(bytes.data() + at);
  }
  return lines;
}

bool ReadTotalsLines(const std::string& dir, const SeasonShape& shape, TotalsLines* lines, std::string* error) {
  *lines = TotalsLines();
  const std::string name = shape.LinesFile();
  const std::string path = JoinPath(dir, name);
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0) {
    // Only a file that does not exist counts as a season without lines; any other failure is
    // reported, so that an unreadable file is not taken for an empty one.
    if (errno == ENOENT) return true;  // a season made before the file was kept
    if (error) *error = "cannot read " + path + ": " + std::strerror(errno);
    return false;
  }
  SeasonFile f;
  if (!f.Open(dir, name, false)) {
    if (error) *error = "cannot read " + path + ": " + f.error();
    return false;
  }
  const std::vector<uint8_t> bytes = f.ReadRecords(kTotalsLineLength, 1, shape.ScheduleRecords());
  // The error is checked before decoding, so after a failed read *lines still holds the empty
  // table set at the start.
  if (!f.error().empty()) {
    if (error) *error = "cannot read " + path + ": " + f.error();
    return false;
  }
  // Past the file's end the read gives zeros, which are no line.
  *lines = DecodeTotalsLines(bytes);
  return true;
}

// A record number outside the schedule adds nothing to the transaction and is not reported. Record
// 5 goes to offset (5 - 1) * 2 = 8, and a value that is no totals line clears the record.
void WriteTotalsLineIn(Transaction& tx, const SeasonShape& shape, int recNo, int16_t tenths) {
  if (recNo < 1 || recNo > shape.ScheduleRecords()) return;
  uint8_t bytes[kTotalsLineLength] = {};
  PutInt16(bytes, IsTotalsLine(tenths) ? tenths : kNoTotalsLine);
  tx.Write(shape.LinesFile(), static_cast<int64_t>(recNo - 1) * kTotalsLineLength, bytes, sizeof bytes);
}

void WriteGameTotalsLineIn(Transaction& tx, const SeasonShape& shape, int visitor, int visitorSlot, int home,
                           int homeSlot, int16_t tenths) {
  // A game is stored once under each team, so both copies get the same line in one transaction.
  // Slots count from 0. A side whose team or slot is not valid is skipped, and the other is still
  // written.
  for (const auto& [team, slot] : {std::pair{visitor, visitorSlot}, std::pair{home, homeSlot}})
    if (shape.IsTeam(team) && slot >= 0 && slot < shape.slots)
      WriteTotalsLineIn(tx, shape, TotalsLineRecord(shape, team, slot), tenths);
}

}  // namespace lm
