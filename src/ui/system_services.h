// The system services the shell needs besides the screen: the date and time,
// presenting the screen model, and handing the terminal to the user's
// command interpreter. The shell reaches the console only through these and
// the rest of the toolkit.
#pragma once

#include <string>

#include "platform/console.h"
#include "ui/kit.h"

namespace lm {

// The system's date and time of day.
DateTime SystemDateTime(Kit& kit);
// Sends the screen model to the display now (it is otherwise sent whenever
// the program waits for input or a tick).
void PresentScreen(Kit& kit);
// Runs the user's command interpreter in dir ("" = the current directory)
// and waits for it; the caller saves and restores the screen around it.
// Returns its exit status, or -1 when it could not be started.
int RunCommandInterpreter(Kit& kit, const std::string& dir);

}  // namespace lm
