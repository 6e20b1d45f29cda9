// File and disk services over record files.
#include "ui/files.h"

#include <dirent.h>
#include <fcntl.h>
#include <fnmatch.h>
#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <cstring>

namespace lm {
namespace {

// Finds, reads and probes files named relative to a directory, with PathOf as the common step that
// checks a name and joins it to the directory. FileReader keeps its own position and passes it to
// each read, so Seek only changes a number. Failures show as false, -1, an empty string or
// untouched data, not as an error code.
constexpr size_t kLongestName = 64;
constexpr size_t kImageHeaderBytes = 7;
constexpr const char* kDiskTestFile = "LIKE-WOW.MAN";

// The path of a file name, or false when the name is refused.
bool PathOf(const std::string& dir, std::string_view name, std::string& path) {
  // The length limit covers the name alone, not the directory. A NUL inside the name would end the
  // path early in the C calls.
  if (name.empty() || name.size() > kLongestName || name.find('\0') != std::string_view::npos) return false;
  if (dir.empty() || name.front() == '/')
    path.assign(name);
  else
    path = dir + "/" + std::string(name);
  return true;
}

}  // namespace

bool FileExists(const std::string& dir, std::string_view name) {
  std::string path;
  if (!PathOf(dir, name, path)) return false;
  // Wildcards belong to the last part of the name only.
  const size_t slash = path.rfind('/');
  const std::string parent = slash == std::string::npos ? "." : (slash == 0 ? "/" : path.substr(0, slash));
  const std::string pattern = slash == std::string::npos ? path : path.substr(slash + 1);
  if (pattern.empty()) return false;
  DIR* d = ::opendir(parent.c_str());
  if (!d) return false;
  bool found = false;
  while (const dirent* e = ::readdir(d)) {
    // Backslash is an ordinary character in the pattern. The entries "." and ".." can match "*" as
    // well; the S_ISREG test below drops them.
    if (::fnmatch(pattern.c_str(), e->d_name, FNM_NOESCAPE) != 0) continue;
    struct stat st {};
    const std::string full = parent + "/" + e->d_name;
    if (::stat(full.c_str(), &st) == 0 && S_ISREG(st.st_mode)) {
      found = true;
      break;
    }
  }
  ::closedir(d);
  return found;
}

bool FileReader::Open(const std::string& dir, std::string_view name) {
  file_.Close();
  // Done before the name is checked, so after a failed Open the reader is closed and no longer on
  // the earlier file.
  position_ = 0;
  std::string path;
  return PathOf(dir, name, path) && file_.Open(path, FileAccess::kRead);
}

int32_t FileReader::Size() const {
  const int64_t size = file_.Size();
  return size < 0 || size > INT32_MAX ? -1 : static_cast<int32_t>(size);
}

void FileReader::Seek(int64_t position) {
  if (position >= 0) position_ = position;
}

void FileReader::Read(void* memory, size_t count) {
  if (!file_.IsOpen() || count == 0 || memory == nullptr) return;
  position_ += static_cast<int64_t>(file_.ReadAt(position_, memory, count));
}

std::string FileReader::ReadLine(std::string& buffer) {
  if (!file_.IsOpen() || buffer.empty()) return {};
  // The buffer's size caps one read, so a longer line comes back in pieces. An empty line gives an
  // empty string too, but moves the position.
  const size_t got = file_.ReadAt(position_, buffer.data(), buffer.size());
  if (got == 0) return {};
  size_t length = got;
  const void* cr = std::memchr(buffer.data(), '\r', got);
  if (cr) {
    // Past the carriage return and the line feed after it.
    length = static_cast<size_t>(static_cast<const char*>(cr) - buffer.data());
    // With "AB\r\nCD" this returns AB and moves from 0 to 4. The second byte is skipped unchecked,
    // even if it lies beyond the buffer.
    position_ += static_cast<int64_t>(length) + 2;
  } else {
    position_ += static_cast<int64_t>(got);
  }
  if (length > 0 && buffer[length - 1] == '\x1A') --length;
  return buffer.substr(0, length);
}

void LoadScreenImage(Kit& kit, const std::string& dir, std::string_view name) {
  RecordFile file;
  std::string path;
  if (!PathOf(dir, name, path) || !file.Open(path, FileAccess::kRead)) return;
  uint8_t header[kImageHeaderBytes];
  if (file.ReadAt(0, header, sizeof header) != sizeof header) return;
  std::string bytes(kScreenCells * 2, '\0');
  // Characters and attributes alternate after the header. A short file changes only the cells it
  // covers.
  const size_t got = file.ReadAt(kImageHeaderBytes, bytes.data(), bytes.size());
  for (size_t i = 0; i < got; ++i) {
    Cell& cell = kit.con.cells[i / 2];
    (i % 2 == 0 ? cell.ch : cell.attr) = static_cast<uint8_t>(bytes[i]);
  }
}

bool DiskWritable(const std::string& dir) {
  // One working disk: the data directory.
  std::string path;
  PathOf(dir, kDiskTestFile, path);
  // An existing file of this name is emptied and then removed, so no data may be kept under it.
  // O_NONBLOCK makes a FIFO without a reader fail instead of waiting.
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0666);
  if (fd < 0) return false;
  ::close(fd);
  ::unlink(path.c_str());
  return true;
}

}  // namespace lm
