// One program per season directory: an advisory lock (flock) on the
// directory itself, held for as long as the program (or `init`, or
// `import --force`) works on it. Commands that only read take no lock.
#pragma once

#include <string>
#include <vector>

namespace lm {

class SeasonLock {
 public:
  SeasonLock() = default;
  ~SeasonLock();
  SeasonLock(const SeasonLock&) = delete;
  SeasonLock& operator=(const SeasonLock&) = delete;

  // Takes the lock on dir ("" = the current directory) without waiting.
  // False when that fails; then holderPid() is the process that holds it
  // (0 when it cannot be told, or when the directory could not be opened)
  // and error() says why in one line.
  bool Acquire(const std::string& dir);
  void Release();
  bool held() const { return fd_ >= 0; }

  int holderPid() const { return holderPid_; }
  // The holder's program name ("" when it cannot be told).
  const std::string& holderName() const { return holderName_; }
  // The directory as an absolute path, for messages.
  const std::string& directory() const { return directory_; }
  const std::string& error() const { return error_; }

 private:
  int fd_ = -1;
  int holderPid_ = 0;
  std::string holderName_;
  std::string directory_;
  std::string error_;
};

// A season directory about to be written by `init` or `import`: made when
// missing (with its parents), then locked. When the writing fails, Discard
// gives the lock back and takes away again the directories it made, so that
// a failed command leaves no empty directory behind.
class SeasonDirectoryForWriting {
 public:
  // False with *error when a directory cannot be made or the lock is held
  // by another process.
  bool Open(const std::string& dir, std::string* error);
  void Discard();

 private:
  SeasonLock lock_;
  std::vector<std::string> made_;  // the directories made, outermost first
};

// The process holding an flock on the file with this device and inode, read
// from the kernel's lock table (the text of /proc/locks); 0 when none does.
// Pure, for tests.
int FlockHolder(const std::string& locksText, unsigned long long device, unsigned long long inode);

}  // namespace lm
