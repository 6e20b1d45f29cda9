// The redo journal behind Transaction (see the header).
//
// The journal LMK.JNL, all integers little-endian:
//   "LMKJNL01"  u32 files  u64 body-length
//   body, per file: u16 name-length, name, i64 cut (-1 none), i64 length
//     (-1 none), u32 pieces, per piece: i64 offset, u32 byte count, bytes
//   u32 CRC-32 of everything before it
// It is complete only when its size is exactly that and the CRC matches.
// Applying a file's changes: cut the file to `cut` when set, write every
// piece, set its length to `length` when set, sync it. Doing that twice
// gives the same file, so a replay cut short is simply done again.
#include "platform/transaction.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <iterator>

#include "common/fault_text.h"
#include "platform/commit_lock.h"
#include "platform/record_file.h"
#include "platform/season_file_limits.h"

namespace lm {
namespace {

constexpr char kMagic[8] = {'L', 'M', 'K', 'J', 'N', 'L', '0', '1'};
constexpr size_t kHeaderLength = 8 + 4 + 8;
// A save of every file at its largest, with a piece for every other record,
// takes about 68 MiB of journal; nothing larger is a journal of this program.
constexpr int64_t kMaxJournal = int64_t{96} << 20;

uint32_t Crc32(const uint8_t* data, size_t n) {
  static const std::array<uint32_t, 256> table = [] {
    std::array<uint32_t, 256> t{};
    for (uint32_t i = 0; i < 256; ++i) {
      uint32_t c = i;
      for (int k = 0; k < 8; ++k) c = (c & 1) != 0 ? 0xEDB88320u ^ (c >> 1) : c >> 1;
      t[i] = c;
    }
    return t;
  }();
  uint32_t c = 0xFFFFFFFFu;
  for (size_t i = 0; i < n; ++i) c = table[(c ^ data[i]) & 0xFF] ^ (c >> 8);
  return c ^ 0xFFFFFFFFu;
}

void PutN(std::vector<uint8_t>& out, uint64_t v, int bytes) {
  for (int i = 0; i < bytes; ++i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
}

uint64_t GetN(const uint8_t* p, int bytes) {
  uint64_t v = 0;
  for (int i = 0; i < bytes; ++i) v |= static_cast<uint64_t>(p[i]) << (8 * i);
  return v;
}

std::string Reason(int err) { return err == 0 ? "the write was cut short" : std::strerror(err); }

// The ending signals wait while the files are being changed.
class HoldEndingSignals {
 public:
  HoldEndingSignals() {
    sigset_t set;
    sigemptyset(&set);
    for (int s : {SIGINT, SIGQUIT, SIGTERM, SIGHUP}) sigaddset(&set, s);
    pthread_sigmask(SIG_BLOCK, &set, &old_);
  }
  ~HoldEndingSignals() { pthread_sigmask(SIG_SETMASK, &old_, nullptr); }
  HoldEndingSignals(const HoldEndingSignals&) = delete;
  HoldEndingSignals& operator=(const HoldEndingSignals&) = delete;

 private:
  sigset_t old_{};
};

// ---- The disk calls, each offered to the fault plan first ----

struct Disk {
  DiskFaults* faults;

  bool Allow(DiskFaults::Kind kind) const { return faults == nullptr || faults->Allow(kind); }
  // The power-cut model is told of changes while the machine runs.
  bool Modelled() const { return faults != nullptr && faults->powerCut && !faults->dead; }

  // Reads up to count bytes at offset, to the end of the file: how many
  // were read, or -1 (errno set) when a read failed.
  ssize_t Read(int fd, uint8_t* out, size_t count, int64_t offset) const {
    size_t done = 0;
    while (done < count) {
      if (faults != nullptr) ++faults->reads;
      if (!Allow(DiskFaults::Kind::kRead)) return -1;
      const ssize_t n = ::pread(fd, out + done, count - done, static_cast<off_t>(offset + static_cast<int64_t>(done)));
      if (n < 0 && errno == EINTR) continue;
      if (n < 0) return -1;
      if (n == 0) break;
      done += static_cast<size_t>(n);
    }
    return static_cast<ssize_t>(done);
  }

  // Writes all of count bytes of path, open as fd, at offset.
  bool WriteAll(const std::string& path, int fd, const uint8_t* data, size_t count, int64_t offset) const {
    if (faults != nullptr) ++faults->writes;
    const bool dying = faults != nullptr && !faults->dead && faults->die && faults->failAt == faults->calls + 1 &&
                       (!faults->only || faults->onlyKind == DiskFaults::Kind::kWrite);
    if (Modelled()) faults->BeforeData(path, fd);
    if (!Allow(DiskFaults::Kind::kWrite)) {
      // A death in the middle of a write leaves half of it behind.
      if (dying && count > 1) RawWrite(fd, data, count / 2, offset);
      return false;
    }
    return RawWrite(fd, data, count, offset);
  }

  static bool RawWrite(int fd, const uint8_t* data, size_t count, int64_t offset) {
    size_t done = 0;
    while (done < count) {
      const ssize_t n = ::pwrite(fd, data + done, count - done, static_cast<off_t>(offset + static_cast<int64_t>(done)));
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) {
        if (n == 0) errno = ENOSPC;
        return false;
      }
      done += static_cast<size_t>(n);
    }
    return true;
  }

  bool Sync(const std::string& path, int fd) const {
    if (faults != nullptr) ++faults->syncs;
    if (!Allow(DiskFaults::Kind::kSync)) return false;
    if (::fdatasync(fd) != 0) return false;
    if (Modelled()) faults->DataSynced(path);
    return true;
  }

  bool SyncDir(const std::string& dir) const {
    if (faults != nullptr) ++faults->syncs;
    if (!Allow(DiskFaults::Kind::kSync)) return false;
    const int dfd = ::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dfd < 0) return false;
    const bool ok = ::fsync(dfd) == 0;
    const int err = errno;
    ::close(dfd);
    if (ok && Modelled()) faults->DirSynced(dir);
    errno = err;
    return ok;
  }

