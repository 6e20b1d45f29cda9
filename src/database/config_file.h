// CONFIG.DAT, the settings file (layout in database/settings_file.h). The
// file is opened (created empty when missing) at start-up and stays open
// until the program ends. A read-only CONFIG.DAT is still read; it is then
// never written, and CanSave() says so from start-up on.
#pragma once

#include <cstdint>
#include <string>

#include "database/settings_file.h"
#include "platform/record_file.h"

namespace lm {

class ConfigFile {
 public:
  ConfigFile() = default;
  ConfigFile(const ConfigFile&) = delete;
  ConfigFile& operator=(const ConfigFile&) = delete;

  // Opens dir/CONFIG.DAT for reading and writing, creating it empty when it
  // does not exist; a read-only file is opened for reading. False (and
  // error()) when neither works.
  bool Open(const std::string& dir);
  bool IsOpen() const { return file_.IsOpen(); }
  // True when the settings can be written at exit: the file is open for
  // writing. Otherwise error() tells why not.
  bool CanSave() const { return file_.IsOpen() && file_.writable(); }
  int64_t Size() const;

  // Reads the records 1..5 that are wholly present into settings (the
  // settings of missing or partial records keep what they hold); a value
  // outside its range takes its default (see DecodeSettings).
  void Read(Settings& settings) const;

  // Writes the five records so that the file holds either its old contents
  // or exactly the ten new bytes, synced to the disk. False (and error()) on
  // any failure, also when the file is read-only.
  bool Write(const Settings& settings);

  void Close();
  const std::string& error() const { return error_; }
  const std::string& path() const { return file_.path(); }

 private:
  mutable RecordFile file_;
  std::string error_;
};

}  // namespace lm
