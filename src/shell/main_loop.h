// The main loop around the menu bar.
#pragma once

#include <string>

#include "shell/program_state.h"

namespace lm {

// The main loop; it ends only by an exception (ProgramExit, ScriptEnded).
[[noreturn]] void MainLoop(ProgramState& state);
// The main loop after start-up, to the end of the run; returns the exit
// status as RunProgram does.
int RunMainLoop(ProgramState& state);

// The identification line written on row 25, naming the season's year.
std::string Identification(int year);

// Closes the menu bar, repaints the desk and the status row, and lets the
// next turn of the main loop start the bar afresh (after a colour change).
void RedrawDesk(ProgramState& state);

}  // namespace lm