  bool Remove(const std::string& path) const {
    if (Modelled()) faults->BeforeRemoved(path);
    if (!Allow(DiskFaults::Kind::kRemove)) return false;
    return ::unlink(path.c_str()) == 0 || errno == ENOENT;
  }

  bool Truncate(const std::string& path, int fd, int64_t length) const {
    if (Modelled()) faults->BeforeData(path, fd);
    if (!Allow(DiskFaults::Kind::kTruncate)) return false;
    return ::ftruncate(fd, static_cast<off_t>(length)) == 0;
  }

  // Opens path for writing, making it when missing (*made then).
  int OpenForWriting(const std::string& path, bool exclusive, bool* made) const {
    *made = false;
    int fd = exclusive ? -1 : ::open(path.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC);
    if (fd >= 0 || (!exclusive && errno != ENOENT)) return Regular(fd);
    if (Modelled()) faults->BeforeMade(path);
    if (!Allow(DiskFaults::Kind::kCreate)) return -1;
    // Made here (O_EXCL): a new regular file, on which O_NONBLOCK does
    // nothing, so it needs no look and no change of its flags.
    fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOCTTY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd >= 0) *made = true;
    return fd;
  }

  static int Regular(int fd) {
    if (fd < 0) return -1;
    struct stat st {};
    int err = ::fstat(fd, &st) != 0 ? errno : 0;
    if (err == 0 && !S_ISREG(st.st_mode)) err = EINVAL;
    // O_NONBLOCK is the only status flag it was opened with: cleared in one call.
    if (err == 0 && ::fcntl(fd, F_SETFL, 0) != 0) err = errno;
    if (err != 0) {
      ::close(fd);
      errno = err;
      return -1;
    }
    return fd;
  }
};

// Why the change of one file breaks the journal's rules, or "".
std::string ChangeFault(const JournalChange& f) {
  const int64_t largest = LargestSeasonFile(f.name);
  if (largest < 0) return "it names " + ShownText(f.name) + ", not a file of the season";
  bool within = f.cut >= -1 && f.length >= -1 && f.cut <= largest && f.length <= largest;
  for (const auto& [offset, bytes] : f.pieces)
    within = within && offset >= 0 && offset <= largest && static_cast<int64_t>(bytes.size()) <= largest - offset;
  if (within) return "";
  return "it writes " + f.name + " beyond its largest size (" + std::to_string(largest) + " bytes)";
}

}  // namespace

std::vector<uint8_t> EncodeJournal(const std::vector<JournalChange>& files) {
  std::vector<uint8_t> out(kMagic, kMagic + 8);
  PutN(out, files.size(), 4);
  PutN(out, 0, 8);  // body length, below
  for (const JournalChange& f : files) {
    PutN(out, f.name.size(), 2);
    out.insert(out.end(), f.name.begin(), f.name.end());
    PutN(out, static_cast<uint64_t>(f.cut), 8);
    PutN(out, static_cast<uint64_t>(f.length), 8);
    PutN(out, f.pieces.size(), 4);
    for (const auto& [offset, bytes] : f.pieces) {
      PutN(out, static_cast<uint64_t>(offset), 8);
      PutN(out, bytes.size(), 4);
      out.insert(out.end(), bytes.begin(), bytes.end());
    }
  }
  const uint64_t body = out.size() - kHeaderLength;
  for (int i = 0; i < 8; ++i) out[12 + static_cast<size_t>(i)] = static_cast<uint8_t>(body >> (8 * i));
  PutN(out, Crc32(out.data(), out.size()), 4);
  return out;
}

