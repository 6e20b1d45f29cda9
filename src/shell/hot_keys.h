// The global hot keys F1 and F10, the exit question and the orderly end of
// the program.
#pragma once

#include <string>
#include <vector>

#include "shell/program_state.h"

namespace lm {

// Every key loop passes its keys here: F1 opens help on state.ui.HelpTopic,
// F10 asks "Exit Program? (Y/N)". A key served comes back cleared.
void CheckHotKeys(ProgramState& state, Key& key);
void ExitPrompt(ProgramState& state);
// When CONFIG.DAT cannot be written (read-only, or not opened), says so on
// the prompt row (row 24) in alertAttr; otherwise does nothing. Start-up
// calls it once the opening screen is up, so the user learns it before
// changing any setting; the exit says it again.
void ShowSettingsRefusal(ProgramState& state);
[[noreturn]] void ExitProgram(ProgramState& state);

}  // namespace lm
