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

#include "platform/record_file.h"

namespace lm {
namespace {

constexpr char kMagic[8] = {'L', 'M', 'K', 'J', 'N', 'L', '0', '1'};
constexpr size_t kHeaderLength = 8 + 4 + 8;
constexpr int64_t kMaxJournal = int64_t{256} << 20;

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
    int fd = exclusive ? -1 : ::open(path.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd >= 0 || (!exclusive && errno != ENOENT)) return Regular(fd);
    if (!Allow(DiskFaults::Kind::kCreate)) return -1;
    fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOCTTY | O_NONBLOCK | O_CLOEXEC, 0644);
    if (fd >= 0) *made = true;
    return Regular(fd);
  }

  static int Regular(int fd) {
    if (fd < 0) return -1;
    struct stat st {};
    int err = ::fstat(fd, &st) != 0 ? errno : 0;
    if (err == 0 && !S_ISREG(st.st_mode)) err = EINVAL;
    if (err == 0 && ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK) != 0) err = errno;
    if (err != 0) {
      ::close(fd);
      errno = err;
      return -1;
    }
    return fd;
  }
};

bool PlainName(const std::string& name) {
  return !name.empty() && name.size() < 256 && name != "." && name != ".." && name != kJournalFile &&
         name.find('/') == std::string::npos && name.find('\0') == std::string::npos;
}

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

// False for a torn or foreign journal.
bool DecodeJournal(const std::vector<uint8_t>& in, std::vector<JournalChange>* files) {
  files->clear();
  if (in.size() < kHeaderLength + 4 || std::memcmp(in.data(), kMagic, 8) != 0) return false;
  const uint64_t count = GetN(in.data() + 8, 4);
  const uint64_t body = GetN(in.data() + 12, 8);
  if (body != in.size() - kHeaderLength - 4) return false;
  if (Crc32(in.data(), in.size() - 4) != GetN(in.data() + in.size() - 4, 4)) return false;
  size_t at = kHeaderLength;
  const size_t end = in.size() - 4;
  auto need = [&](size_t n) { return end - at >= n; };
  for (uint64_t i = 0; i < count; ++i) {
    JournalChange f;
    if (!need(2)) return false;
    const auto nameLength = static_cast<size_t>(GetN(in.data() + at, 2));
    at += 2;
    if (!need(nameLength + 20)) return false;
    f.name.assign(reinterpret_cast<const char*>(in.data() + at), nameLength);
    at += nameLength;
    f.cut = static_cast<int64_t>(GetN(in.data() + at, 8));
    f.length = static_cast<int64_t>(GetN(in.data() + at + 8, 8));
    const uint64_t pieces = GetN(in.data() + at + 16, 4);
    at += 20;
    if (!PlainName(f.name) || f.cut < -1 || f.length < -1) return false;
    for (uint64_t p = 0; p < pieces; ++p) {
      if (!need(12)) return false;
      const auto offset = static_cast<int64_t>(GetN(in.data() + at, 8));
      const auto n = static_cast<size_t>(GetN(in.data() + at + 8, 4));
      at += 12;
      if (offset < 0 || !need(n)) return false;
      f.pieces.emplace_back(offset, std::vector<uint8_t>(in.begin() + static_cast<std::ptrdiff_t>(at),
                                                         in.begin() + static_cast<std::ptrdiff_t>(at + n)));
      at += n;
    }
    files->push_back(std::move(f));
  }
  return at == end;
}