JournalState DecodeJournal(const std::vector<uint8_t>& in, std::vector<JournalChange>* files, std::string* why) {
  files->clear();
  auto refuse = [&](const std::string& what) {
    files->clear();
    if (why) *why = what;
    return JournalState::kRefused;
  };
  if (in.size() < kHeaderLength + 4 || std::memcmp(in.data(), kMagic, 8) != 0) return JournalState::kTorn;
  const uint64_t count = GetN(in.data() + 8, 4);
  const uint64_t body = GetN(in.data() + 12, 8);
  if (body != in.size() - kHeaderLength - 4) return JournalState::kTorn;
  if (Crc32(in.data(), in.size() - 4) != GetN(in.data() + in.size() - 4, 4)) return JournalState::kTorn;
  // Whole and with its checksum: from here on a fault is no cut-short
  // write but a journal that is not this program's.
  const std::string garbled = "its records do not add up to its length";
  size_t at = kHeaderLength;
  const size_t end = in.size() - 4;
  auto need = [&](size_t n) { return end - at >= n; };
  for (uint64_t i = 0; i < count; ++i) {
    JournalChange f;
    if (!need(2)) return refuse(garbled);
    const auto nameLength = static_cast<size_t>(GetN(in.data() + at, 2));
    at += 2;
    if (!need(nameLength) || !need(nameLength + 20)) return refuse(garbled);
    f.name.assign(reinterpret_cast<const char*>(in.data() + at), nameLength);
    at += nameLength;
    f.cut = static_cast<int64_t>(GetN(in.data() + at, 8));
    f.length = static_cast<int64_t>(GetN(in.data() + at + 8, 8));
    const uint64_t pieces = GetN(in.data() + at + 16, 4);
    at += 20;
    if (LargestSeasonFile(f.name) < 0) return refuse(ChangeFault(f));
    for (uint64_t p = 0; p < pieces; ++p) {
      if (!need(12)) return refuse(garbled);
      const auto offset = static_cast<int64_t>(GetN(in.data() + at, 8));
      const auto n = static_cast<size_t>(GetN(in.data() + at + 8, 4));
      at += 12;
      if (!need(n)) return refuse(garbled);
      if (offset < 0 || offset > LargestSeasonFile(f.name) ||
          static_cast<int64_t>(n) > LargestSeasonFile(f.name) - offset) {
        f.pieces.emplace_back(offset, std::vector<uint8_t>(n));
        return refuse(ChangeFault(f));
      }
      f.pieces.emplace_back(offset, std::vector<uint8_t>(in.begin() + static_cast<std::ptrdiff_t>(at),
                                                         in.begin() + static_cast<std::ptrdiff_t>(at + n)));
      at += n;
    }
    if (const std::string fault = ChangeFault(f); !fault.empty()) return refuse(fault);
    files->push_back(std::move(f));
  }
  if (at != end) return refuse(garbled);
  return JournalState::kComplete;
}

namespace {

// Why the files the journal changes cannot take it, or "": each must be a
// regular file (no link, directory, FIFO or device) or missing.
std::string TargetFault(const std::string& dir, const std::vector<JournalChange>& files) {
  for (const JournalChange& f : files) {
    struct stat st {};
    if (::lstat(JoinPath(dir, f.name).c_str(), &st) != 0) {
      if (errno == ENOENT) continue;
      return "cannot look at " + f.name + ": " + std::strerror(errno);
    }
    if (S_ISLNK(st.st_mode)) return f.name + " is a symbolic link, not a file";
    if (S_ISDIR(st.st_mode)) return f.name + " is a directory, not a file";
    if (!S_ISREG(st.st_mode)) return f.name + " is not a regular file";
  }
  return "";
}

// The journal could not be made or written (the season directory is
// read-only, the disk full, a size limit): "Cannot write LMK.JNL: reason".
std::string JournalFault(int err) { return std::string("Cannot write ") + kJournalFile + ": " + Reason(err); }

// Bytes of a file from offset start on, as read from the disk for a commit.
struct Span {
  int64_t start = 0;
  std::vector<uint8_t> bytes;
  int64_t end() const { return start + static_cast<int64_t>(bytes.size()); }
  bool Holds(int64_t from, int64_t to) const { return from >= start && to <= end(); }
  const uint8_t* At(int64_t offset) const { return bytes.data() + (offset - start); }
};

// Pieces of a file a short way apart are written as one, the bytes between
// them taken from the file as it is (its maker holds the season lock, so it
// stays so): a save of scattered records then writes once. old: the file's
// bytes as read for the commit; a gap they do not hold, or one in a file
// the change cuts, is left as it is.
void Bridge(JournalChange& c, const Span& old) {
  constexpr int64_t kBridge = 4096;
  if (c.cut >= 0 || c.pieces.size() < 2) return;
  std::vector<std::pair<int64_t, std::vector<uint8_t>>> out;
  for (auto& piece : c.pieces) {
    if (!out.empty()) {
      auto& [start, bytes] = out.back();
      const int64_t end = start + static_cast<int64_t>(bytes.size());
      if (piece.first - end <= kBridge && old.Holds(end, piece.first)) {
        bytes.insert(bytes.end(), old.At(end), old.At(piece.first));
        bytes.insert(bytes.end(), piece.second.begin(), piece.second.end());
        continue;
      }
    }
    out.push_back(std::move(piece));
  }
  c.pieces = std::move(out);
}

std::string Refusal(const std::string& why) {
  return std::string(kJournalFile) + " cannot be applied: " + why + "; move it aside (out of the season directory)";
}

// Applies the changes to the files of dir, each file synced once. False
// with *error naming the file that failed.
// open: the files' descriptors when the caller has them open already (-1:
// a file that is missing), kept open.
bool ApplyJournal(const Disk& disk, const std::string& dir, const std::vector<JournalChange>& files,
                  std::string* error, const std::vector<int>* open = nullptr) {
  bool madeAny = false;
  for (size_t i = 0; i < files.size(); ++i) {
    const JournalChange& f = files[i];
    bool made = false;
    const bool given = open != nullptr && (*open)[i] >= 0;
    // A file the caller found missing is made at once (or, made by an
    // earlier try, opened).
    const bool missing = open != nullptr && !given;
    int fd = given ? (*open)[i] : disk.OpenForWriting(JoinPath(dir, f.name), missing, &made);
    if (fd < 0 && missing && errno == EEXIST) fd = disk.OpenForWriting(JoinPath(dir, f.name), false, &made);
    auto close = [&] {
      if (fd >= 0 && !given) ::close(fd);
    };
    auto fail = [&](int err) {
      *error = "Cannot write " + f.name + ": " + Reason(err);
      close();
      return false;
    };
    if (fd < 0) return fail(errno);
    madeAny = madeAny || made;
    const std::string path = JoinPath(dir, f.name);
    if (f.cut >= 0 && !disk.Truncate(path, fd, f.cut)) return fail(errno);
    for (const auto& [offset, bytes] : f.pieces)
      if (!disk.WriteAll(path, fd, bytes.data(), bytes.size(), offset)) return fail(errno);
    if (f.length >= 0 && !disk.Truncate(path, fd, f.length)) return fail(errno);
    if (!disk.Sync(path, fd)) return fail(errno);
    close();
  }
  // A file made here must have its name on the disk before the journal goes.
  if (madeAny && !disk.SyncDir(dir)) {
    *error = "Cannot write " + (dir.empty() ? std::string(".") : dir) + ": " + Reason(errno);
    return false;
  }
  return true;
}

// Takes the journal away: removed (or, failing that, emptied, which makes
// it torn), and the directory synced. False when it may still be there.
bool RemoveJournal(const Disk& disk, const std::string& dir) {
  const std::string path = JoinPath(dir, kJournalFile);
  if (!disk.Remove(path)) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return errno == ENOENT;
    const bool emptied = disk.Truncate(path, fd, 0) && disk.Sync(path, fd);
    ::close(fd);
    return emptied;
  }
  disk.SyncDir(dir);  // the name is gone for every later opener on this system even if this fails
  return true;
}

