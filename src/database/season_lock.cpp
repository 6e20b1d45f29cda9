// The season directory's lock.
#include "database/season_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace lm {

namespace {

// A file that cannot be opened gives "", so a holder that has just exited leaves an empty name
// instead of an error.
std::string ReadSmallFile(const std::string& path) {
  std::ifstream in(path);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// Falls back to the path as given when it cannot be resolved, so that messages still have a
// directory to name.
std::string AbsolutePath(const std::string& dir) {
  char buf[PATH_MAX];
  if (::realpath(dir.c_str(), buf) != nullptr) return buf;
  return dir;
}

}  // namespace

int FlockHolder(const std::string& locksText, unsigned long long device, unsigned long long inode) {
  // Lines such as "1: FLOCK  ADVISORY  WRITE 4300 fe:00:10953763 0 EOF";
  // a waiting request is marked "->" and holds nothing.
  std::istringstream lines(locksText);
  for (std::string line; std::getline(lines, line);) {
    std::istringstream f(line);
    std::string number, kind, mode, access, pid, where;
    f >> number >> kind;
    if (kind == "->") continue;
    f >> mode >> access >> pid >> where;
    if (kind != "FLOCK" || pid.empty() || where.empty()) continue;
    unsigned int major = 0, minor = 0;
    unsigned long long ino = 0;
    // Device numbers are hexadecimal and the inode decimal: fe:00:10953763 is major 254, minor 0,
    // inode 10953763.
    if (std::sscanf(where.c_str(), "%x:%x:%llu", &major, &minor, &ino) != 3) continue;
    if (ino != inode || makedev(major, minor) != device) continue;
    const long p = std::strtol(pid.c_str(), nullptr, 10);
    // Text without digits gives 0 here and is passed over like any other pid that is not a
    // positive int; the search goes on with the next line.
    if (p > 0 && p <= INT_MAX) return static_cast<int>(p);
  }
  return 0;
}

SeasonLock::~SeasonLock() { Release(); }

// Resetting fd_ makes a second call harmless: the old number may by then belong to another open
// file.
void SeasonLock::Release() {
  if (fd_ >= 0) ::close(fd_);  // closing the descriptor gives the lock up
  fd_ = -1;
}

bool SeasonLock::Acquire(const std::string& dir) {
  // An earlier lock goes first. flock treats two separate opens of one directory as rivals even
  // within a process, so taking the same directory again would otherwise fail against ourselves.
  Release();
  holderPid_ = 0;
  holderName_.clear();
  error_.clear();
  const std::string path = dir.empty() ? "." : dir;
  directory_ = AbsolutePath(path);
  // O_CLOEXEC keeps a program started from this one from inheriting the descriptor, and with it
  // the lock.
  const int fd = ::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) {
    error_ = "cannot open the season directory " + directory_ + ": " + std::strerror(errno);
    return false;
  }
  while (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    if (errno == EINTR) continue;
    // Saved because the calls below, close included, may change errno before the message is built.
    const int e = errno;
    struct stat st {};
    if (e == EWOULDBLOCK && ::fstat(fd, &st) == 0) {
      // The lookup comes after the failed attempt, so the holder may be gone already; holderPid_
      // is then 0 and the message says "another process".
      holderPid_ = FlockHolder(ReadSmallFile("/proc/locks"), st.st_dev, st.st_ino);
      if (holderPid_ > 0) {
        holderName_ = ReadSmallFile("/proc/" + std::to_string(holderPid_) + "/comm");
        while (!holderName_.empty() && (holderName_.back() == '\n' || holderName_.back() == ' '))
          holderName_.pop_back();
      }
    }
    ::close(fd);
    if (e == EWOULDBLOCK) {
      error_ = "the season directory " + directory_ + " is in use by ";
      error_ += holderPid_ > 0 ? "process " + std::to_string(holderPid_) +
                                     (holderName_.empty() ? std::string() : " (" + holderName_ + ")")
                               : std::string("another process");
    } else {
      error_ = "cannot lock the season directory " + directory_ + ": " + std::strerror(e);
    }
    return false;
  }
  fd_ = fd;
  return true;
}

bool SeasonDirectoryForWriting::Open(const std::string& dir, std::string* error) {
  made_.clear();
  if (!dir.empty()) {
    // The missing directories, innermost last.
    std::vector<std::string> missing;
    // Climbs from dir to the first directory that exists, putting each missing one in front: for
    // a/b/c with only a present the list is a/b, a/b/c, the order mkdir needs.
    for (std::filesystem::path p = std::filesystem::path(dir).lexically_normal(); !p.empty() && p != p.root_path();
         p = p.parent_path()) {
      std::error_code ec;
      if (std::filesystem::exists(p, ec) || ec) break;
      missing.insert(missing.begin(), p.string());
      if (p.parent_path() == p) break;
    }
    for (const std::string& d : missing) {
      // EEXIST is no failure: another process may have made the directory meanwhile, and a path
      // with a trailing slash is listed twice, as a/b and a/b/.
      if (::mkdir(d.c_str(), 0755) != 0 && errno != EEXIST) {
        if (error) *error = "Cannot make the directory " + d + ": " + std::strerror(errno);
        Discard();
        return false;
      }
      made_.push_back(d);
    }
  }
  if (!lock_.Acquire(dir)) {
    if (error) *error = lock_.error();
    Discard();
    return false;
  }
  return true;
}

// Goes innermost first, since a parent can be removed only once its child is gone. Without this
// call the directories stay, and the lock ends with the object.
void SeasonDirectoryForWriting::Discard() {
  lock_.Release();
  for (auto it = made_.rbegin(); it != made_.rend(); ++it) ::rmdir(it->c_str());  // only when empty
  made_.clear();
}

}  // namespace lm
