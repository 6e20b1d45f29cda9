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

  // Writes all of count bytes at offset (fd's position when offset < 0).
  bool WriteAll(int fd, const uint8_t* data, size_t count, int64_t offset) const {
    if (faults != nullptr) ++faults->writes;
    const bool dying = faults != nullptr && !faults->dead && faults->die && faults->failAt == faults->calls + 1 &&
                       (!faults->only || faults->onlyKind == DiskFaults::Kind::kWrite);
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
      const ssize_t n = offset >= 0 ? ::pwrite(fd, data + done, count - done, static_cast<off_t>(offset + done))
                                    : ::write(fd, data + done, count - done);
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) {
        if (n == 0) errno = ENOSPC;
        return false;
      }
      done += static_cast<size_t>(n);
    }
    return true;
  }

  bool Sync(int fd) const {
    if (faults != nullptr) ++faults->syncs;
    if (!Allow(DiskFaults::Kind::kSync)) return false;
    return ::fdatasync(fd) == 0;
  }

  bool SyncDir(const std::string& dir) const {
    if (faults != nullptr) ++faults->syncs;
    if (!Allow(DiskFaults::Kind::kSync)) return false;
    const int dfd = ::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dfd < 0) return false;
    const bool ok = ::fsync(dfd) == 0;
    const int err = errno;
    ::close(dfd);
    errno = err;
    return ok;
  }

  bool Remove(const std::string& path) const {
    if (!Allow(DiskFaults::Kind::kRemove)) return false;
    return ::unlink(path.c_str()) == 0 || errno == ENOENT;
  }

  bool Truncate(int fd, int64_t length) const {
    if (!Allow(DiskFaults::Kind::kTruncate)) return false;
    return ::ftruncate(fd, static_cast<off_t>(length)) == 0;
  }

  // Opens path for writing, making it when missing (*made then).
  int OpenForWriting(const std::string& path, bool exclusive, bool* made) const {
    *made = false;
    int fd = exclusive ? -1 : ::open(path.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC);
    if (fd >= 0 || (!exclusive && errno != ENOENT)) return Regular(fd);
    if (!Allow(DiskFaults::Kind::kCreate)) return -1;
    fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOCTTY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd >= 0) *made = true;
    return Regular(fd);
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

