// The commit lock of a season directory: a save holds it exclusively while
// it changes the files (from its journal being on the disk until it is
// removed); a reader holds it shared while it reads, so that it sees the
// files wholly before or wholly after a save. It is an advisory lock
// (flock) on the help index LMK.IDX, a file every season has and no save
// replaces, so that a reader needs no write access to the directory; a
// directory without it has no commit lock (its season is damaged anyway).
// Apart from the season lock: a reader still reads while the program runs.
#pragma once

#include <string>

namespace lm {

inline constexpr const char* kCommitLockFile = "LMK.IDX";

class CommitLock {
 public:
  enum class Mode { kShared, kExclusive };
  // Waits until the lock of dir is held in mode.
  CommitLock(const std::string& dir, Mode mode);
  ~CommitLock();
  CommitLock(const CommitLock&) = delete;
  CommitLock& operator=(const CommitLock&) = delete;
  bool held() const { return fd_ >= 0; }

 private:
  int fd_ = -1;
};

}  // namespace lm
