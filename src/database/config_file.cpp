// CONFIG.DAT for the run: read at start-up, replaced whole at exit.
#include "database/config_file.h"

namespace lm {

bool ConfigFile::Open(const std::string& dir) {
  Close();
  error_.clear();
  const std::string path = JoinPath(dir, kConfigFile);
  if (file_.Open(path, FileAccess::kCreate, kConfigFile)) return true;
  const std::string refusal = file_.error();
  // A file that may only be read still gives its settings for the run.
  if (file_.Open(path, FileAccess::kRead, kConfigFile)) {
    error_ = "Cannot write " + std::string(kConfigFile) + ": the file is read-only";
    return true;
  }
  error_ = refusal;
  return false;
}

int64_t ConfigFile::Size() const {
  const int64_t size = file_.Size();
  return size > 0 ? size : 0;
}

void ConfigFile::Read(std::array<int16_t, kConfigRecords>& values) const {
  if (!file_.IsOpen()) return;
  uint8_t bytes[kSettingsFileBytes] = {};
  const size_t got = file_.ReadAt(0, bytes, sizeof bytes);
  SettingsRecord s{values[0], values[1], values[2], values[3], values[4]};
  s = DecodeSettings(bytes, got, s);
  values = {s.ColourScheme, s.VigRate, s.AutoVig, s.PreviousGamesUsed, s.DeleteImportFile};
}

bool ConfigFile::Write(const std::array<int16_t, kConfigRecords>& values) {
  if (!CanSave()) {
    if (error_.empty()) error_ = "Cannot write " + std::string(kConfigFile) + ": the file is not open";
    return false;
  }
  const SettingsRecord s{values[0], values[1], values[2], values[3], values[4]};
  const std::array<uint8_t, kSettingsFileBytes> bytes = EncodeSettings(s);
  if (!ReplaceFileContents(file_.path(), {bytes.begin(), bytes.end()}, kConfigFile, &error_)) return false;
  // Stay open on the file now in place.
  const std::string path = file_.path();
  file_.Open(path, FileAccess::kReadWrite, kConfigFile);
  return true;
}

void ConfigFile::Close() { file_.Close(); }

}  // namespace lm
