// The user's command interpreter ($SHELL, else /bin/sh), started on the
// terminal and waited for. While it runs, the interrupt and quit keys are
// its own, and a signal that ends the program (SIGTERM, SIGHUP) is passed on
// to it first (see terminal_restore.h).
#pragma once

#include <string>

namespace lm {

// Runs the interpreter in directory dir ("" = the program's own) on the
// terminal ttyFd; returns its exit status (128 + the signal when a signal
// ended it), or -1 when it could not be started. Afterwards the terminal's
// foreground belongs to the program again.
int RunCommandInterpreterOn(int ttyFd, const std::string& dir);

}  // namespace lm
