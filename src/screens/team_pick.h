// The team list as the commands use it: the chosen team in SelectedTeam,
// help topic kHelpTeamList while it is up.
#pragma once

#include <string>
#include <vector>

#include "screens/screen_state.h"
#include "screens/screen_tools.h"

namespace lm {

// The team list at rows 3..22, columns 34..53; ui.SelectedTeam gets the
// chosen team (0 after Esc, and then the list is already taken down).
void TeamPick(ScreenTools& tools, Interaction& ui, const std::vector<std::string>& list);

}  // namespace lm
