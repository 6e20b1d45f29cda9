// Running the program on the user's terminal.
#pragma once

#include "shell/linemkr8.h"

namespace lm {

// Opens the terminal, runs the program on it, gives the terminal back and
// returns the exit status.
int RunOnTerminal(const RunOptions& options);

}  // namespace lm
