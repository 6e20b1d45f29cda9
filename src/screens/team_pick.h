// The team list as the commands use it: the chosen team in SelectedTeam,
// help topic 33 while it is up.
#pragma once

#include <string>
#include <vector>

#include "screens/program_state.h"

namespace lm {

// The team list at rows 3..22, columns 34..53; state.ui.SelectedTeam gets the
// chosen team (0 after Esc, and then the list is already taken down).
void TeamPick(ProgramState& state, std::vector<std::string>& list);

}  // namespace lm
