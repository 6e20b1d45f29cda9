// A full disk faked for a test: a limit on the size of the files this
// process may write. A write past the limit fails with EFBIG instead of
// raising SIGXFSZ. The limit holds for the object's lifetime.
#pragma once

#include <sys/resource.h>

#include <csignal>

namespace lm::test {

struct FileSizeLimit {
  explicit FileSizeLimit(rlim_t bytes) {
    ::getrlimit(RLIMIT_FSIZE, &old);
    oldHandler = ::signal(SIGXFSZ, SIG_IGN);
    rlimit lim = old;
    lim.rlim_cur = bytes;
    ::setrlimit(RLIMIT_FSIZE, &lim);
  }
  ~FileSizeLimit() {
    ::setrlimit(RLIMIT_FSIZE, &old);
    ::signal(SIGXFSZ, oldHandler);
  }
  FileSizeLimit(const FileSizeLimit&) = delete;
  FileSizeLimit& operator=(const FileSizeLimit&) = delete;
  rlimit old{};
  sighandler_t oldHandler{};
};

}  // namespace lm::test
