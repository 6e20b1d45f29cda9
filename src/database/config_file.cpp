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

void ConfigFile::Read(Settings& settings) const {
  if (!file_.IsOpen()) return;
  uint8_t bytes[kSettingsFileBytes] = {};
  const size_t got = file_.ReadAt(0, bytes, sizeof bytes);
  settings = DecodeSettings(bytes, got, settings);
}

bool ConfigFile::Write(const Settings& settings) {
  if (!CanSave()) {
    if (error_.empty()) error_ = "Cannot write " + std::string(kConfigFile) + ": the file is not open";
    return false;
  }
  const std::array<uint8_t, kSettingsFileBytes> bytes = EncodeSettings(settings);
  if (!ReplaceFileContents(file_.path(), {bytes.begin(), bytes.end()}, kConfigFile, &error_)) return false;
  // Stay open on the file now in place.
  const std::string path = file_.path();
  file_.Open(path, FileAccess::kReadWrite, kConfigFile);
  return true;
}

void ConfigFile::Close() { file_.Close(); }

}  // namespace lm