// What a file held where a transaction changes it, to put it back when the
// change cannot be applied.
struct Undo {
  std::string name;
  int64_t size = -1;  // -1: the file did not exist
  std::vector<std::pair<int64_t, std::vector<uint8_t>>> pieces;
};

// The bytes of a file that its change writes over or cuts away, within
// the file's size: from its first piece's offset to its last piece's end, or
// the whole file when the change cuts it.
std::pair<int64_t, int64_t> OldSpan(const JournalChange& c, int64_t size) {
  if (c.cut >= 0 && c.cut < size) return {0, size};
  if (c.pieces.empty()) return {0, 0};
  const int64_t from = c.pieces.front().first;
  const auto& last = c.pieces.back();
  const int64_t to = std::min(size, last.first + static_cast<int64_t>(last.second.size()));
  return from < to ? std::pair{from, to} : std::pair{int64_t{0}, int64_t{0}};
}

// What each file held where its change writes (and, for a cut, all of it),
// from old (the bytes read for the commit; size: the file's size, -1 when
// it is missing).
Undo UndoOf(const JournalChange& c, int64_t size, const Span& old) {
  Undo u;
  u.name = c.name;
  u.size = size;
  if (size < 0) return u;  // missing: the save makes it
  if (c.cut >= 0 && c.cut < size) {
    u.pieces.emplace_back(0, std::vector<uint8_t>(old.At(0), old.At(size)));
    return u;
  }
  for (const auto& [offset, bytes] : c.pieces) {
    if (offset >= size) continue;
    const int64_t to = std::min(size, offset + static_cast<int64_t>(bytes.size()));
    u.pieces.emplace_back(offset, std::vector<uint8_t>(old.At(offset), old.At(to)));
  }
  return u;
}

// Puts the files back as the undo records them, each synced.
bool RollBack(const Disk& disk, const std::string& dir, const std::vector<Undo>& undo) {
  bool ok = true;
  for (const Undo& u : undo) {
    const std::string path = JoinPath(dir, u.name);
    if (u.size < 0) {
      ok = disk.Remove(path) && ok;
      continue;
    }
    bool made = false;
    const int fd = disk.OpenForWriting(path, false, &made);
    if (fd < 0) {
      ok = false;
      continue;
    }
    bool put = true;
    for (const auto& [offset, bytes] : u.pieces)
      put = put && disk.WriteAll(path, fd, bytes.data(), bytes.size(), offset);
    put = put && disk.Truncate(path, fd, u.size) && disk.Sync(path, fd);
    ::close(fd);
    ok = ok && put;
  }
  return ok;
}

// Reads the journal of dir into bytes: kNone when there is none, kRefused
// (with *why) for something in its place that no save writes (a link, a
// directory, a FIFO, a file larger than any journal), kUnreadable when it
// cannot be read; kComplete once read (torn or not is the decoder's to say).
JournalState ReadJournal(const Disk& disk, const std::string& dir, std::vector<uint8_t>* bytes, std::string* why) {
  const std::string path = JoinPath(dir, kJournalFile);
  const int fd = ::open(path.c_str(), O_RDONLY | O_NOCTTY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC);
  if (fd < 0) {
    const int err = errno;
    if (err == ENOENT) return JournalState::kNone;
    if (err == ELOOP) {
      *why = "it is a symbolic link, not a journal";
      return JournalState::kRefused;
    }
    *why = std::string("Cannot read ") + kJournalFile + ": " + std::strerror(err);
    return JournalState::kUnreadable;
  }
  struct stat st {};
  if (::fstat(fd, &st) != 0) {
    *why = std::string("Cannot read ") + kJournalFile + ": " + std::strerror(errno);
    ::close(fd);
    return JournalState::kUnreadable;
  }
  if (!S_ISREG(st.st_mode) || st.st_size > kMaxJournal) {
    *why = S_ISDIR(st.st_mode)   ? "it is a directory, not a journal"
           : !S_ISREG(st.st_mode) ? "it is not a regular file"
                                  : "it is " + std::to_string(st.st_size) + " bytes long, more than any save writes (" +
                                       std::to_string(kMaxJournal) + ")";
    ::close(fd);
    return JournalState::kRefused;
  }
  // Read to the bound, not to the size told: the file may grow meanwhile.
  bytes->assign(static_cast<size_t>(st.st_size), 0);
  const ssize_t n = disk.Read(fd, bytes->data(), bytes->size(), 0);
  if (n < 0) {
    *why = std::string("Cannot read ") + kJournalFile + ": " + std::strerror(errno);
    ::close(fd);
    return JournalState::kUnreadable;
  }
  bytes->resize(static_cast<size_t>(n));
  ::close(fd);
  return JournalState::kComplete;
}

}  // namespace

