/*
 * Sends report characters one by one to a file, a device or a shell command. Put opens the target
 * when no descriptor is open, writes the byte, and ends the report after a form feed. The
 * descriptor and the child's process id carry the report from one call to the next. The descriptor
 * is non-blocking, so the time-out is kept by a deadline and poll, not by the write itself.
 */
#include "platform/printer_port.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <utility>

extern char** environ;

namespace lm {
namespace {

constexpr uint8_t kFormFeed = 12;

using Clock = std::chrono::steady_clock;

std::string ErrnoText(int err) { return std::strerror(err); }

// Writes one byte with SIGPIPE held off, so that a command that went away
// shows as EPIPE instead of ending the program. A SIGPIPE raised by this
// write is taken off the pending set before the mask is put back.
ssize_t WriteWithoutSigpipe(int fd, uint8_t ch, int& err) {
  sigset_t pipeSet, oldSet;
  sigemptyset(&pipeSet);
  sigaddset(&pipeSet, SIGPIPE);
  pthread_sigmask(SIG_BLOCK, &pipeSet, &oldSet);
  const ssize_t n = write(fd, &ch, 1);
  err = errno;
  // If the caller had SIGPIPE blocked already, a pending one may be the caller's own and is left
  // alone.
  if (n < 0 && err == EPIPE && !sigismember(&oldSet, SIGPIPE)) {
    sigset_t pending;
    sigemptyset(&pending);
    if (sigpending(&pending) == 0 && sigismember(&pending, SIGPIPE)) {
      const timespec zero{0, 0};
      while (sigtimedwait(&pipeSet, nullptr, &zero) < 0 && errno == EINTR) {}
    }
  }
  pthread_sigmask(SIG_SETMASK, &oldSet, nullptr);
  return n;
}

}  // namespace

PrinterPort::PrinterPort(std::string target) : target_(std::move(target)) {}

PrinterPort::~PrinterPort() { Close(); }

void PrinterPort::SetTarget(std::string target) {
  // Must come before the new target is stored: Close looks at target_ to tell a file from a
  // command.
  Close();
  target_ = std::move(target);
  error_.clear();
}

int PrinterPort::TimeoutMs() const { return timeoutCount_ <= 0 ? 0 : timeoutCount_ * 100; }

bool PrinterPort::Fail(const std::string& why) {
  error_ = why;
  return false;
}

bool PrinterPort::OpenTarget() {
  if (!IsCommand()) {
    // O_NONBLOCK also makes a FIFO without a reader fail here instead of hanging; O_NOCTTY keeps a
    // terminal device from becoming the controlling terminal.
    fd_ = open(target_.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC | O_NONBLOCK | O_NOCTTY, 0644);
    if (fd_ < 0) return Fail("cannot open " + target_ + ": " + ErrnoText(errno));
    return true;
  }

  int fds[2];
  // Close-on-exec keeps the write end out of the command, which would otherwise hold its own input
  // open and never see its end.
  if (pipe2(fds, O_CLOEXEC) != 0) return Fail("cannot make a pipe: " + ErrnoText(errno));

  // The command reads the report on its standard input; its own output must
  // not reach the full-screen terminal, so it goes to /dev/null.
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, fds[0], 0);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  // The actions run in the order added, so standard error follows standard output to /dev/null.
  posix_spawn_file_actions_adddup2(&actions, 1, 2);

  posix_spawnattr_t attr;
  posix_spawnattr_init(&attr);
  sigset_t none, defaults;
  sigemptyset(&none);
  sigemptyset(&defaults);
  for (int sig : {SIGPIPE, SIGINT, SIGQUIT, SIGTERM, SIGHUP, SIGCHLD}) sigaddset(&defaults, sig);
  // Blocked and ignored signals are inherited through exec, so the command is given an empty mask
  // and default actions.
  posix_spawnattr_setsigmask(&attr, &none);
  posix_spawnattr_setsigdefault(&attr, &defaults);
  posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);

  std::string command = target_.substr(1);
  char sh[] = "/bin/sh";
  char dashC[] = "-c";
  char* argv[] = {sh, dashC, command.data(), nullptr};
  pid_t pid = -1;
  const int rc = posix_spawn(&pid, "/bin/sh", &actions, &attr, argv, environ);
  posix_spawn_file_actions_destroy(&actions);
  posix_spawnattr_destroy(&attr);
  // With a read end still open here, writing after the command has gone would not give EPIPE.
  close(fds[0]);
  if (rc != 0) {
    close(fds[1]);
    return Fail("cannot start the printer command: " + ErrnoText(rc));
  }
  child_ = pid;
  fd_ = fds[1];
  fcntl(fd_, F_SETFL, fcntl(fd_, F_GETFL) | O_NONBLOCK);
  return true;
}

bool PrinterPort::WriteByte(uint8_t ch) {
  // Fixed once, so that retries after a signal or an early wake-up do not lengthen the wait.
  const auto deadline = Clock::now() + std::chrono::milliseconds(TimeoutMs());
  for (;;) {
    int err = 0;
    const ssize_t n = WriteWithoutSigpipe(fd_, ch, err);
    if (n == 1) return true;
    if (n < 0 && err == EINTR) continue;
    if (n < 0 && (err == EAGAIN || err == EWOULDBLOCK)) {
      const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
      if (left <= 0) {
        // The printer is busy: it may take data again later, so the report
        // stays open for a retry.
        return Fail("the printer did not take the character in time");
      }
      pollfd p{fd_, POLLOUT, 0};
      // The result is not needed: whether ready, timed out or interrupted, the loop tries the
      // write again and then looks at the clock.
      poll(&p, 1, static_cast<int>(left));
      continue;
    }
    const std::string why = n < 0 ? ErrnoText(err) : "nothing was written";
    // Close may put its own text in error_, so the write's reason is set after it.
    Close();
    return Fail("printer write failed: " + why);
  }
}

bool PrinterPort::Put(uint8_t ch) {
  error_.clear();
  if (target_.empty() || target_ == "|") return Fail("no printer is configured");
  if (fd_ < 0 && !OpenTarget()) return false;
  if (!WriteByte(ch)) return false;
  if (ch == kFormFeed) return Close();
  return true;
}

bool PrinterPort::Close() {
  bool ok = true;
  if (fd_ >= 0) {
    if (!IsCommand()) {
      struct stat st {};
      if (fstat(fd_, &st) == 0 && S_ISREG(st.st_mode) && fsync(fd_) != 0)
        ok = Fail("cannot write " + target_ + " to the disk: " + ErrnoText(errno));
      if (close(fd_) != 0 && ok) ok = Fail("cannot close " + target_ + ": " + ErrnoText(errno));
    } else {
      // The command sees the end of its input only now; waiting for it before this could block
      // both sides for ever.
      close(fd_);
    }
    fd_ = -1;
  }
  if (child_ > 0) {
    int status = 0;
    pid_t r;
    while ((r = waitpid(child_, &status, 0)) < 0 && errno == EINTR) {}
    // Forgotten once waited for, so that a second Close does not wait on an old process id.
    child_ = -1;
    if (r > 0) {
      if (WIFEXITED(status) && WEXITSTATUS(status) != 0)
        ok = Fail("the printer command ended with status " + std::to_string(WEXITSTATUS(status)));
      else if (WIFSIGNALED(status))
        ok = Fail("the printer command was ended by signal " + std::to_string(WTERMSIG(status)));
    }
  }
  return ok;
}

}  // namespace lm
