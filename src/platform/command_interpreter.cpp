#include "platform/command_interpreter.h"

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

#include "platform/terminal_restore.h"

extern char** environ;

namespace lm {
namespace {

// An interactive shell takes the terminal's foreground for its own process
// group and gives it back when it ends; one that was killed cannot.
void TakeForegroundBack(int ttyFd) {
  const pid_t own = getpgrp();
  if (tcgetpgrp(ttyFd) == own) return;
  sigset_t ttou, old;
  sigemptyset(&ttou);
  sigaddset(&ttou, SIGTTOU);
  sigprocmask(SIG_BLOCK, &ttou, &old);
  tcsetpgrp(ttyFd, own);
  sigprocmask(SIG_SETMASK, &old, nullptr);
}

// Polls for the child's end for up to ms milliseconds.
bool Ended(pid_t child, int ms, int* status) {
  for (int waited = 0;; waited += 20) {
    const pid_t r = waitpid(child, status, WNOHANG);
    if (r == child || (r < 0 && errno == ECHILD)) return true;
    if (waited >= ms) return false;
    usleep(20000);
  }
}

// Ends the interpreter and reaps it.
void EndInterpreter(int ttyFd, pid_t child, int* status) {
  const pid_t own = getpgrp();
  auto send = [&](int s) {
    const pid_t foreground = tcgetpgrp(ttyFd);
    if (foreground > 0 && foreground != own) kill(-foreground, s);
    kill(-child, s);  // an interactive shell leads a group of its own
    kill(child, s);
  };
  send(SIGHUP);
  send(SIGCONT);
  if (Ended(child, 500, status)) return;
  send(SIGKILL);
  while (waitpid(child, status, 0) < 0 && errno == EINTR) {}
}

}  // namespace

int RunCommandInterpreterOn(int ttyFd, const std::string& dir) {
  const char* env = std::getenv("SHELL");
  std::string shell = env != nullptr && *env != '\0' ? env : "/bin/sh";
  posix_spawnattr_t attr;
  posix_spawnattr_init(&attr);
  sigset_t none, defaults;
  sigemptyset(&none);
  sigemptyset(&defaults);
  for (int sig : {SIGINT, SIGQUIT, SIGTERM, SIGHUP, SIGPIPE, SIGWINCH, SIGCHLD}) sigaddset(&defaults, sig);
  posix_spawnattr_setsigmask(&attr, &none);
  posix_spawnattr_setsigdefault(&attr, &defaults);
  posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  if (!dir.empty()) posix_spawn_file_actions_addchdir_np(&actions, dir.c_str());

  terminal_restore::IgnoreInterrupts(true);
  char* argv[] = {shell.data(), nullptr};
  pid_t pid = -1;
  int result = -1;
  if (posix_spawnp(&pid, shell.c_str(), &actions, &attr, argv, environ) == 0) {
    terminal_restore::SetChild(pid);
    int status = 0;
    pid_t r;
    while ((r = waitpid(pid, &status, 0)) < 0 && errno == EINTR) {
      // The program is to end (a signal, the terminal hung up): the
      // interpreter and its process group are ended, hung up and then killed
      // when they stay, and the program goes on to its normal exit.
      if (terminal_restore::EndRequested() != 0) {
        EndInterpreter(ttyFd, pid, &status);
        r = pid;
        break;
      }
    }
    terminal_restore::SetChild(0);
    if (r == pid) result = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  }
  posix_spawn_file_actions_destroy(&actions);
  posix_spawnattr_destroy(&attr);
  terminal_restore::IgnoreInterrupts(false);
  TakeForegroundBack(ttyFd);
  return result;
}

}  // namespace lm
