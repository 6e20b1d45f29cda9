/*
 * Keeps five 16-bit settings records in CONFIG.DAT behind one file descriptor. Open comes first;
 * Read and Write then work at fixed offsets on the open file, and Close or the destructor releases
 * it. Failures of Open and Write leave a message in error_, while Size and Read give no sign of
 * one.
 */
#include "shell/config_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace lm {

namespace {

// Must be called right after the failing call, before anything else changes errno.
std::string Reason(const std::string& what, const std::string& path) {
  return what + " " + path + ": " + std::strerror(errno);
}

}  // namespace

ConfigFile::~ConfigFile() { Close(); }

bool ConfigFile::Open(const std::string& dir) {
  Close();
  path_ = dir.empty() ? std::string(kConfigFile) : dir + "/" + kConfigFile;
  fd_ = ::open(path_.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
  if (fd_ < 0) {
    error_ = Reason("cannot open", path_);
    return false;
  }
  error_.clear();
  return true;
}

int64_t ConfigFile::Size() const {
  if (fd_ < 0) return 0;
  struct stat st {};
  if (::fstat(fd_, &st) != 0) return 0;
  return st.st_size;
}

void ConfigFile::Read(std::array<int16_t, kConfigRecords>& values) const {
  if (fd_ < 0) return;
  uint8_t bytes[2 * kConfigRecords] = {};
  const ssize_t got = ::pread(fd_, bytes, sizeof bytes, 0);
  if (got <= 0) return;
  for (int r = 0; r < kConfigRecords; ++r) {
    // Stops at a record that is only half there: with 5 bytes, r = 2 needs 6, so two values are
    // set.
    if (2 * r + 2 > got) break;
    values[static_cast<size_t>(r)] = static_cast<int16_t>(bytes[2 * r] | (bytes[2 * r + 1] << 8));
  }
}

bool ConfigFile::Write(const std::array<int16_t, kConfigRecords>& values) {
  if (fd_ < 0) {
    // A message left by a failed Open is kept, as it names the cause.
    if (error_.empty()) error_ = "cannot write " + path_ + ": the file is not open";
    return false;
  }
  uint8_t bytes[2 * kConfigRecords];
  for (int r = 0; r < kConfigRecords; ++r) {
    const auto v = static_cast<uint16_t>(values[static_cast<size_t>(r)]);
    bytes[2 * r] = static_cast<uint8_t>(v & 0xFF);
    bytes[2 * r + 1] = static_cast<uint8_t>(v >> 8);
  }
  size_t done = 0;
  while (done < sizeof bytes) {
    const ssize_t n = ::pwrite(fd_, bytes + done, sizeof bytes - done, static_cast<off_t>(done));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      error_ = Reason("cannot write", path_);
      return false;
    }
    done += static_cast<size_t>(n);
  }
  // A longer file keeps its old tail after the writes, so it is cut before the sync.
  if (::ftruncate(fd_, sizeof bytes) != 0) {
    error_ = Reason("cannot cut", path_);
    return false;
  }
  if (::fsync(fd_) != 0) {
    error_ = Reason("cannot sync", path_);
    return false;
  }
  return true;
}

void ConfigFile::Close() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
}

}  // namespace lm
