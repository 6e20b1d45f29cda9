#include "platform/terminal_restore.h"

#include <signal.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <ctime>

#include <array>
#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace lm::terminal_restore {
namespace {

constexpr std::array<int, 4> kEndingSignals = {SIGINT, SIGQUIT, SIGTERM, SIGHUP};
constexpr std::array<int, 5> kCrashSignals = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT};
constexpr int kMaxSignal = 65;

// The one process-wide record a signal handler can reach (see the header).
struct RestoreRecord {
  volatile sig_atomic_t armed = 0;
  volatile sig_atomic_t resized = 0;
  volatile sig_atomic_t restoring = 0;
  volatile sig_atomic_t deferEnd = 0;   // the first ending signal asks for the normal exit
  volatile sig_atomic_t endSignal = 0;  // that signal, once it came
  bool endTaken[kMaxSignal] = {};
  struct sigaction beforeEnd[kMaxSignal] = {};
  volatile pid_t child = 0;
  bool atexitRegistered = false;
  int fd = -1;
  termios original{};
  char reset[256] = {};
  size_t resetLength = 0;
  struct sigaction previous[kMaxSignal] = {};
  bool taken[kMaxSignal] = {};
  bool interruptsIgnored = false;
  struct sigaction beforeIgnoring[2] = {};
};

RestoreRecord record;

void WriteAll(int fd, const char* bytes, size_t length) {
  while (length > 0) {
    const ssize_t n = write(fd, bytes, length);
    if (n < 0) {
      if (errno == EINTR) continue;
      return;
    }
    bytes += n;
    length -= static_cast<size_t>(n);
  }
}

void RestoreTerminal() {
  if (!record.armed || record.restoring) return;
  record.restoring = 1;
  const int savedErrno = errno;
  WriteAll(record.fd, record.reset, record.resetLength);
  tcsetattr(record.fd, TCSANOW, &record.original);
  errno = savedErrno;
  record.armed = 0;
  record.restoring = 0;
}

bool IsCrash(int sig) {
  for (int s : kCrashSignals)
    if (s == sig) return true;
  return false;
}

// Polls for the child's end for up to ms milliseconds.
bool ChildEnded(pid_t child, int ms) {
  for (int waited = 0;; waited += 20) {
    int status = 0;
    const pid_t r = waitpid(child, &status, WNOHANG);
    if (r == child || (r < 0 && errno == ECHILD)) return true;
    if (waited >= ms) return false;
    const timespec step{0, 20000000L};
    nanosleep(&step, nullptr);
  }
}

// Passes an ending signal on to the running command interpreter, waits for
// it briefly (hanging it up, then killing it, if it stays), and takes the
// terminal's foreground back. Only functions safe in a handler.
void EndChild(int sig) {
  const pid_t child = record.child;
  if (child <= 0) return;
  record.child = 0;
  const pid_t own = getpgrp();
  auto send = [&](int s) {
    const pid_t foreground = record.fd >= 0 ? tcgetpgrp(record.fd) : -1;
    if (foreground > 0 && foreground != own) kill(-foreground, s);
    kill(child, s);
  };
  send(sig);
  if (!ChildEnded(child, 500)) {
    send(SIGHUP);
    send(SIGCONT);
    if (!ChildEnded(child, 500)) {
      send(SIGKILL);
      ChildEnded(child, 500);
    }
  }
  if (record.fd >= 0 && tcgetpgrp(record.fd) != own) {
    sigset_t ttou, old;
    sigemptyset(&ttou);
    sigaddset(&ttou, SIGTTOU);
    sigprocmask(SIG_BLOCK, &ttou, &old);
    tcsetpgrp(record.fd, own);
    sigprocmask(SIG_SETMASK, &old, nullptr);
  }
}

// Passes an ending signal on to the running command interpreter and its
// process group, without waiting for it.
void SignalChild(int sig) {
  const pid_t child = record.child;
  if (child <= 0) return;
  const pid_t foreground = record.fd >= 0 ? tcgetpgrp(record.fd) : -1;
  if (foreground > 0 && foreground != getpgrp()) kill(-foreground, sig);
  kill(child, sig);
}

