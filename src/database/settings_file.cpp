// CONFIG.DAT's records and the range rules applied when they are read.
#include "database/settings_file.h"

#include <sys/stat.h>

#include <cerrno>
#include <iterator>

#include "common/little_endian.h"
#include "platform/record_file.h"
#include "records/record_fields.h"

namespace lm {
namespace {

// A flag as the file holds it: -1 on, 0 off.
int16_t Flag(bool on) { return on ? int16_t{-1} : int16_t{0}; }

// The functions below walk kSettingsFields by record number, so the table needs exactly one entry
// per record, in the file's order.
static_assert(std::size(kSettingsFields) == kSettingsRecordCount);

// Whether record r's (from 0) value follows its field's rule.
bool Allowed(size_t r, int16_t v) { return Allows(kSettingsFields[r].rule, {}, v); }

// Where record r (from 0) starts.
size_t OffsetOf(size_t r) { return static_cast<size_t>(kSettingsFields[r].length) * r; }

}  // namespace

// Starts from base's values, overwrites those whose records are wholly present, then applies the
// range rules to the result. The rules therefore also cover values that came from base: one out of
// range there becomes the default as well.
Settings DecodeSettings(const uint8_t* bytes, size_t size, Settings base) {
  const Settings defaults;
  int16_t fields[kSettingsRecordCount] = {base.ColourScheme, base.VigRate, Flag(base.AutoVig), base.PreviousGamesUsed,
                                          Flag(base.DeleteImportFile)};
  // A record cut in half is not read: with 5 bytes, records 0 and 1 are taken, while record 2
  // would need bytes 4 and 5 and keeps base's value.
  for (size_t r = 0; r < kSettingsRecordCount && OffsetOf(r) + 2 <= size; ++r)
    fields[r] = GetInt16(bytes + OffsetOf(r));
  base.ColourScheme = fields[0];  // taken as it stands
  base.VigRate = Allowed(1, fields[1]) ? fields[1] : defaults.VigRate;
  base.AutoVig = Allowed(2, fields[2]) ? fields[2] != 0 : defaults.AutoVig;
  base.PreviousGamesUsed = Allowed(3, fields[3]) ? fields[3] : defaults.PreviousGamesUsed;
  base.DeleteImportFile = Allowed(4, fields[4]) ? fields[4] != 0 : defaults.DeleteImportFile;
  return base;
}

// Writes the values as they stand, without a range check; the rules are applied on reading. The
// order of the fields must match the one in DecodeSettings.
std::array<uint8_t, kSettingsFileBytes> EncodeSettings(const Settings& s) {
  std::array<uint8_t, kSettingsFileBytes> b{};
  const int16_t fields[kSettingsRecordCount] = {s.ColourScheme, s.VigRate, Flag(s.AutoVig), s.PreviousGamesUsed,
                                                Flag(s.DeleteImportFile)};
  for (size_t r = 0; r < kSettingsRecordCount; ++r) {
    PutInt16(b.data() + OffsetOf(r), fields[r]);
  }
  return b;
}

bool ReadSettingsFile(const std::string& dir, Settings& settings, std::string* error) {
  settings = Settings{};
  const std::string path = JoinPath(dir, kConfigFile);
  struct stat st {};
  // lstat does not follow links, so a link whose target is gone is not mistaken for a file never
  // written; it goes on to Open.
  if (::lstat(path.c_str(), &st) != 0 && errno == ENOENT) return true;  // never written: the defaults
  RecordFile file;
  if (!file.Open(path, FileAccess::kRead, kConfigFile)) {
    if (error) *error = file.error();
    return false;
  }
  uint8_t bytes[kSettingsFileBytes] = {};
  const size_t got = file.ReadAt(0, bytes, sizeof bytes);
  // A file shorter than expected is judged by got, not here: DecodeSettings fills the records it
  // lacks with defaults, so an empty file yields all of them.
  if (!file.error().empty()) {
    if (error) *error = file.error();
    return false;
  }
  settings = DecodeSettings(bytes, got);
  return true;
}

}  // namespace lm