// Pieces of a file a short way apart are written as one, the bytes between
// them taken from the file as it is (its maker holds the season lock, so it
// stays so): a save of scattered records then reads the old bytes once and
// writes once. disk: the file's bytes when known, else they are read here;
// a file that cannot be read, or is cut by the change, is left as it is.
void Bridge(const std::string& dir, JournalChange& c, const std::vector<uint8_t>* disk) {
  constexpr int64_t kBridge = 4096;
  if (c.cut >= 0 || c.pieces.size() < 2) return;
  std::vector<uint8_t> read;
  if (disk == nullptr) {
    const int fd =
        ::open(JoinPath(dir, c.name).c_str(), O_RDONLY | O_NOCTTY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) return;
    struct stat st {};
    // Only as far as the last gap could reach.
    const int64_t want = std::min<int64_t>(c.pieces.back().first, LargestSeasonFile(c.name));
    bool ok = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && want >= 0;
    if (ok) {
      read.resize(static_cast<size_t>(std::min<int64_t>(st.st_size, want)));
      const ssize_t n = ::pread(fd, read.data(), read.size(), 0);
      ok = n >= 0;
      read.resize(ok ? static_cast<size_t>(n) : 0);
    }
    ::close(fd);
    if (!ok) return;
    disk = &read;
  }
  std::vector<std::pair<int64_t, std::vector<uint8_t>>> out;
  for (auto& piece : c.pieces) {
    if (!out.empty()) {
      auto& [start, bytes] = out.back();
      const int64_t end = start + static_cast<int64_t>(bytes.size());
      if (piece.first - end <= kBridge && piece.first <= static_cast<int64_t>(disk->size())) {
        bytes.insert(bytes.end(), disk->begin() + end, disk->begin() + piece.first);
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
    if (f.cut >= 0 && !disk.Truncate(fd, f.cut)) return fail(errno);
    for (const auto& [offset, bytes] : f.pieces)
      if (!disk.WriteAll(fd, bytes.data(), bytes.size(), offset)) return fail(errno);
    if (f.length >= 0 && !disk.Truncate(fd, f.length)) return fail(errno);
    if (!disk.Sync(fd)) return fail(errno);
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
    const bool emptied = disk.Truncate(fd, 0) && disk.Sync(fd);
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

// open: the files' descriptors, open for reading (-1: the file is missing).
bool ReadUndo(const std::vector<JournalChange>& changes, const std::vector<int>& open, std::vector<Undo>* undo,
              std::string* error) {
  for (size_t i = 0; i < changes.size(); ++i) {
    const JournalChange& c = changes[i];
    Undo u;
    u.name = c.name;
    const int fd = open[i];
    if (fd < 0) {  // missing: the save makes it
      undo->push_back(std::move(u));
      continue;
    }
    struct stat st {};
    bool ok = ::fstat(fd, &st) == 0;
    u.size = st.st_size;
    if (ok && u.size > LargestSeasonFile(c.name)) {
      *error = "Cannot write " + c.name + ": it is " + std::to_string(u.size) + " bytes long, more than it may be (" +
               std::to_string(LargestSeasonFile(c.name)) + ")";
      return false;
    }
    for (const auto& [offset, bytes] : c.pieces) {
      if (!ok || offset >= u.size) continue;
      std::vector<uint8_t> old(
          static_cast<size_t>(std::min<int64_t>(u.size - offset, static_cast<int64_t>(bytes.size()))));
      size_t done = 0;
      while (ok && done < old.size()) {
        const ssize_t n =
            ::pread(fd, old.data() + done, old.size() - done, static_cast<off_t>(offset + static_cast<int64_t>(done)));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) ok = n == 0;
        if (n <= 0) break;
        done += static_cast<size_t>(n);
      }
      old.resize(done);
      u.pieces.emplace_back(offset, std::move(old));
    }
    const int err = errno;
    if (!ok) {
      *error = "Cannot read " + c.name + ": " + Reason(err);
      return false;
    }
    // Bytes a cut takes away must come back too.
    if (c.cut >= 0 && c.cut < u.size) {
      u.pieces.clear();
      std::vector<uint8_t> whole(static_cast<size_t>(u.size));
      const bool read = ::pread(fd, whole.data(), whole.size(), 0) == static_cast<ssize_t>(whole.size());
      if (!read) {
        *error = "Cannot read " + c.name + ": " + Reason(errno);
        return false;
      }
      u.pieces.emplace_back(0, std::move(whole));
    }
    undo->push_back(std::move(u));
  }
  return true;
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
    for (const auto& [offset, bytes] : u.pieces) put = put && disk.WriteAll(fd, bytes.data(), bytes.size(), offset);
    put = put && disk.Truncate(fd, u.size) && disk.Sync(fd);
    ::close(fd);
    ok = ok && put;
  }
  return ok;
}

// Reads the journal of dir into bytes: kNone when there is none, kRefused
// (with *why) for something in its place that no save writes (a link, a
// directory, a FIFO, a file larger than any journal), kUnreadable when it
// cannot be read; kComplete once read (torn or not is the decoder's to say).
JournalState ReadJournal(const std::string& dir, std::vector<uint8_t>* bytes, std::string* why) {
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
  size_t done = 0;
  while (done < bytes->size()) {
    const ssize_t n = ::pread(fd, bytes->data() + done, bytes->size() - done, static_cast<off_t>(done));
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      *why = std::string("Cannot read ") + kJournalFile + ": " + std::strerror(errno);
      ::close(fd);
      return JournalState::kUnreadable;
    }
    if (n == 0) break;
    done += static_cast<size_t>(n);
  }
  bytes->resize(done);
  ::close(fd);
  return JournalState::kComplete;
}

}  // namespace