void OnSignal(int sig) {
  if (!IsCrash(sig) && record.deferEnd && record.endSignal == 0) {
    // The program leaves through its normal exit at its next key; a second
    // signal ends it at once.
    record.endSignal = sig;
    SignalChild(sig);
    return;
  }
  if (!IsCrash(sig)) EndChild(sig);
  RestoreTerminal();
  if (!IsCrash(sig)) _exit(128 + sig);
  // Put back whatever handled the crash before (the default action, or a
  // sanitizer's report) and deliver the signal again; it arrives as soon as
  // this handler returns.
  sigaction(sig, &record.previous[sig], nullptr);
  raise(sig);
}

void OnResize(int) { record.resized = 1; }

void AtExit() { RestoreTerminal(); }

void Take(int sig, void (*handler)(int)) {
  struct sigaction old {};
  sigaction(sig, nullptr, &old);
  if (old.sa_handler == SIG_IGN) return;  // e.g. started under nohup
  struct sigaction sa {};
  sa.sa_handler = handler;
  sigemptyset(&sa.sa_mask);
  sa.sa_flags = 0;  // no SA_RESTART: a waiting poll(2) returns at once
  sigaction(sig, &sa, &record.previous[sig]);
  record.taken[sig] = true;
}

}  // namespace

void Arm(int fd, const termios& original) {
  if (record.armed) Disarm();
  record.fd = fd;
  record.original = original;
  record.resetLength = 0;
  record.resized = 0;
  for (int sig : kEndingSignals) Take(sig, OnSignal);
  for (int sig : kCrashSignals) Take(sig, OnSignal);
  Take(SIGWINCH, OnResize);
  if (!record.atexitRegistered) {
    std::atexit(AtExit);
    record.atexitRegistered = true;
  }
  record.armed = 1;
}

void SetResetSequence(std::string_view bytes) {
  const size_t n = bytes.size() < sizeof record.reset ? bytes.size() : sizeof record.reset - 1;
  record.resetLength = 0;
  std::memcpy(record.reset, bytes.data(), n);
  record.resetLength = n;
}

void Disarm() {
  record.armed = 0;
  for (int sig = 0; sig < kMaxSignal; ++sig) {
    if (record.taken[sig]) {
      sigaction(sig, &record.previous[sig], nullptr);
      record.taken[sig] = false;
    }
  }
}

bool Armed() { return record.armed != 0; }

void RestoreNow() { RestoreTerminal(); }

bool TakeResize() {
  if (!record.resized) return false;
  record.resized = 0;
  return true;
}

void IgnoreInterrupts(bool ignore) {
  static constexpr std::array<int, 2> kInterrupts = {SIGINT, SIGQUIT};
  if (ignore == record.interruptsIgnored) return;
  for (size_t i = 0; i < kInterrupts.size(); ++i) {
    if (ignore) {
      struct sigaction sa {};
      sa.sa_handler = SIG_IGN;
      sigemptyset(&sa.sa_mask);
      sigaction(kInterrupts[i], &sa, &record.beforeIgnoring[i]);
    } else {
      sigaction(kInterrupts[i], &record.beforeIgnoring[i], nullptr);
    }
  }
  record.interruptsIgnored = ignore;
}

void SetChild(pid_t pid) { record.child = pid; }

void DeferEndingSignals() {
  record.deferEnd = 1;
  for (int sig : kEndingSignals) {
    if (record.taken[sig] || record.endTaken[sig]) continue;
    struct sigaction old {};
    sigaction(sig, nullptr, &old);
    if (old.sa_handler == SIG_IGN) continue;
    struct sigaction sa {};
    sa.sa_handler = OnSignal;
    sigemptyset(&sa.sa_mask);
    sa.sa_flags = 0;
    sigaction(sig, &sa, &record.beforeEnd[sig]);
    record.endTaken[sig] = true;
  }
}

void StopDeferring() {
  record.deferEnd = 0;
  for (int sig : kEndingSignals) {
    if (!record.endTaken[sig]) continue;
    sigaction(sig, &record.beforeEnd[sig], nullptr);
    record.endTaken[sig] = false;
  }
}

int EndRequested() { return record.endSignal; }

void RequestEnd(int sig) { record.endSignal = sig; }

}  // namespace lm::terminal_restore
