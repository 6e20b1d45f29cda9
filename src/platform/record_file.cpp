// Fixed-length record files over POSIX descriptors.
#include "platform/record_file.h"

#include "platform/season_file_limits.h"
#include "platform/transaction.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>

namespace lm {
namespace {

// A file nobody may write counts as read-only, also for a user the system
// would let write it anyway (the super-user).
bool NobodyMayWrite(const struct stat& st) { return (st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0; }

// Makes a new or renamed entry durable, since syncing a file does not cover its name in the
// directory. "a/b" syncs "a", "/b" syncs "/", "b" syncs ".". A failure here is not reported to the
// caller.
void SyncDirectoryOf(const std::string& path) {
  const size_t slash = path.rfind('/');
  const std::string dir = slash == std::string::npos ? "." : (slash == 0 ? "/" : path.substr(0, slash));
  const int dfd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dfd < 0) return;
  ::fsync(dfd);
  ::close(dfd);
}

// Opens path without blocking on a FIFO or a device, then refuses anything
// that is not a regular file and gives the descriptor back in blocking mode.
// Returns the descriptor, or -1 with errno set (EINVAL for a file that is not
// a regular file, EACCES for writing a file nobody may write).
int OpenRegular(const std::string& path, int flags, bool forWriting) {
  const int fd = ::open(path.c_str(), flags | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0644);
  if (fd < 0) return -1;
  struct stat st {};
  // The first failure is kept in err and the later steps are skipped, so a single exit closes the
  // descriptor.
  int err = ::fstat(fd, &st) != 0 ? errno : 0;
  if (err == 0 && !S_ISREG(st.st_mode)) err = EINVAL;
  if (err == 0 && forWriting && NobodyMayWrite(st)) err = EACCES;
  // O_NONBLOCK is the only status flag it was opened with: cleared in one call.
  if (err == 0 && ::fcntl(fd, F_SETFL, 0) != 0) err = errno;
  if (err != 0) {
    ::close(fd);
    // Set again after close, which may change errno; callers read the reason from there.
    errno = err;
    return -1;
  }
  return fd;
}

std::string Reason(int err) { return err == EINVAL ? "not a regular file" : std::strerror(err); }

}  // namespace

std::string JoinPath(const std::string& dir, const std::string& name) { return dir.empty() ? name : dir + "/" + name; }

RecordFile::~RecordFile() { Close(); }

// The transaction refers to its files by address, so the old object is detached before this one
// joins. Join compares path_ with the transaction's directory, so the path has to be moved over
// first.
RecordFile::RecordFile(RecordFile&& other) noexcept
    : fd_(other.fd_),
      writable_(other.writable_),
      made_(other.made_),
      path_(std::move(other.path_)),
      label_(std::move(other.label_)),
      error_(std::move(other.error_)) {
  Transaction* tx = other.tx_;
  other.tx_ = nullptr;
  if (tx != nullptr) tx->Detach(&other);
  other.fd_ = -1;
  other.writable_ = false;
  other.made_ = false;
  if (tx != nullptr) Join(*tx);
}

// Close comes first, to release this object's own descriptor and transaction before they are
// overwritten. Without the self check it would close the very descriptor being moved.
RecordFile& RecordFile::operator=(RecordFile&& other) noexcept {
  if (this != &other) {
    Close();
    Transaction* tx = other.tx_;
    other.tx_ = nullptr;
    if (tx != nullptr) tx->Detach(&other);
    fd_ = other.fd_;
    writable_ = other.writable_;
    made_ = other.made_;
    path_ = std::move(other.path_);
    label_ = std::move(other.label_);
    error_ = std::move(other.error_);
    other.fd_ = -1;
    other.writable_ = false;
    other.made_ = false;
    if (tx != nullptr) Join(*tx);
  }
  return *this;
}

std::string RecordFile::Name() const {
  const size_t slash = path_.rfind('/');
  return slash == std::string::npos ? path_ : path_.substr(slash + 1);
}

// The transaction knows a file by its bare name, so the path must be exactly its directory plus
// that name: with dir "s", "s/A" joins and "x/A" is refused. The comparison is textual. An earlier
// transaction is left even when the new one is refused.
bool RecordFile::Join(Transaction& tx) {
  if (tx_ == &tx) return true;
  Leave();
  if (JoinPath(tx.dir(), Name()) != path_) {
    error_ = "Cannot write " + label_ + ": not a file of " + (tx.dir().empty() ? std::string(".") : tx.dir());
    return false;
  }
  tx_ = &tx;
  tx.Attach(this);
  return true;
}

void RecordFile::Leave() {
  if (tx_ != nullptr) tx_->Detach(this);
  tx_ = nullptr;
  if (made_) {
    // Made by the transaction, which is done with it: nothing to read now.
    made_ = false;
    writable_ = false;
  }
}

// Nothing is opened on disk: fd_ stays -1 and the contents live in the transaction, which is why
// other methods accept made_ with a transaction in place of a descriptor. lstat makes a link count
// as an existing file even when it points nowhere.
bool RecordFile::OpenMadeBy(Transaction& tx, const std::string& path, const std::string& label) {
  Close();
  error_.clear();
  path_ = path;
  label_ = label.empty() ? path : label;
  struct stat st {};
  if (::lstat(path_.c_str(), &st) == 0) {
    error_ = "Cannot create " + label_ + ": it is there already";
    return false;
  }
  if (!Join(tx)) return false;
  tx.Create(Name());
  // Set only after Join, because Join calls Leave, which clears both flags.
  made_ = true;
  writable_ = true;
  return true;
}

bool RecordFile::Fail(const std::string& what, int err) {
  error_ = what + " " + label_ + ": " + Reason(err);
  return false;
}

// kCreate first tries an exclusive create, which tells a new file from an existing one. When the
// name is taken (EEXIST), fd_ is still -1 and the plain open below takes the file with its
// contents kept.
bool RecordFile::Open(const std::string& path, FileAccess access, const std::string& label) {
  Close();
  error_.clear();
  path_ = path;
  label_ = label.empty() ? path : label;
  const bool writing = access != FileAccess::kRead;
  const int flags = writing ? O_RDWR : O_RDONLY;
  if (access == FileAccess::kCreate) {
    fd_ = OpenRegular(path_, flags | O_CREAT | O_EXCL, true);
    if (fd_ >= 0) {
      SyncDirectoryOf(path_);  // the new name reaches the disk too
    } else if (errno != EEXIST) {
      return Fail("Cannot create", errno);
    }
  }
  if (fd_ < 0) {
    fd_ = OpenRegular(path_, flags, writing);
    if (fd_ < 0) return Fail("Cannot open", errno);
  }
  writable_ = writing;
  return true;
}

// Leaves the transaction before giving up the descriptor. A repeated call does nothing, as tx_ is
// null and fd_ is -1 by then.
void RecordFile::Close() {
  Leave();
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
  writable_ = false;
}

// Inside a transaction the size on disk is only the base handed to SizeOf: 0 for a file it made,
// the length of the disk bytes it holds, or else what fstat says. Returns -1 when there is no
// descriptor to ask.
int64_t RecordFile::Size() const {
  if (made_ && tx_ != nullptr) return tx_->SizeOf(Name(), 0);
  if (tx_ != nullptr)
    if (const std::vector<uint8_t>* disk = tx_->DiskBytes(Name(), fd_))
      return tx_->SizeOf(Name(), static_cast<int64_t>(disk->size()));
  struct stat st {};
  if (fd_ < 0 || ::fstat(fd_, &st) != 0) return -1;
  const auto size = static_cast<int64_t>(st.st_size);
  return tx_ != nullptr ? tx_->SizeOf(Name(), size) : size;
}

// Counts whole records only: 250 bytes with len 100 give 2. An unknown size (-1) gives 0.
int64_t RecordFile::Count(int len) const {
  const int64_t size = Size();
  return len > 0 && size > 0 ? size / len : 0;
}

// A negative limit means that none applies to this name; a file of exactly the largest size
// passes.
bool RecordFile::WithinLimit() {
  const int64_t largest = LargestSeasonFile(Name());
  const int64_t size = Size();
  if (largest < 0 || size <= largest) return true;
  error_ = "Cannot read " + label_ + ": it is " + std::to_string(size) + " bytes long, more than its layout holds (" +
           std::to_string(largest) + ")";
  return false;
}

size_t RecordFile::ReadAt(int64_t offset, void* out, size_t count) {
  if ((fd_ < 0 && !(made_ && tx_ != nullptr)) || offset < 0 || out == nullptr) return 0;
  auto* p = static_cast<uint8_t*>(out);
  if (tx_ != nullptr) {
    // The disk's bytes with the transaction's laid over them, up to the
    // size the transaction gives the file. A read that fails is the
    // transaction's too: it saves nothing built on it.
    Transaction* tx = tx_;
    const int64_t size = Size();
    // Cuts the request at the end of the file: size 100, offset 90 and count 20 show 10 bytes.
    const size_t shown =
        offset >= size ? 0 : static_cast<size_t>(std::min<int64_t>(size - offset, static_cast<int64_t>(count)));
    size_t read = 0;
    if (const std::vector<uint8_t>* disk = fd_ >= 0 ? tx->DiskBytes(Name(), fd_) : nullptr) {
      // The disk as read once for the transaction.
      if (offset < static_cast<int64_t>(disk->size()))
        read = std::min(shown, disk->size() - static_cast<size_t>(offset));
      if (read > 0) std::memcpy(p, disk->data() + offset, read);
    } else if (std::string fault = fd_ >= 0 ? tx->ReadFailed(Name()) : std::string(); !fault.empty()) {
      // A fault text from the transaction ends the read before the disk is tried.
      error_ = std::move(fault);
      return 0;
    } else if (fd_ >= 0) {
      bool failed = false;
      read = ReadDisk(offset, p, shown, tx->faults(), &failed);
      if (failed) {
        tx->NoteReadFault(Name(), error_);
        return 0;
      }
    }
    // Bytes past the disk's end but within the transaction's size read as zero. With 60 bytes on
    // disk and a size of 100, reading 50 at offset 50 takes 10 from disk and clears 40. Overlay
    // must come last, or this would wipe the transaction's own writes.
    std::memset(p + read, 0, shown - read);
    tx->Overlay(Name(), offset, p, shown);
    return shown;
  }
  // Outside a transaction the bytes read before a failure still count; the caller sees a short
  // count, with the reason in error_.
  bool failed = false;
  return ReadDisk(offset, p, count, nullptr, &failed);
}

// Loops because pread may return fewer bytes than asked. The result is the number of bytes read
// before the end of file or a failure, and only *failed tells these two apart.
size_t RecordFile::ReadDisk(int64_t offset, uint8_t* p, size_t count, DiskFaults* faults, bool* failed) {
  size_t done = 0;
  while (fd_ >= 0 && done < count) {
    if (faults != nullptr) ++faults->reads;
    // Fail takes its reason from errno, so a refusing Allow has to leave one there.
    if (faults != nullptr && !faults->Allow(DiskFaults::Kind::kRead)) {
      *failed = true;
      Fail("Cannot read", errno);
      break;
    }
    const ssize_t n = ::pread(fd_, p + done, count - done, static_cast<off_t>(offset) + static_cast<off_t>(done));
    if (n < 0) {
      if (errno == EINTR) continue;
      *failed = true;
      Fail("Cannot read", errno);
      break;
    }
    if (n == 0) break;  // end of file
    done += static_cast<size_t>(n);
  }
  return done;
}

// The result is len * count bytes, zero-filled beforehand, so whatever lies past the end of the
// file or could not be read comes back as zeros. Records count from 1: len 128 and recNo 3 start
// at offset 256.
std::vector<uint8_t> RecordFile::Read(int len, int recNo, int count) {
  std::vector<uint8_t> out;
  if (len <= 0 || count <= 0) return out;
  out.assign(static_cast<size_t>(len) * static_cast<size_t>(count), 0);
  if (recNo >= 1) ReadAt(static_cast<int64_t>(recNo - 1) * len, out.data(), out.size());
  return out;
}

bool RecordFile::WriteAt(int64_t offset, const void* data, size_t count) {
  if (fd_ < 0 && !(made_ && tx_ != nullptr)) {
    error_ = "Cannot write " + label_ + ": the file is not open";
    return false;
  }
  if (!writable_) {
    error_ = "Cannot write " + label_ + ": the file is open for reading only";
    return false;
  }
  if (offset < 0 || (data == nullptr && count != 0)) {
    error_ = "Cannot write " + label_ + ": no such record";
    return false;
  }
  if (tx_ != nullptr) {
    // Only handed over: the disk is not touched here, and reads see the bytes through Overlay.
    tx_->Write(Name(), offset, data, count);
    return true;
  }
  const auto* p = static_cast<const uint8_t*>(data);
  size_t done = 0;
  while (done < count) {
    const ssize_t n = ::pwrite(fd_, p + done, count - done, static_cast<off_t>(offset) + static_cast<off_t>(done));
    if (n < 0) {
      if (errno == EINTR) continue;
      return Fail("Cannot write", errno);
    }
    // A write that takes nothing is treated as a full disk; continuing would loop forever.
    if (n == 0) return Fail("Cannot write", ENOSPC);
    done += static_cast<size_t>(n);
  }
  return true;
}

bool RecordFile::Write(int len, int recNo, const uint8_t* bytes) {
  // Checked only for an open, writable file, so that otherwise WriteAt can give the more fitting
  // reason.
  if (fd_ >= 0 && writable_ && (len <= 0 || recNo < 1 || bytes == nullptr)) {
    error_ = "Cannot write " + label_ + ": no such record";
    return false;
  }
  const int64_t offset = static_cast<int64_t>(recNo - 1) * len;
  return WriteAt(offset, bytes, static_cast<size_t>(len > 0 ? len : 0)) && Sync();
}

bool RecordFile::Sync() {
  if (fd_ < 0 && !(made_ && tx_ != nullptr)) {
    error_ = "Cannot write " + label_ + ": the file is not open";
    return false;
  }
  if (tx_ != nullptr) return true;  // the transaction syncs once, when it commits
  // Flushes the data and the size needed to read it back, but not times such as the last change.
  if (::fdatasync(fd_) != 0) return Fail("Cannot write", errno);
  return true;
}

// Writes a temporary file and renames it over the target, so a reader finds either the old
// contents or the new, and a failure before the rename leaves the old file as it was.
bool ReplaceFileContents(const std::string& path, const std::vector<uint8_t>& bytes, const std::string& label,
                         std::string* error) {
  const std::string& name = label.empty() ? path : label;
  auto fail = [&](int err) {
    if (error) *error = "Cannot write " + name + ": " + Reason(err);
    return false;
  };
  // A link is followed, so that the file it names is the one replaced.
  std::string target = path;
  struct stat st {};
  if (::lstat(path.c_str(), &st) == 0 && S_ISLNK(st.st_mode)) {
    if (char* real = ::realpath(path.c_str(), nullptr)) {
      target = real;
      std::free(real);
    }
  }
  mode_t mode = 0644;
  if (::stat(target.c_str(), &st) == 0) {
    if (!S_ISREG(st.st_mode)) return fail(EINVAL);
    if (NobodyMayWrite(st)) return fail(EACCES);
    // The replacement is a new file, so the old permission bits are carried over to it.
    mode = st.st_mode & 07777;
  }
  // Placed beside the target because rename cannot cross file systems.
  std::string temp = target + ".XXXXXX";
  const int fd = ::mkstemp(temp.data());
  if (fd < 0) return fail(errno);
  size_t done = 0;
  int err = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      err = n < 0 ? errno : ENOSPC;
      break;
    }
    done += static_cast<size_t>(n);
  }
  // mkstemp creates the file for its owner only, so the mode is set explicitly; fchmod ignores the
  // umask.
  if (err == 0 && ::fchmod(fd, mode) != 0) err = errno;
  // Must precede the rename, or a crash could leave the target's name on data that never reached
  // the disk.
  if (err == 0 && ::fsync(fd) != 0) err = errno;
  // The descriptor is closed whatever happened before, but a close error never hides an earlier
  // one.
  if (::close(fd) != 0 && err == 0) err = errno;
  if (err == 0 && ::rename(temp.c_str(), target.c_str()) != 0) err = errno;
  if (err != 0) {
    ::unlink(temp.c_str());
    return fail(err);
  }
  SyncDirectoryOf(target);
  return true;
}

}  // namespace lm
