// Whole files written safely.
#include "database/file_output.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <dirent.h>
#include <cerrno>
#include <cstdio>
#include <cstring>

#include <filesystem>

#include "platform/transaction.h"

namespace lm {

namespace {

std::string Join(const std::string& dir, const std::string& name) { return dir.empty() ? name : dir + "/" + name; }

// lstat does not follow links, so a symbolic link counts as existing even when its target is gone.
bool Exists(const std::string& path) {
  struct stat st {};
  return ::lstat(path.c_str(), &st) == 0;
}

// write may take fewer bytes than asked, so the rest is offered again until all are out. On
// failure errno holds the reason for the caller's message.
bool WriteAll(int fd, const std::vector<uint8_t>& bytes) {
  size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    // A return of 0 sets no errno, so one is supplied.
    if (n == 0) {
      errno = ENOSPC;
      return false;
    }
    done += static_cast<size_t>(n);
  }
  return true;
}

}  // namespace

std::string FirstExisting(const std::string& dir, const std::vector<std::string>& names) {
  for (const std::string& n : names)
    if (Exists(Join(dir, n))) return n;
  return "";
}

// Goes in strict order: every file is written and synced under a temporary name, then all are
// renamed, then the directory is synced so that the renames last.
bool WriteFilesSynced(const std::string& dir, const std::vector<OutputFile>& files, bool replace, std::string* error) {
  auto fail = [&](const std::string& what) {
    if (error) *error = what;
    return false;
  };
  if (!dir.empty()) {
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    if (ec) return fail("Cannot make the directory " + dir + ": " + ec.message());
  }
  if (!replace) {
    std::vector<std::string> names;
    for (const OutputFile& f : files) names.push_back(f.name);
    const std::string there = FirstExisting(dir, names);
    if (!there.empty()) return fail(Join(dir, there) + " already exists");
  }

  std::vector<std::string> temps;
  auto dropTemps = [&] {
    for (const std::string& t : temps) ::unlink(t.c_str());
  };
  for (const OutputFile& f : files) {
    // The temporary file lies in the target directory because rename cannot cross file systems.
    // mkstemp puts the real name over the X's.
    std::string temp = Join(dir, "." + f.name + ".XXXXXX");
    const int fd = ::mkstemp(temp.data());
    if (fd < 0) {
      const int e = errno;
      dropTemps();
      return fail("Cannot write " + Join(dir, f.name) + ": " + std::strerror(e));
    }
    temps.push_back(temp);
    // mkstemp creates the file for its owner alone, hence the fchmod. The fsync must come before
    // the rename, or the final name could point at data not yet on the disk.
    const bool ok = ::fchmod(fd, 0644) == 0 && WriteAll(fd, f.bytes) && ::fsync(fd) == 0;
    // Saved at once, because close may overwrite errno.
    const int e = errno;
    if (::close(fd) != 0 || !ok) {
      dropTemps();
      return fail("Cannot write " + Join(dir, f.name) + ": " + std::strerror(ok ? errno : e));
    }
  }
  for (size_t i = 0; i < files.size(); ++i) {
    const std::string target = Join(dir, files[i].name);
    if (::rename(temps[i].c_str(), target.c_str()) != 0) {
      const int e = errno;
      // Temporary files already renamed are gone under their old names, so unlinking those does
      // nothing.
      dropTemps();
      // Files that did not exist before are taken away again.
      if (!replace)
        for (size_t j = 0; j < i; ++j) ::unlink(Join(dir, files[j].name).c_str());
      return fail("Cannot write " + target + ": " + std::strerror(e));
    }
  }
  const int dfd = ::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dfd >= 0) {
    const bool synced = ::fsync(dfd) == 0;
    const int e = errno;
    ::close(dfd);
    // Some file systems cannot sync a directory and answer EINVAL; that is no failure.
    if (!synced && e != EINVAL) return fail("Cannot write the directory " + dir + ": " + std::strerror(e));
  }
  return true;
}

namespace {

bool IsEmptyDirectory(const std::string& dir) {
  DIR* d = ::opendir(dir.c_str());
  // A directory that cannot be read counts as not empty, so it is not taken for one to rename
  // over.
  if (d == nullptr) return false;
  bool empty = true;
  while (const dirent* e = ::readdir(d)) {
    const std::string n = e->d_name;
    if (n != "." && n != "..") empty = false;
  }
  ::closedir(d);
  return empty;
}

bool SyncDirectory(const std::string& dir) {
  const int dfd = ::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dfd < 0) return false;
  const bool ok = ::fsync(dfd) == 0 || errno == EINVAL;
  ::close(dfd);
  return ok;
}

void RemoveTree(const std::string& dir) {
  std::error_code ec;
  std::filesystem::remove_all(dir, ec);
}

// Builds of this directory that were cut short: ".NAME.new-" and six letters
// or digits, beside it, holding nothing but files of the given names.
void RemoveStaleBuilds(const std::string& parent, const std::string& base, const std::vector<OutputFile>& files) {
  const std::string prefix = "." + base + ".new-";
  DIR* d = ::opendir(parent.empty() ? "." : parent.c_str());
  if (d == nullptr) return;
  // The names are collected first, so nothing is removed while the directory is being read.
  std::vector<std::string> stale;
  while (const dirent* e = ::readdir(d)) {
    const std::string n = e->d_name;
    if (n.size() == prefix.size() + 6 && n.compare(0, prefix.size(), prefix) == 0) stale.push_back(Join(parent, n));
  }
  ::closedir(d);
  for (const std::string& s : stale) {
    bool ours = true;
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(s, ec)) {
      const std::string n = entry.path().filename().string();
      bool known = false;
      // The second form matches the temporary names of WriteFilesSynced, left when a build stopped
      // before its renames.
      for (const OutputFile& f : files) known = known || n == f.name || n.rfind("." + f.name + ".", 0) == 0;
      ours = ours && known && entry.is_regular_file(ec);
    }
    // One unknown name, a subdirectory or a read error keeps the whole directory; an empty one is
    // removed.
    if (!ec && ours) RemoveTree(s);
  }
}

}  // namespace