// Applies the changes to the files of dir, each file synced once. False
// with *error naming the file that failed.
bool ApplyJournal(const Disk& disk, const std::string& dir, const std::vector<JournalChange>& files,
                  std::string* error) {
  bool madeAny = false;
  for (const JournalChange& f : files) {
    bool made = false;
    const int fd = disk.OpenForWriting(JoinPath(dir, f.name), false, &made);
    auto fail = [&](int err) {
      *error = "Cannot write " + f.name + ": " + Reason(err);
      if (fd >= 0) ::close(fd);
      return false;
    };
    if (fd < 0) return fail(errno);
    madeAny = madeAny || made;
    if (f.cut >= 0 && !disk.Truncate(fd, f.cut)) return fail(errno);
    for (const auto& [offset, bytes] : f.pieces)
      if (!disk.WriteAll(fd, bytes.data(), bytes.size(), offset)) return fail(errno);
    if (f.length >= 0 && !disk.Truncate(fd, f.length)) return fail(errno);
    if (!disk.Sync(fd)) return fail(errno);
    ::close(fd);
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

bool ReadUndo(const std::string& dir, const std::vector<JournalChange>& changes, std::vector<Undo>* undo,
              std::string* error) {
  for (const JournalChange& c : changes) {
    Undo u;
    u.name = c.name;
    const int fd = ::open(JoinPath(dir, c.name).c_str(), O_RDONLY | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
      if (errno != ENOENT) {
        *error = "Cannot read " + c.name + ": " + Reason(errno);
        return false;
      }
      undo->push_back(std::move(u));
      continue;
    }
    struct stat st {};
    bool ok = ::fstat(fd, &st) == 0;
    u.size = st.st_size;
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
    ::close(fd);
    if (!ok) {
      *error = "Cannot read " + c.name + ": " + Reason(err);
      return false;
    }
    // Bytes a cut takes away must come back too.
    if (c.cut >= 0 && c.cut < u.size) {
      u.pieces.clear();
      std::vector<uint8_t> whole(static_cast<size_t>(u.size));
      const int again = ::open(JoinPath(dir, c.name).c_str(), O_RDONLY | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
      const bool read =
          again >= 0 && ::pread(again, whole.data(), whole.size(), 0) == static_cast<ssize_t>(whole.size());
      if (again >= 0) ::close(again);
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

bool ReadJournal(const std::string& dir, std::vector<uint8_t>* bytes, int* err) {
  *err = 0;
  const int fd = ::open(JoinPath(dir, kJournalFile).c_str(), O_RDONLY | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    *err = errno;
    return false;
  }
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_size > kMaxJournal) {
    *err = EINVAL;
    ::close(fd);
    return false;
  }
  bytes->assign(static_cast<size_t>(st.st_size), 0);
  size_t done = 0;
  while (done < bytes->size()) {
    const ssize_t n = ::pread(fd, bytes->data() + done, bytes->size() - done, static_cast<off_t>(done));
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      *err = errno;
      ::close(fd);
      return false;
    }
    if (n == 0) break;
    done += static_cast<size_t>(n);
  }
  bytes->resize(done);
  ::close(fd);
  return true;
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

Transaction::Transaction(std::string dir, DiskFaults* faults) : dir_(std::move(dir)), faults_(faults) {}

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
  auto& pieces = f.pieces;
  auto it = pieces.upper_bound(start);
  if (it != pieces.begin()) {
    auto prev = std::prev(it);
    const int64_t prevEnd = prev->first + static_cast<int64_t>(prev->second.size());
    if (prevEnd >= start) {
      // The common case, a record beside or inside the last one: grown in place.
      if (it == pieces.end() || it->first > end) {
        std::vector<uint8_t>& v = prev->second;
        if (end > prevEnd) v.resize(static_cast<size_t>(end - prev->first));
        std::memcpy(v.data() + (start - prev->first), bytes, count);
        return;
      }
      it = prev;
    }
  }
  auto last = it;
  int64_t mergedStart = start, mergedEnd = end;
  while (last != pieces.end() && last->first <= end) {
    mergedStart = std::min(mergedStart, last->first);
    mergedEnd = std::max(mergedEnd, last->first + static_cast<int64_t>(last->second.size()));
    ++last;
  }
  std::vector<uint8_t> merged(static_cast<size_t>(mergedEnd - mergedStart), 0);
  for (auto p = it; p != last; ++p)
    std::memcpy(merged.data() + (p->first - mergedStart), p->second.data(), p->second.size());
  std::memcpy(merged.data() + (start - mergedStart), bytes, count);
  pieces.erase(it, last);
  pieces.emplace(mergedStart, std::move(merged));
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
    journal.push_back(std::move(j));
  }
  Abandon();
  if (journal.empty()) return CommitResult::kSaved;

  HoldEndingSignals hold;
  const Disk disk{faults_};
  // An earlier save of this directory that was not completed comes first.
  std::string error;
  if (ReplayJournal(dir_, faults_, &error) == ReplayResult::kFailed) {
    error_ = error;
    return CommitResult::kNotSaved;
  }
  // Every file must take writing before anything is written.
  for (const JournalChange& f : journal) {
    if (!PlainName(f.name)) {
      error_ = "Cannot write " + f.name + ": not a file of the season";
      return CommitResult::kNotSaved;
    }
    RecordFile probe;
    if (!probe.Open(JoinPath(dir_, f.name), FileAccess::kReadWrite, f.name)) {
      struct stat st {};
      if (::stat(JoinPath(dir_, f.name).c_str(), &st) == 0 || errno != ENOENT) {
        error_ = probe.error();
        const std::string opening = "Cannot open ";
        if (error_.compare(0, opening.size(), opening) == 0) error_ = "Cannot write " + error_.substr(opening.size());
        return CommitResult::kNotSaved;
      }
    }
  }

  std::vector<Undo> undo;
  if (!ReadUndo(dir_, journal, &undo, &error_)) return CommitResult::kNotSaved;
  const std::vector<uint8_t> bytes = EncodeJournal(journal);
  const std::string path = JoinPath(dir_, kJournalFile);
  bool made = false;
  const int fd = disk.OpenForWriting(path, true, &made);
  if (fd < 0) {
    // The journal is the first write of the save: its fault is the save's,
    // told by the name of the file being saved.
    error_ = "Cannot write " + journal.front().name + ": " + Reason(errno);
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
      error_ = "Cannot write " + journal.front().name + ": " + Reason(err);
      return CommitResult::kNotSaved;
    }
  }

  if (!ApplyJournal(disk, dir_, journal, &error_) && !ApplyJournal(disk, dir_, journal, &error_)) {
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

ReplayResult ReplayJournal(const std::string& dir, DiskFaults* faults, std::string* error) {
  std::vector<uint8_t> bytes;
  int err = 0;
  if (!ReadJournal(dir, &bytes, &err)) {
    if (err == ENOENT) return ReplayResult::kNone;
    if (error) *error = std::string("Cannot read ") + kJournalFile + ": " + Reason(err);
    return ReplayResult::kFailed;
  }
  HoldEndingSignals hold;
  const Disk disk{faults};
  std::vector<JournalChange> files;
  if (!DecodeJournal(bytes, &files)) {
    if (RemoveJournal(disk, dir)) return ReplayResult::kDropped;
    if (error) *error = std::string("Cannot remove ") + kJournalFile + ": " + Reason(errno);
    return ReplayResult::kFailed;
  }
  std::string why;
  if (!ApplyJournal(disk, dir, files, &why)) {
    if (error) *error = why;
    return ReplayResult::kFailed;
  }
  if (!RemoveJournal(disk, dir)) {
    if (error) *error = std::string("Cannot remove ") + kJournalFile + ": " + Reason(errno);
    return ReplayResult::kFailed;
  }
  return ReplayResult::kReplayed;
}

bool LoadJournal(const std::string& dir, std::vector<JournalChange>* changes, bool* complete) {
  std::vector<uint8_t> bytes;
  int err = 0;
  changes->clear();
  if (!ReadJournal(dir, &bytes, &err) && err == ENOENT) return false;
  *complete = err == 0 && DecodeJournal(bytes, changes);
  if (!*complete) changes->clear();
  return true;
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
  std::vector<uint8_t> bytes;
  int err = 0;
  if (!ReadJournal(dir, &bytes, &err) && err == ENOENT) return false;
  std::vector<JournalChange> files;
  const bool whole = err == 0 && DecodeJournal(bytes, &files);
  if (complete) *complete = whole;
  if (names) {
    names->clear();
    for (const JournalChange& f : files) names->push_back(f.name);
  }
  return true;
}

}  // namespace lm
