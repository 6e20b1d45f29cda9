// Running the program on the user's terminal.
#pragma once

#include "shell/program_state.h"

namespace lm {

// Where printed reports go: the --printer option, else $LINEMAKER_PRINTER,
// else the file LPT1.PRN in the season directory.
std::string PrinterTarget(const RunOptions& options);

// Opens the terminal, runs the program on it, gives the terminal back and
// returns the exit status.
int RunOnTerminal(const RunOptions& options);

}  // namespace lm