// ---- DiskFaults ----

bool DiskFaults::Allow(Kind kind) {
  if (dead) {
    errno = EIO;
    return false;
  }
  if (only && kind != onlyKind) return true;
  ++calls;
  if (failAt == 0 || calls != failAt) return true;
  fired = true;
  if (die) dead = true;
  errno = error;
  return false;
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
  const int64_t largest = LargestSeasonFile(name);
  struct stat st {};
  if (largest < 0 || fd < 0 || ::fstat(fd, &st) != 0 || st.st_size > largest) return nullptr;
  std::vector<uint8_t> bytes(static_cast<size_t>(st.st_size));
  size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::pread(fd, bytes.data() + done, bytes.size() - done, static_cast<off_t>(done));
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return nullptr;
    if (n == 0) break;
    done += static_cast<size_t>(n);
  }
  bytes.resize(done);
  return &disk_.emplace(name, std::move(bytes)).first->second;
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
  files_.clear();
  order_.clear();
}

CommitResult Transaction::Commit() {
  error_.clear();
  std::vector<JournalChange> journal;
  for (const std::string& name : order_) {
    const FileChanges& f = files_.at(name);
    JournalChange j;
    j.name = name;
    j.cut = f.cut;
    j.length = f.length;
    for (const auto& [offset, bytes] : f.pieces) j.pieces.emplace_back(offset, bytes);
    const auto known = disk_.find(name);
    Bridge(dir_, j, known != disk_.end() ? &known->second : nullptr);
    journal.push_back(std::move(j));
  }
  Abandon();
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
  // the apply): a regular file anybody may write, not through a link.
  struct Descriptors {
    std::vector<int> fds;
    ~Descriptors() {
      for (const int fd : fds)
        if (fd >= 0) ::close(fd);
    }
  } open;
  for (const JournalChange& f : journal) {
    const int fd = ::open(JoinPath(dir_, f.name).c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC);
    int err = fd < 0 ? errno : 0;
    open.fds.push_back(fd);
    if (fd < 0 && err == ENOENT) continue;
    struct stat st {};
    if (err == 0 && ::fstat(fd, &st) != 0) err = errno;
    std::string why;
    if (err == ELOOP) why = "is a symbolic link, not a file";
    else if (err == 0 && !S_ISREG(st.st_mode)) why = "is not a regular file";
    else if (err == 0 && (st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0) why = std::strerror(EACCES);
    // O_NONBLOCK is the only status flag it was opened with: cleared in one call.
    else if (err == 0 && ::fcntl(fd, F_SETFL, 0) != 0) err = errno;
    if (why.empty() && err != 0) why = std::strerror(err);
    if (!why.empty()) {
      error_ = "Cannot write " + f.name + ": " + why;
      return CommitResult::kNotSaved;
    }
  }

  std::vector<Undo> undo;
  if (!ReadUndo(journal, open.fds, &undo, &error_)) return CommitResult::kNotSaved;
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
  const bool written = disk.WriteAll(fd, bytes.data(), bytes.size(), 0);
  if (!written) err = errno;
  bool durable = written && disk.Sync(fd);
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

JournalState ExamineJournal(const std::string& dir, std::vector<JournalChange>* changes, std::string* why) {
  std::vector<JournalChange> own;
  std::vector<JournalChange>& files = changes != nullptr ? *changes : own;
  files.clear();
  std::string reason;
  std::vector<uint8_t> bytes;
  JournalState state = ReadJournal(dir, &bytes, &reason);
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

ReplayResult ReplayJournal(const std::string& dir, DiskFaults* faults, std::string* error,
                           std::vector<std::string>* names) {
  if (names) names->clear();
  std::vector<JournalChange> files;
  std::string why;
  switch (ExamineJournal(dir, &files, &why)) {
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
  const Disk disk{faults};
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
