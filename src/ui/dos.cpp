// File, disk, printer, system memory and table helpers over POSIX files.
// File names are taken relative to Kit::dataDir; handles from 5 up name the
// descriptors kept in Kit::files.
#include "ui/dos.h"

#include <dirent.h>
#include <fcntl.h>
#include <fnmatch.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstring>

namespace lm {
namespace {

constexpr size_t kLongestName = 64;
constexpr int kFirstHandle = 5;
constexpr uint32_t kPrinterTimeoutByte = 1144;  // 0000:0478, the first port's time-out count
constexpr const char* kDiskTestFile = "LIKE-WOW.MAN";

// The path of a file name, or false when the name is refused.
bool PathOf(const Kit& kit, std::string_view name, std::string& path) {
  // An embedded zero byte is refused because the system calls would take the name as ending there.
  if (name.empty() || name.size() > kLongestName || name.find('\0') != std::string_view::npos) return false;
  // An absolute name, or any name while no data directory is set, is used as it stands.
  if (kit.dataDir.empty() || name.front() == '/') path.assign(name);
  else path = kit.dataDir + "/" + std::string(name);
  return true;
}

// An unknown handle gives -1, which callers test before any system call.
int DescriptorOf(const Kit& kit, int handle) {
  const auto it = kit.files.find(handle);
  return it == kit.files.end() ? -1 : it->second;
}

// Reads up to count bytes, continuing after short reads; returns the bytes
// read (less than count at end of file or on an error).
size_t ReadFully(int fd, void* memory, size_t count) {
  auto* p = static_cast<unsigned char*>(memory);
  size_t done = 0;
  while (done < count) {
    const ssize_t n = ::read(fd, p + done, count - done);
    // A signal interrupting the read is not an error, so the read is tried again.
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    done += static_cast<size_t>(n);
  }
  return done;
}

// Opens an image file and skips its 7-byte header; -1 on failure.
int OpenImage(const Kit& kit, std::string_view name) {
  std::string path;
  if (!PathOf(kit, name, path)) return -1;
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return -1;
  unsigned char header[7];
  // A file shorter than the header counts as a failure. On success the caller owns the descriptor,
  // which stands at the first byte after the header.
  if (ReadFully(fd, header, sizeof header) != sizeof header) {
    ::close(fd);
    return -1;
  }
  return fd;
}

// Real-mode addressing: segment times 16 plus offset, wrapped to 20 bits. Different pairs can name
// one byte: 0040:0078 and 0000:0478 both give 1144.
uint32_t LinearAddress(int segment, int offset) {
  return ((static_cast<uint32_t>(segment) & 0xFFFF) * 16 + (static_cast<uint32_t>(offset) & 0xFFFF)) & 0xFFFFF;
}

}  // namespace

// ---- Files and disk ----

int FileExists(Kit& kit, std::string_view name) {
  // Returns -1 when a regular file matches and 0 otherwise, going through the directory so that
  // the name may hold wildcards.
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
    // FNM_NOESCAPE makes a backslash an ordinary character. Matching is case-sensitive.
    if (::fnmatch(pattern.c_str(), e->d_name, FNM_NOESCAPE) != 0) continue;
    struct stat st{};
    const std::string full = dir + "/" + e->d_name;
    // A matching directory or device does not count, and the search goes on to the next entry.
    if (::stat(full.c_str(), &st) == 0 && S_ISREG(st.st_mode)) {
      found = -1;
      break;
    }
  }
  ::closedir(d);
  return found;
}

// handle is -1 unless everything succeeds. The file must already exist and open for both reading
// and writing.
void OpenFile(Kit& kit, std::string_view name, int& handle) {
  handle = -1;
  std::string path;
  if (!PathOf(kit, name, path)) return;
  const int fd = ::open(path.c_str(), O_RDWR | O_CLOEXEC);
  if (fd < 0) return;
  // A file nobody may write is read-only, also for a user the system would
  // let write it.
  struct stat st{};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || (st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0) {
    ::close(fd);
    return;
  }
  // Takes the lowest free number, so the handle of a closed file is used again.
  int h = kFirstHandle;
  while (kit.files.count(h) != 0) ++h;
  // Handles are kept within a signed 16-bit number.
  if (h > INT16_MAX) {
    ::close(fd);
    return;
  }
  kit.files[h] = fd;
  handle = h;
}

// -1 stands for an unknown handle, a failed query or a size beyond 32 bits.
int32_t FileSize(Kit& kit, int handle) {
  const int fd = DescriptorOf(kit, handle);
  struct stat st{};
  if (fd < 0 || ::fstat(fd, &st) != 0 || st.st_size > INT32_MAX) return -1;
  return static_cast<int32_t>(st.st_size);
}

void SeekFile(Kit& kit, int handle, int32_t position) {
  if (handle == 0 || position < 0) return;
  const int fd = DescriptorOf(kit, handle);
  if (fd >= 0) ::lseek(fd, position, SEEK_SET);
}

// Nothing is reported back: at the end of the file the rest of memory keeps its old content. The
// memory must have room for count bytes.
void ReadBlock(Kit& kit, int handle, void* memory, int count) {
  const int fd = DescriptorOf(kit, handle);
  if (fd < 0 || count <= 0 || memory == nullptr) return;
  ReadFully(fd, memory, static_cast<size_t>(count));
}

