// LINES96P.DAT: the totals line of every game copy.
#include "database/totals_lines.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstring>

namespace lm {

namespace {

void Put16(uint8_t* at, int16_t v) {
  const auto u = static_cast<uint16_t>(v);
  at[0] = static_cast<uint8_t>(u & 0xFF);
  at[1] = static_cast<uint8_t>(u >> 8);
}

int16_t Get16(const uint8_t* at) { return static_cast<int16_t>(static_cast<uint16_t>(at[0] | (at[1] << 8))); }

constexpr int kFileBytes = kTotalsLineRecords * kTotalsLineLength;

}  // namespace

TotalsLines::TotalsLines() { stored.fill(kNoTotalsLine); }

int16_t TotalsLines::At(int recNo) const {
  if (recNo < 1 || recNo > kTotalsLineRecords) return 0;
  const int16_t v = stored[static_cast<size_t>(recNo)];
  return IsTotalsLine(v) ? v : int16_t{0};
}

std::vector<uint8_t> EncodeTotalsLines(const TotalsLines& lines) {
  std::vector<uint8_t> bytes(kFileBytes);
  for (int r = 1; r <= kTotalsLineRecords; ++r) {
    const int16_t v = lines.stored[static_cast<size_t>(r)];
    Put16(bytes.data() + static_cast<size_t>(r - 1) * kTotalsLineLength, IsTotalsLine(v) ? v : kNoTotalsLine);
  }
  return bytes;
}

TotalsLines DecodeTotalsLines(const std::vector<uint8_t>& bytes) {
  TotalsLines lines;
  for (int r = 1; r <= kTotalsLineRecords; ++r) {
    const size_t at = static_cast<size_t>(r - 1) * kTotalsLineLength;
    if (at + kTotalsLineLength > bytes.size()) break;
    lines.stored[static_cast<size_t>(r)] = Get16(bytes.data() + at);
  }
  return lines;
}

bool ReadTotalsLines(const std::string& dir, TotalsLines* lines, std::string* error) {
  *lines = TotalsLines();
  const std::string path = JoinPath(dir, kTotalsLinesFile);
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0) {
    if (errno == ENOENT) return true;  // a season made before the file was kept
    if (error) *error = "cannot read " + path + ": " + std::strerror(errno);
    return false;
  }
  SeasonFile f;
  if (!f.Open(dir, kTotalsLinesFile, false)) {
    if (error) *error = "cannot read " + path + ": " + f.error();
    return false;
  }
  const std::vector<uint8_t> bytes = f.ReadRecords(kTotalsLineLength, 1, kTotalsLineRecords);
  if (!f.error().empty()) {
    if (error) *error = "cannot read " + path + ": " + f.error();
    return false;
  }
  // Past the file's end the read gives zeros, which are no line.
  *lines = DecodeTotalsLines(bytes);
  return true;
}

bool OpenTotalsLinesForWriting(const std::string& dir, SeasonFile& lines, std::string* error) {
  if (!lines.Open(dir, kTotalsLinesFile, true, true)) {
    if (error) *error = lines.error();
    return false;
  }
  if (lines.Size() == 0) {
    // Just made: every record no line, as one write.
    const std::vector<uint8_t> empty = EncodeTotalsLines(TotalsLines());
    if (!lines.WriteRecord(kFileBytes, 1, empty.data())) {
      if (error) *error = lines.error();
      return false;
    }
  }
  return true;
}

bool WriteTotalsLine(SeasonFile& lines, int recNo, int16_t tenths, std::string* error) {
  if (recNo < 1 || recNo > kTotalsLineRecords) {
    if (error) *error = std::string(kTotalsLinesFile) + ": no record " + std::to_string(recNo);
    return false;
  }
  if (!lines.WriteInt(recNo, IsTotalsLine(tenths) ? tenths : kNoTotalsLine)) {
    if (error) *error = lines.error();
    return false;
  }
  return true;
}

bool WriteGameTotalsLine(SeasonFile& lines, int visitor, int visitorSlot, int home, int homeSlot, int16_t tenths,
                         std::string* error) {
  std::vector<std::pair<int, int16_t>> written;  // record, value before
  for (const auto& [team, slot] : {std::pair{visitor, visitorSlot}, std::pair{home, homeSlot}}) {
    if (ValidTeam(team) == 0 || slot < 0 || slot >= kSlots) continue;
    const int rec = TotalsLineRecord(team, slot);
    const int16_t before = lines.ReadInt(rec);
    if (!WriteTotalsLine(lines, rec, tenths, error)) {
      for (const auto& [r, v] : written) lines.WriteInt(r, v);  // the two copies agree as they did
      return false;
    }
    written.push_back({rec, before});
  }
  return true;
}

bool WriteGameTotalsLine(const std::string& dir, int visitor, int visitorSlot, int home, int homeSlot, int16_t tenths,
                         std::string* error) {
  SeasonFile lines;
  return OpenTotalsLinesForWriting(dir, lines, error) &&
         WriteGameTotalsLine(lines, visitor, visitorSlot, home, homeSlot, tenths, error);
}

}  // namespace lm