// ---- DiskFaults ----

bool DiskFaults::Allow(Kind kind) {
  const bool read = kind == Kind::kRead;
  if (dead) {
    if (read) return true;
    errno = EIO;
    return false;
  }
  if (only ? kind != onlyKind : read) return true;
  ++calls;
  if (failAt == 0 || calls != failAt) return true;
  fired = true;
  if (die) dead = true;
  errno = error;
  return false;
}

namespace {

// The whole of the file open as fd, or of the file at path.
std::vector<uint8_t> WholeFile(int fd) {
  struct stat st {};
  std::vector<uint8_t> bytes;
  if (::fstat(fd, &st) != 0) return bytes;
  bytes.resize(static_cast<size_t>(st.st_size));
  const ssize_t n = ::pread(fd, bytes.data(), bytes.size(), 0);
  bytes.resize(n > 0 ? static_cast<size_t>(n) : 0);
  return bytes;
}

std::vector<uint8_t> WholeFile(const std::string& path) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
  if (fd < 0) return {};
  std::vector<uint8_t> bytes = WholeFile(fd);
  ::close(fd);
  return bytes;
}

bool There(const std::string& path) {
  struct stat st {};
  return ::lstat(path.c_str(), &st) == 0;
}

std::string ParentOf(const std::string& path) {
  const size_t slash = path.rfind('/');
  return slash == std::string::npos ? std::string() : path.substr(0, slash);
}

}  // namespace

void DiskFaults::BeforeData(const std::string& path, int fd) {
  Durable& d = durable_[path];
  if (d.data) return;
  d.data = true;
  d.bytes = WholeFile(fd);
}

void DiskFaults::DataSynced(const std::string& path) {
  const auto found = durable_.find(path);
  if (found == durable_.end()) return;
  found->second.data = false;
  found->second.bytes.clear();
  if (!found->second.name) durable_.erase(found);
}

void DiskFaults::BeforeMade(const std::string& path) {
  if (There(path)) return;
  Durable& d = durable_[path];
  if (!d.name) {
    d.name = true;
    d.named = false;
  }
  if (!d.data) {
    d.data = true;
    d.bytes.clear();
  }
}

void DiskFaults::BeforeRemoved(const std::string& path) {
  const bool there = There(path);
  Durable& d = durable_[path];
  if (!d.name) {
    d.name = true;
    d.named = there;
  }
  if (!d.data && there) {
    d.data = true;
    d.bytes = WholeFile(path);
  }
}

void DiskFaults::DirSynced(const std::string& dir) {
  for (auto it = durable_.begin(); it != durable_.end();) {
    if (ParentOf(it->first) == dir) it->second.name = false;
    it = it->second.name || it->second.data ? std::next(it) : durable_.erase(it);
  }
}

bool DiskFaults::CutPower(std::string* why) {
  bool ok = true;
  for (auto it = durable_.rbegin(); it != durable_.rend(); ++it) {
    const std::string& path = it->first;
    const Durable& d = it->second;
    const bool named = d.name ? d.named : There(path);
    if (!named) {
      if (::unlink(path.c_str()) != 0 && errno != ENOENT) ok = false;
      continue;
    }
    if (!d.data && There(path)) continue;
    // The data as at the last sync (a file removed since: as it was then).
    const std::vector<uint8_t> bytes = d.data ? d.bytes : WholeFile(path);
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd < 0 || !Disk::RawWrite(fd, bytes.data(), bytes.size(), 0)) ok = false;
    if (fd >= 0) ::close(fd);
  }
  if (!ok && why) *why = std::string("cannot put the files back: ") + std::strerror(errno);
  durable_.clear();
  dead = true;
  return ok;
}

// ---- Transaction ----

Transaction::Transaction(std::string dir, DiskFaults* faults) : dir_(std::move(dir)), faults_(faults) {
  // A save left pending comes first, before the caller reads anything.
  const ReplayResult r = ReplayJournal(dir_, faults_, &started_);
  if (r != ReplayResult::kFailed && r != ReplayResult::kRefused) started_.clear();
}

Transaction::~Transaction() { ReleaseFiles(); }