// Takes one of two routes: a missing or empty directory is built aside and renamed whole, one with
// contents goes through a journal transaction. Only the second can set *pending to true.
bool WriteSeasonFiles(const std::string& dir, const std::vector<OutputFile>& files, bool replace, std::string* error,
                      bool* pending) {
  if (pending) *pending = false;
  auto fail = [&](const std::string& what) {
    if (error) *error = what;
    return false;
  };
  const std::string shown = dir.empty() ? std::string(".") : dir;
  struct stat st {};
  const bool exists = ::stat(shown.c_str(), &st) == 0;
  if (exists && !S_ISDIR(st.st_mode)) return fail("Cannot write " + shown + ": " + std::strerror(ENOTDIR));

  if (!exists || (!dir.empty() && IsEmptyDirectory(dir))) {
    // Built beside, then renamed into place (over the empty directory).
    std::filesystem::path target = std::filesystem::path(dir).lexically_normal();
    // A trailing slash, as in "a/b/", leaves an empty last name; the parent path is then "a/b",
    // the directory meant.
    if (target.filename().empty()) target = target.parent_path();
    const std::string parent = target.parent_path().string();
    const std::string base = target.filename().string();
    // The missing parents, outermost first; taken away again on failure.
    std::vector<std::string> made;
    // Climbs until a directory exists. For x/y/z with only x present, x/y is noted here and z
    // itself is built below.
    for (std::filesystem::path p = target.parent_path(); !p.empty() && p != p.root_path(); p = p.parent_path()) {
      std::error_code ec;
      if (std::filesystem::exists(p, ec) || ec) break;
      made.insert(made.begin(), p.string());
      if (p.parent_path() == p) break;
    }
    auto unmake = [&] {
      // Innermost first, since rmdir takes only empty directories; one that has gained other
      // contents stays.
      for (auto it = made.rbegin(); it != made.rend(); ++it) ::rmdir(it->c_str());
    };
    for (size_t i = 0; i < made.size(); ++i) {
      if (::mkdir(made[i].c_str(), 0755) != 0 && errno != EEXIST) {
        const int e = errno;
        const std::string failed = made[i];
        // Leaves in the list just the directories before the failed one, so unmake does not touch
        // the rest.
        made.resize(i);
        unmake();
        return fail("Cannot make the directory " + failed + ": " + std::strerror(e));
      }
    }
    RemoveStaleBuilds(parent, base, files);
    // Built in the same parent so that the final rename stays within one file system.
    std::string temp = Join(parent, "." + base + ".new-XXXXXX");
    if (::mkdtemp(temp.data()) == nullptr) {
      const int e = errno;
      unmake();
      return fail("Cannot make the directory " + shown + ": " + std::strerror(e));
    }
    std::string why;
    // mkdtemp makes the directory private to its owner, so it is opened to readers before it gets
    // its name. If the chmod or the sync fails, why is still empty and errno gives the reason.
    if (!WriteFilesSynced(temp, files, false, &why) || ::chmod(temp.c_str(), 0755) != 0 || !SyncDirectory(temp)) {
      if (why.empty()) why = "Cannot write " + shown + ": " + std::strerror(errno);
      RemoveTree(temp);
      unmake();
      // The files are named as they would have been.
      const size_t at = why.find(temp);
      if (at != std::string::npos) why.replace(at, temp.size(), shown);
      return fail(why);
    }
    // rename may replace an empty directory but refuses one with entries, so files that appeared
    // since the check are not lost.
    if (::rename(temp.c_str(), target.c_str()) != 0) {
      const int e = errno;
      RemoveTree(temp);
      unmake();
      return fail(
          "Cannot write " + shown + ": " +
          (e == ENOTEMPTY || e == EEXIST ? std::string("another program filled it meanwhile") : std::strerror(e)));
    }
    SyncDirectory(parent);
    return true;
  }

  if (!replace) {
    std::vector<std::string> names;
    for (const OutputFile& f : files) names.push_back(f.name);
    const std::string there = FirstExisting(dir, names);
    if (!there.empty()) return fail(Join(dir, there) + " already exists");
  }
  // All the files in one transaction: the old season or the new one.
  Transaction tx(dir);
  for (const OutputFile& f : files) {
    // The length goes to 0 first so that a longer old file leaves no tail behind the new bytes.
    tx.SetLength(f.name, 0);
    tx.Write(f.name, 0, f.bytes.data(), f.bytes.size());
  }
  const CommitResult r = tx.Commit();
  if (r == CommitResult::kSaved) return true;
  // False is returned although the new files will still take effect; *pending lets the caller tell
  // this from a write that left nothing.
  if (r == CommitResult::kPending) {
    if (pending) *pending = true;
    return fail(tx.error() + "; the new files are kept in " + Join(dir, kJournalFile) +
                " and replace the old ones when the season is next opened");
  }
  return fail(tx.error());
}

}  // namespace lm