// The size of buffer sets how much is read at once and so the longest piece returned. An empty
// result can be a blank line as well as the end of the file or an error.
std::string ReadLine(Kit& kit, int handle, std::string& buffer) {
  const int fd = DescriptorOf(kit, handle);
  if (fd < 0 || buffer.empty()) return {};
  const off_t start = ::lseek(fd, 0, SEEK_CUR);
  if (start < 0) return {};
  const size_t got = ReadFully(fd, buffer.data(), buffer.size());
  if (got == 0) return {};
  size_t length = got;
  const void* cr = std::memchr(buffer.data(), '\r', got);
  if (cr) {
    // The read went past the line, so the position is set back to just after its CR LF. A line
    // "ABC" starting at 100 has length 3, and the next read starts at 105. Without a CR the
    // position stays after the bytes read, and the next call continues from there.
    length = static_cast<size_t>(static_cast<const char*>(cr) - buffer.data());
    ::lseek(fd, start + static_cast<off_t>(length) + 2, SEEK_SET);
  }
  if (length > 0 && buffer[length - 1] == '\x1A') --length;
  return buffer.substr(0, length);
}

void CloseFile(Kit& kit, int handle) {
  // Handles 0 to 4 are DOS's predefined ones and are not closed.
  if (handle >= 0 && handle < kFirstHandle) return;
  const auto it = kit.files.find(handle);
  if (it == kit.files.end()) return;
  ::close(it->second);
  kit.files.erase(it);
}

// Loads at most 65535 bytes after the header; a shorter file leaves the rest of memory as it was,
// and a file that cannot be opened changes nothing.
void LoadImage(Kit& kit, std::string_view name, void* memory, size_t size) {
  if (memory == nullptr) return;
  const int fd = OpenImage(kit, name);
  if (fd < 0) return;
  ReadFully(fd, memory, std::min<size_t>(size, 65535));
  ::close(fd);
}

void LoadScreenImage(Kit& kit, std::string_view name) {
  const int fd = OpenImage(kit, name);
  if (fd < 0) return;
  std::string bytes(kScreenCells * 2, '\0');
  const size_t got = ReadFully(fd, bytes.data(), bytes.size());
  ::close(fd);
  // Bytes come in pairs, character then attribute, so byte 5 is the attribute of cell 2. A short
  // file changes only the start of the screen.
  for (size_t i = 0; i < got; ++i) {
    Cell& cell = kit.con.cells[i / 2];
    (i % 2 == 0 ? cell.ch : cell.attr) = static_cast<uint8_t>(bytes[i]);
  }
}

int DiskWritable(Kit& kit, std::string_view drive) {
  (void)drive;  // one working disk: the data directory
  std::string path;
  PathOf(kit, kDiskTestFile, path);
  // Creating a file is the real test of the disk. It is emptied and then removed, so nothing worth
  // keeping may bear this name.
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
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

// ---- Printer and system memory ----

void PrinterWrite(Kit& kit, int port, std::string_view text, int& result) {
  // result becomes -1 when every character was accepted, otherwise the number accepted before the
  // refusal. Each character gets a second try before it counts as refused.
  int accepted = 0;
  for (char c : text) {
    const auto ch = static_cast<uint8_t>(c);
    // Only the first port exists; any other refuses every character.
    const bool ok = port == 1 && (kit.con.PrinterPut(ch) || kit.con.PrinterPut(ch));
    if (!ok) {
      // The count is kept to one byte: a refusal after 300 characters reports 44.
      result = accepted % 256;
      return;
    }
    ++accepted;
  }
  result = -1;
}

// The printer time-out is answered from the kit's own setting; any other address gives the byte
// last poked there, or 0.
int PeekByte(Kit& kit, int segment, int offset) {
  const uint32_t at = LinearAddress(segment, offset);
  if (at == kPrinterTimeoutByte) return kit.printerTimeout & 0xFF;
  const auto it = kit.memoryBytes.find(at);
  return it == kit.memoryBytes.end() ? 0 : it->second;
}

void PokeByte(Kit& kit, int segment, int offset, int value) {
  const uint32_t at = LinearAddress(segment, offset);
  const auto byte = static_cast<uint8_t>(value & 0xFF);
  // This byte has a real effect, so it goes to the kit and the console instead of the memory map,
  // and PeekByte finds it in the kit.
  if (at == kPrinterTimeoutByte) {
    kit.printerTimeout = byte;
    kit.con.SetPrinterTimeout(byte);
    return;
  }
  kit.memoryBytes[at] = byte;
}

// ---- Table and text helpers ----

int StrLength(std::string_view text) { return static_cast<int>(text.size()); }

// The cast keeps codes from 128 up positive, so -1 can only mean an empty text.
int FirstCharCode(std::string_view text) { return text.empty() ? -1 : static_cast<unsigned char>(text.front()); }

int MinInt(int a, int b) { return std::min(a, b); }

// Entry 0 is never looked at, so 0 can mean that nothing is used. With "A" in 1 and "C" in 3,
// count 4 gives 3 and count 2 gives 1; a count beyond the table is cut to its last index.
int LastUsed(const std::vector<std::string>& table, int count) {
  for (int n = std::min(count, static_cast<int>(table.size()) - 1); n >= 1; --n)
    if (!table[static_cast<size_t>(n)].empty()) return n;
  return 0;
}

}  // namespace lm