void Transaction::Write(const std::string& name, int64_t offset, const void* data, size_t count) {
  if (offset < 0 || (data == nullptr && count != 0)) return;
  auto [entry, fresh] = files_.try_emplace(name);
  if (fresh) order_.push_back(name);
  FileChanges& f = entry->second;
  if (count == 0) return;
  const auto* bytes = static_cast<const uint8_t*>(data);
  const int64_t start = offset;
  const int64_t end = offset + static_cast<int64_t>(count);
  if (f.length >= 0) f.length = std::max(f.length, end);
  // The write lands in the piece it starts in or right after (else in a new
  // one at its start), which grows in place over the pieces the write
  // reaches: each byte already kept is copied at most once more, so a run
  // of writes costs time linear in their bytes whatever their order within
  // the file's runs (vector growth is geometric).
  auto& pieces = f.pieces;
  auto host = pieces.upper_bound(start);
  if (host != pieces.begin() &&
      std::prev(host)->first + static_cast<int64_t>(std::prev(host)->second.size()) >= start) {
    --host;
  } else {
    host = pieces.emplace_hint(host, start, std::vector<uint8_t>());
  }
  std::vector<uint8_t>& v = host->second;
  int64_t hostEnd = std::max(host->first + static_cast<int64_t>(v.size()), end);
  for (auto next = std::next(host); next != pieces.end() && next->first <= hostEnd;) {
    const int64_t nextEnd = next->first + static_cast<int64_t>(next->second.size());
    if (nextEnd > hostEnd) {
      v.resize(static_cast<size_t>(nextEnd - host->first));
      std::memcpy(v.data() + (next->first - host->first), next->second.data(), next->second.size());
      hostEnd = nextEnd;
    }
    next = pieces.erase(next);
  }
  if (static_cast<int64_t>(v.size()) < hostEnd - host->first) v.resize(static_cast<size_t>(hostEnd - host->first));
  std::memcpy(v.data() + (start - host->first), bytes, count);
}

void Transaction::SetLength(const std::string& name, int64_t length) {
  if (length < 0) return;
  auto [entry, fresh] = files_.try_emplace(name);
  if (fresh) order_.push_back(name);
  FileChanges& f = entry->second;
  auto& pieces = f.pieces;
  // Bytes past the new end are gone, also those written before.
  for (auto it = pieces.begin(); it != pieces.end();) {
    const int64_t end = it->first + static_cast<int64_t>(it->second.size());
    if (it->first >= length) {
      it = pieces.erase(it);
    } else {
      if (end > length) it->second.resize(static_cast<size_t>(length - it->first));
      ++it;
    }
  }
  f.cut = f.cut < 0 ? length : std::min(f.cut, length);
  f.length = length;
}

std::vector<std::string> Transaction::FileNames() const { return order_; }

int64_t Transaction::SizeOf(const std::string& name, int64_t diskSize) const {
  const auto found = files_.find(name);
  if (found == files_.end()) return diskSize;
  const FileChanges& f = found->second;
  if (f.length >= 0) return f.length;
  int64_t size = diskSize;
  if (!f.pieces.empty()) {
    const auto& last = *f.pieces.rbegin();
    size = std::max(size, last.first + static_cast<int64_t>(last.second.size()));
  }
  return size;
}

void Transaction::Overlay(const std::string& name, int64_t offset, uint8_t* out, size_t count) const {
  const auto found = files_.find(name);
  if (found == files_.end() || count == 0) return;
  const FileChanges& f = found->second;
  const int64_t end = offset + static_cast<int64_t>(count);
  // Bytes the transaction cut off read as zero until written again.
  if (f.cut >= 0 && end > f.cut) {
    const int64_t from = std::max(offset, f.cut);
    std::memset(out + (from - offset), 0, static_cast<size_t>(end - from));
  }
  auto it = f.pieces.upper_bound(offset);
  if (it != f.pieces.begin()) --it;
  for (; it != f.pieces.end() && it->first < end; ++it) {
    const int64_t pieceEnd = it->first + static_cast<int64_t>(it->second.size());
    const int64_t from = std::max(offset, it->first);
    const int64_t to = std::min(end, pieceEnd);
    if (from < to)
      std::memcpy(out + (from - offset), it->second.data() + (from - it->first), static_cast<size_t>(to - from));
  }
}

const std::vector<uint8_t>* Transaction::DiskBytes(const std::string& name, int fd) {
  if (const auto found = disk_.find(name); found != disk_.end()) return &found->second;
  if (readFaults_.count(name) != 0) return nullptr;
  const int64_t largest = LargestSeasonFile(name);
  struct stat st {};
  if (largest < 0 || fd < 0 || ::fstat(fd, &st) != 0 || st.st_size > largest) return nullptr;
  std::vector<uint8_t> bytes(static_cast<size_t>(st.st_size));
  const ssize_t n = Disk{faults_}.Read(fd, bytes.data(), bytes.size(), 0);
  if (n < 0) {
    NoteReadFault(name, "Cannot read " + name + ": " + std::strerror(errno));
    return nullptr;
  }
  bytes.resize(static_cast<size_t>(n));
  return &disk_.emplace(name, std::move(bytes)).first->second;
}

std::string Transaction::ReadFailed(const std::string& name) const {
  const auto found = readFaults_.find(name);
  return found == readFaults_.end() ? std::string() : found->second;
}

void Transaction::NoteReadFault(const std::string& name, const std::string& error) {
  readFaults_.try_emplace(name, error);
  if (readFault_.empty()) readFault_ = error;
}

void Transaction::Attach(RecordFile* file) {
  if (std::find(attached_.begin(), attached_.end(), file) == attached_.end()) attached_.push_back(file);
}

void Transaction::Detach(RecordFile* file) {
  attached_.erase(std::remove(attached_.begin(), attached_.end(), file), attached_.end());
}

