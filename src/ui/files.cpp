// File and disk services over record files. A handle keeps its file and the
// position that SeekFile, ReadBlock and ReadLine work from.
#include "ui/files.h"

#include <dirent.h>
#include <fcntl.h>
#include <fnmatch.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <cstring>

namespace lm {
namespace {

constexpr size_t kLongestName = 64;
constexpr int kFirstHandle = 5;
constexpr size_t kImageHeaderBytes = 7;
constexpr size_t kLargestImage = 65535;
constexpr const char* kDiskTestFile = "LIKE-WOW.MAN";

// The path of a file name, or false when the name is refused.
bool PathOf(const Kit& kit, std::string_view name, std::string& path) {
  if (name.empty() || name.size() > kLongestName || name.find('\0') != std::string_view::npos) return false;
  if (kit.dataDir.empty() || name.front() == '/')
    path.assign(name);
  else
    path = kit.dataDir + "/" + std::string(name);
  return true;
}

OpenHandle* HandleOf(Kit& kit, int handle) {
  const auto it = kit.files.find(handle);
  return it == kit.files.end() ? nullptr : &it->second;
}

void Open(Kit& kit, std::string_view name, FileAccess access, int& handle) {
  handle = -1;
  std::string path;
  if (!PathOf(kit, name, path)) return;
  RecordFile file;
  if (!file.Open(path, access)) return;
  int h = kFirstHandle;
  while (kit.files.count(h) != 0) ++h;
  if (h > INT16_MAX) return;
  kit.files[h] = OpenHandle{std::move(file), 0};
  handle = h;
}

// An image file opened for reading; false when it cannot be.
bool OpenImage(const Kit& kit, std::string_view name, RecordFile& file) {
  std::string path;
  return PathOf(kit, name, path) && file.Open(path, FileAccess::kRead);
}

}  // namespace

int FileExists(Kit& kit, std::string_view name) {
  std::string path;
  if (!PathOf(kit, name, path)) return 0;
  // Wildcards belong to the last part of the name only.
  const size_t slash = path.rfind('/');
  const std::string dir = slash == std::string::npos ? "." : (slash == 0 ? "/" : path.substr(0, slash));
  const std::string pattern = slash == std::string::npos ? path : path.substr(slash + 1);
  if (pattern.empty()) return 0;
  DIR* d = ::opendir(dir.c_str());
  if (!d) return 0;
  int found = 0;
  while (const dirent* e = ::readdir(d)) {
    if (::fnmatch(pattern.c_str(), e->d_name, FNM_NOESCAPE) != 0) continue;
    struct stat st {};
    const std::string full = dir + "/" + e->d_name;
    if (::stat(full.c_str(), &st) == 0 && S_ISREG(st.st_mode)) {
      found = -1;
      break;
    }
  }
  ::closedir(d);
  return found;
}

void OpenFile(Kit& kit, std::string_view name, int& handle) { Open(kit, name, FileAccess::kReadWrite, handle); }

void OpenFileReadOnly(Kit& kit, std::string_view name, int& handle) { Open(kit, name, FileAccess::kRead, handle); }

int32_t FileSize(Kit& kit, int handle) {
  const OpenHandle* h = HandleOf(kit, handle);
  const int64_t size = h ? h->file.Size() : -1;
  return size < 0 || size > INT32_MAX ? -1 : static_cast<int32_t>(size);
}

void SeekFile(Kit& kit, int handle, int32_t position) {
  if (handle == 0 || position < 0) return;
  if (OpenHandle* h = HandleOf(kit, handle)) h->position = position;
}

void ReadBlock(Kit& kit, int handle, void* memory, int count) {
  OpenHandle* h = HandleOf(kit, handle);
  if (!h || count <= 0 || memory == nullptr) return;
  h->position += static_cast<int64_t>(h->file.ReadAt(h->position, memory, static_cast<size_t>(count)));
}

std::string ReadLine(Kit& kit, int handle, std::string& buffer) {
  OpenHandle* h = HandleOf(kit, handle);
  if (!h || buffer.empty()) return {};
  const size_t got = h->file.ReadAt(h->position, buffer.data(), buffer.size());
  if (got == 0) return {};
  size_t length = got;
  const void* cr = std::memchr(buffer.data(), '\r', got);
  if (cr) {
    // Past the carriage return and the line feed after it.
    length = static_cast<size_t>(static_cast<const char*>(cr) - buffer.data());
    h->position += static_cast<int64_t>(length) + 2;
  } else {
    h->position += static_cast<int64_t>(got);
  }
  if (length > 0 && buffer[length - 1] == '\x1A') --length;
  return buffer.substr(0, length);
}

void CloseFile(Kit& kit, int handle) {
  if (handle >= 0 && handle < kFirstHandle) return;
  kit.files.erase(handle);
}

void CloseAllFiles(Kit& kit) { kit.files.clear(); }

void LoadImage(Kit& kit, std::string_view name, void* memory, size_t size) {
  RecordFile file;
  if (memory == nullptr || !OpenImage(kit, name, file)) return;
  file.ReadAt(kImageHeaderBytes, memory, std::min(size, kLargestImage));
}

void LoadScreenImage(Kit& kit, std::string_view name) {
  RecordFile file;
  if (!OpenImage(kit, name, file)) return;
  uint8_t header[kImageHeaderBytes];
  if (file.ReadAt(0, header, sizeof header) != sizeof header) return;
  std::string bytes(kScreenCells * 2, '\0');
  const size_t got = file.ReadAt(kImageHeaderBytes, bytes.data(), bytes.size());
  for (size_t i = 0; i < got; ++i) {
    Cell& cell = kit.con.cells[i / 2];
    (i % 2 == 0 ? cell.ch : cell.attr) = static_cast<uint8_t>(bytes[i]);
  }
}

int DiskWritable(Kit& kit, std::string_view drive) {
  (void)drive;  // one working disk: the data directory
  std::string path;
  PathOf(kit, kDiskTestFile, path);
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0666);
  if (fd < 0) return 0;
  ::close(fd);
  ::unlink(path.c_str());
  return -1;
}

int CurrentDrive(Kit& kit) {
  (void)kit;
  return 'C';
}

int DosVersion(Kit& kit) {
  (void)kit;
  return 622;
}

}  // namespace lm
