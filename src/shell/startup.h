// Start-up: from the command line to the first call of the menu bar, and the
// date the program sees.
#pragma once

#include <cstdint>

#include "shell/program_state.h"

namespace lm {

// Start-up up to the greeting window's key wait (included) and the removal of
// the title box. Returns false when start-up refused to run (the message is in
// state.startupError and on the screen, a further line for standard error in
// state.startupHint). The season directory stays locked in state.seasonLock
// for the rest of the run.
bool StartUp(ProgramState& state);

// The date the program sees: --today, else the console's clock.
DateTime Today(ProgramState& state);
// YYMMDD of a date.
int32_t DateNumber(const DateTime& d);

}  // namespace lm
