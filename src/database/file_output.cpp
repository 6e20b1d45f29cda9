// Whole files written safely.
#include "database/file_output.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>

namespace lm {

namespace {

std::string Join(const std::string& dir, const std::string& name) { return dir.empty() ? name : dir + "/" + name; }

bool Exists(const std::string& path) {
  struct stat st {};
  return ::lstat(path.c_str(), &st) == 0;
}

bool WriteAll(int fd, const std::vector<uint8_t>& bytes) {
  size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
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
    std::string temp = Join(dir, "." + f.name + ".XXXXXX");
    const int fd = ::mkstemp(temp.data());
    if (fd < 0) {
      const int e = errno;
      dropTemps();
      return fail("Cannot write " + Join(dir, f.name) + ": " + std::strerror(e));
    }
    temps.push_back(temp);
    const bool ok = ::fchmod(fd, 0644) == 0 && WriteAll(fd, f.bytes) && ::fsync(fd) == 0;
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
    if (!synced && e != EINVAL) return fail("Cannot write the directory " + dir + ": " + std::strerror(e));
  }
  return true;
}

}  // namespace lm
