// Fixed-length record files: the one way the program opens, reads and writes
// its data files. A file is an array of records; record n (from 1) of length
// L is bytes (n-1)*L .. n*L-1, and one file may be read with different
// lengths at different times. The season files, CONFIG.DAT and the toolkit's
// file handles all sit on this.
//
// Only regular files are opened: a directory, a FIFO or a device in place of
// a data file is refused, and opening never blocks on one.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace lm {

class Transaction;
struct DiskFaults;

enum class FileAccess {
  kRead,       // reading only; works on a read-only file
  kReadWrite,  // reading and writing; the file must exist
  kCreate,     // reading and writing; an empty file is made when missing
};

class RecordFile {
 public:
  RecordFile() = default;
  ~RecordFile();
  RecordFile(const RecordFile&) = delete;
  RecordFile& operator=(const RecordFile&) = delete;
  RecordFile(RecordFile&& other) noexcept;
  RecordFile& operator=(RecordFile&& other) noexcept;

  // Opens path. label names the file in error texts ("" = the path). A
  // file made by kCreate has its name synced to the disk. False (and
  // error()) when the file cannot be opened or is not a regular file.
  bool Open(const std::string& path, FileAccess access, const std::string& label = "");
  void Close();
  bool IsOpen() const { return fd_ >= 0 || made_; }
  bool writable() const { return writable_; }
  const std::string& path() const { return path_; }
  const std::string& label() const { return label_; }
  const std::string& error() const { return error_; }
  void ClearError() { error_.clear(); }

  // The file's length in bytes; -1 when it is not open or cannot be told.
  int64_t Size() const;
  // Whole records of length len in the file (a partial last record does
  // not count); 0 when not open.
  int64_t Count(int len) const;

  // True when the file is no longer than the largest legal size of its
  // name (platform/season_file_limits.h; any size for other names); else
  // false and error() ("Cannot read NAME: it is N bytes long, ..."). A
  // reader of a whole file asks first, so that a huge file is damage, not
  // an allocation of its size.
  bool WithinLimit();
  // Reads up to count bytes from byte offset; returns how many were read
  // (fewer at the end of the file). A read error sets error() (and, for a
  // file joined to a transaction, gives 0 and makes the transaction refuse
  // to commit: see Transaction::ReadFailed).
  size_t ReadAt(int64_t offset, void* out, size_t count);
  // count records of length len from record recNo on, in one read; bytes
  // past the end of the file are zero. A read error sets error().
  std::vector<uint8_t> Read(int len, int recNo, int count = 1);

  // Writes count bytes at byte offset, without syncing. False (and error())
  // on any failure: not open, opened for reading, a short or failed write.
  bool WriteAt(int64_t offset, const void* data, size_t count);
  // Writes record recNo of length len and makes it reach the disk.
  bool Write(int len, int recNo, const uint8_t* bytes);
  // Makes what was written reach the disk.
  bool Sync();

  // Joins the file to a transaction (see platform/transaction.h) until it
  // commits or is dropped, or the file is closed: writes are then kept in
  // the transaction (still refused at once when the file is not open or
  // open for reading only), Sync() does nothing, and reads and Size() see
  // the transaction's writes. The file must be one of the transaction's
  // directory (its path that directory joined with its name): false, and
  // not joined, when it is not.
  bool Join(Transaction& tx);
  void Leave();
  Transaction* transaction() const { return tx_; }

  // Opens a file that is not there yet for reading and writing as the
  // transaction tx will make it (tx.Create is called): its reads, Size()
  // and writes are the transaction's alone, until it commits or is dropped
  // (then the file is closed). False when the file is there after all, or
  // is not a file of tx's directory.
  bool OpenMadeBy(Transaction& tx, const std::string& path, const std::string& label = "");
  // The file is one the joined transaction makes (OpenMadeBy).
  bool madeByTransaction() const { return made_; }

 private:
  bool Fail(const std::string& what, int err);
  // Reads from the disk alone, each read offered to faults (when given);
  // *failed (and error()) when a read failed.
  size_t ReadDisk(int64_t offset, uint8_t* out, size_t count, DiskFaults* faults, bool* failed);

  std::string Name() const;

  int fd_ = -1;
  bool writable_ = false;
  bool made_ = false;  // not on the disk: made by the joined transaction's commit
  Transaction* tx_ = nullptr;
  std::string path_;
  std::string label_;
  std::string error_;
};

// dir/name, or name alone when dir is empty.
std::string JoinPath(const std::string& dir, const std::string& name);

// Replaces the contents of the file at path with bytes so that the file
// holds either what it held before or all of the new bytes, never less: the
// bytes are written under a temporary name in the same directory, synced,
// and moved over the file, and the directory is synced. The file keeps its
// permission bits. label names the file in the error text. False (and
// *error) on failure; the old file is then untouched.
bool ReplaceFileContents(const std::string& path, const std::vector<uint8_t>& bytes, const std::string& label,
                         std::string* error);

}  // namespace lm
