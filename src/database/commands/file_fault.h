// A season file that could not be read or written, shown to the user.
#pragma once

#include <string>

#include "shell/program_state.h"

namespace lm {

// The two warning tones: 750 Hz, then 480 Hz, two ticks each.
void WarningTones(ProgramState& state);

// Opens a small window with the fault, sounds the warning tones and waits
// for a key.
void ShowFileFault(ProgramState& state, const std::string& fault);

}  // namespace lm