void Transaction::ReleaseFiles() {
  const std::vector<RecordFile*> files = attached_;
  for (RecordFile* f : files) f->Leave();
  attached_.clear();
}

void Transaction::Abandon() {
  ReleaseFiles();
  disk_.clear();
  readFaults_.clear();
  readFault_.clear();
  files_.clear();
  order_.clear();
}

CommitResult Transaction::Commit() {
  error_.clear();
  std::vector<JournalChange> journal;
  for (const std::string& name : order_) {
    FileChanges& f = files_.at(name);
    JournalChange j;
    j.name = name;
    j.cut = f.cut;
    j.length = f.length;
    for (auto& [offset, bytes] : f.pieces) j.pieces.emplace_back(offset, std::move(bytes));
    journal.push_back(std::move(j));
  }
  // A transaction that could not read what it builds on saves nothing: its
  // images may hold zeros for what it failed to read.
  const std::string readFault = readFault_;
  std::map<std::string, std::vector<uint8_t>> known = std::move(disk_);
  Abandon();
  if (!readFault.empty() && !journal.empty()) {
    error_ = readFault;
    return CommitResult::kNotSaved;
  }
  if (journal.empty()) return CommitResult::kSaved;

  HoldEndingSignals hold;
  const Disk disk{faults_};
  // An earlier save of this directory that was not completed comes first
  // (the transaction's start did it already, unless this transaction is
  // used again after a commit left its journal pending).
  std::string error;
  if (!started_.empty()) {
    error_ = started_;
    started_.clear();
    return CommitResult::kNotSaved;
  }
  if (const ReplayResult r = ReplayJournal(dir_, faults_, &error);
      r == ReplayResult::kFailed || r == ReplayResult::kRefused) {
    error_ = error;
    return CommitResult::kNotSaved;
  }
  // Every file must take writing before anything is written, within its
  // largest size; a link, a directory or a FIFO in its place is refused.
  for (const JournalChange& f : journal) {
    if (LargestSeasonFile(f.name) < 0) {
      error_ = "Cannot write " + ShownText(f.name) + ": not a file of the season";
      return CommitResult::kNotSaved;
    }
    if (!ChangeFault(f).empty()) {
      error_ = "Cannot write " + f.name + ": it would pass its largest size (" +
               std::to_string(LargestSeasonFile(f.name)) + " bytes)";
      return CommitResult::kNotSaved;
    }
  }
  // Each file opened once for the whole commit (a missing one is made by
  // the apply): a regular file anybody may write, not through a link, no
  // larger than it may be.
  struct Descriptors {
    std::vector<int> fds;
    ~Descriptors() {
      for (const int fd : fds)
        if (fd >= 0) ::close(fd);
    }
  } open;
  std::vector<int64_t> sizes;  // -1: missing
  for (const JournalChange& f : journal) {
    const int fd = ::open(JoinPath(dir_, f.name).c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC);
    int err = fd < 0 ? errno : 0;
    open.fds.push_back(fd);
    sizes.push_back(-1);
    if (fd < 0 && err == ENOENT) continue;
    struct stat st {};
    if (err == 0 && ::fstat(fd, &st) != 0) err = errno;
    std::string why;
    if (err == ELOOP) why = "is a symbolic link, not a file";
    else if (err == 0 && !S_ISREG(st.st_mode)) why = "is not a regular file";
    else if (err == 0 && (st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0) why = std::strerror(EACCES);
    else if (err == 0 && st.st_size > LargestSeasonFile(f.name))
      why = "it is " + std::to_string(st.st_size) + " bytes long, more than it may be (" +
            std::to_string(LargestSeasonFile(f.name)) + ")";
    // O_NONBLOCK is the only status flag it was opened with: cleared in one call.
    else if (err == 0 && ::fcntl(fd, F_SETFL, 0) != 0) err = errno;
    if (why.empty() && err != 0) why = std::strerror(err);
    if (!why.empty()) {
      error_ = "Cannot write " + f.name + ": " + why;
      return CommitResult::kNotSaved;
    }
    sizes.back() = st.st_size;
  }

  // The old bytes each change writes over: what the transaction read of
  // the file already when it is still the file's size (its maker holds the
  // season lock, so the file stays as it was read), else read now, once.
  // They bridge the change's pieces and undo it when it cannot be applied.
  std::vector<Undo> undo;
  for (size_t i = 0; i < journal.size(); ++i) {
    JournalChange& c = journal[i];
    Span old;
    const auto [from, to] = OldSpan(c, sizes[i]);
    const auto cached = known.find(c.name);
    if (cached != known.end() && static_cast<int64_t>(cached->second.size()) == sizes[i]) {
      old.bytes = std::move(cached->second);
    } else if (from < to) {
      old.start = from;
      old.bytes.resize(static_cast<size_t>(to - from));
      const ssize_t n = disk.Read(open.fds[i], old.bytes.data(), old.bytes.size(), from);
      if (n != static_cast<ssize_t>(old.bytes.size())) {
        error_ = "Cannot read " + c.name + ": " + (n < 0 ? std::strerror(errno) : "it ends early");
        return CommitResult::kNotSaved;
      }
    }
    Bridge(c, old);
    undo.push_back(UndoOf(c, sizes[i], old));
  }
  const std::vector<uint8_t> bytes = EncodeJournal(journal);
  const std::string path = JoinPath(dir_, kJournalFile);
  bool made = false;
  const int fd = disk.OpenForWriting(path, true, &made);
  if (fd < 0) {
    // The journal is the first write of the save: its fault is told as the
    // journal's, in the season directory (read-only, full, ...).
    error_ = JournalFault(errno);
    return CommitResult::kNotSaved;
  }
  int err = 0;
  const bool written = disk.WriteAll(path, fd, bytes.data(), bytes.size(), 0);
  if (!written) err = errno;
  bool durable = written && disk.Sync(path, fd);
  if (written && !durable) err = errno;
  ::close(fd);
  if (durable && !disk.SyncDir(dir_)) {
    durable = false;
    err = errno;
  }
  if (!durable) {
    // Not known to be on the disk: taken away again, nothing is saved. A
    // journal cut short is torn, and the next opener drops it. Only a whole
    // journal that cannot be taken away is the season's: it is applied.
    if (RemoveJournal(disk, dir_) || !written) {
      error_ = JournalFault(err);
      return CommitResult::kNotSaved;
    }
  }

  // Readers wait while the files change (they see the journal before).
  const CommitLock applying(dir_, CommitLock::Mode::kExclusive);
  if (!ApplyJournal(disk, dir_, journal, &error_, &open.fds) && !ApplyJournal(disk, dir_, journal, &error_, &open.fds)) {
    // The files will not take the change (a full disk, a size limit): they
    // are put back as they were and the journal taken away. Only when that
    // fails too does the journal stay, for the next opener to complete.
    if (RollBack(disk, dir_, undo) && RemoveJournal(disk, dir_)) return CommitResult::kNotSaved;
    return CommitResult::kPending;
  }
  error_.clear();
  RemoveJournal(disk, dir_);  // left behind, it is applied again, to the same effect
  return CommitResult::kSaved;
}

// ---- Replay ----

namespace {

JournalState ExamineJournal(const Disk& disk, const std::string& dir, std::vector<JournalChange>* changes,
                            std::string* why) {
  std::vector<JournalChange> own;
  std::vector<JournalChange>& files = changes != nullptr ? *changes : own;
  files.clear();
  std::string reason;
  std::vector<uint8_t> bytes;
  JournalState state = ReadJournal(disk, dir, &bytes, &reason);
  if (state == JournalState::kComplete) state = DecodeJournal(bytes, &files, &reason);
  if (state == JournalState::kComplete) {
    reason = TargetFault(dir, files);
    if (!reason.empty()) state = JournalState::kRefused;
  }
  if (state != JournalState::kComplete) files.clear();
  if (state == JournalState::kRefused) reason = Refusal(reason);
  if (why) *why = reason;
  return state;
}

}  // namespace

JournalState ExamineJournal(const std::string& dir, std::vector<JournalChange>* changes, std::string* why) {
  return ExamineJournal(Disk{nullptr}, dir, changes, why);
}

ReplayResult ReplayJournal(const std::string& dir, DiskFaults* faults, std::string* error,
                           std::vector<std::string>* names) {
  if (names) names->clear();
  std::vector<JournalChange> files;
  std::string why;
  const Disk disk{faults};
  switch (ExamineJournal(disk, dir, &files, &why)) {
    case JournalState::kNone:
      return ReplayResult::kNone;
    case JournalState::kUnreadable:
      if (error) *error = why;
      return ReplayResult::kFailed;
    case JournalState::kRefused:
      if (error) *error = why;
      return ReplayResult::kRefused;
    case JournalState::kTorn:
    case JournalState::kComplete:
      break;
  }
  HoldEndingSignals hold;
  if (files.empty()) {
    if (RemoveJournal(disk, dir)) return ReplayResult::kDropped;
    if (error) *error = std::string("Cannot remove ") + kJournalFile + ": " + Reason(errno);
    return ReplayResult::kFailed;
  }
  const CommitLock applying(dir, CommitLock::Mode::kExclusive);
  if (!ApplyJournal(disk, dir, files, &why)) {
    if (error) *error = why;
    return ReplayResult::kFailed;
  }
  if (!RemoveJournal(disk, dir)) {
    if (error) *error = std::string("Cannot remove ") + kJournalFile + ": " + Reason(errno);
    return ReplayResult::kFailed;
  }
  if (names)
    for (const JournalChange& f : files) names->push_back(f.name);
  return ReplayResult::kReplayed;
}

void ApplyChange(const JournalChange& change, std::vector<uint8_t>& bytes) {
  if (change.cut >= 0 && static_cast<int64_t>(bytes.size()) > change.cut) bytes.resize(static_cast<size_t>(change.cut));
  for (const auto& [offset, piece] : change.pieces) {
    const size_t end = static_cast<size_t>(offset) + piece.size();
    if (bytes.size() < end) bytes.resize(end, 0);
    std::copy(piece.begin(), piece.end(), bytes.begin() + static_cast<std::ptrdiff_t>(offset));
  }
  if (change.length >= 0) bytes.resize(static_cast<size_t>(change.length), 0);
}

bool InspectJournal(const std::string& dir, bool* complete, std::vector<std::string>* names) {
  std::vector<JournalChange> files;
  const JournalState state = ExamineJournal(dir, &files, nullptr);
  if (state == JournalState::kNone) return false;
  if (complete) *complete = state == JournalState::kComplete;
  if (names) {
    names->clear();
    for (const JournalChange& f : files) names->push_back(f.name);
  }
  return true;
}

}  // namespace lm
