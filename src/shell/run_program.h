// LINEMKR8: the program's entry and a whole run.
#pragma once

#include <string>
#include <vector>

#include "shell/program_state.h"

namespace lm {

// Runs the program on state.con from start-up to its end: ExitProgram, a
// start-up refusal, or the end of a scripted console's script. Returns the
// exit status (0 normally, 1 after a refusal or a failed settings write).
int RunProgram(ProgramState& state);

// Repeats on standard error why a run ended badly (a refusal, settings not
// written); says nothing after a normal run.
void ReportRunEnd(const ProgramState& state);

// The program's entry point: parses the command line, runs the program on
// the terminal (or headless with --keys) and returns the exit status.
int LinemakerMain(const std::vector<std::string>& args);

}  // namespace lm
