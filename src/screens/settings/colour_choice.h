// "Screen Colors...": the choice among the seven colour schemes.
#pragma once

#include "screens/program_state.h"

namespace lm {

// The list of the schemes, opened on the one in use. Enter applies the
// chosen scheme (state.settings.ColourScheme and the attributes of state.display.ColourSet);
// Esc leaves both as they were. Redrawing the desk is the caller's.
void ChooseColourScheme(ProgramState& state);

}  // namespace lm
