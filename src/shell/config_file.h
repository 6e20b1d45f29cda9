// CONFIG.DAT: the five settings as 2-byte little-endian records. The file is
// opened (created empty when missing) at start-up and stays open until the
// program ends.
#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace lm {

constexpr const char* kConfigFile = "CONFIG.DAT";
constexpr int kConfigRecords = 5;

class ConfigFile {
 public:
  ConfigFile() = default;
  ~ConfigFile();
  ConfigFile(const ConfigFile&) = delete;
  ConfigFile& operator=(const ConfigFile&) = delete;

  // Opens dir/CONFIG.DAT for reading and writing, creating it empty when it
  // does not exist. False (and error()) when that fails.
  bool Open(const std::string& dir);
  bool IsOpen() const { return fd_ >= 0; }
  int64_t Size() const;

  // Reads the records 1..5 that are wholly present into values[0..4]; the
  // entries of missing (or partial) records keep what they hold.
  void Read(std::array<int16_t, kConfigRecords>& values) const;

  // Writes the five records, cuts the file to 10 bytes and makes it reach
  // the disk. False (and error()) on any failure.
  bool Write(const std::array<int16_t, kConfigRecords>& values);

  void Close();
  const std::string& error() const { return error_; }
  const std::string& path() const { return path_; }

 private:
  int fd_ = -1;
  std::string path_;
  std::string error_;
};

}  // namespace lm
