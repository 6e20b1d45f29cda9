#include "screens/team_pick.h"

#include "ui/team_list.h"

namespace lm {

void TeamPick(ProgramState& state, std::vector<std::string>& list) {
  state.ui.HelpTopic = 33;
  state.ui.SelectedTeam = static_cast<int16_t>(
      TeamList(state.kit, state.pickList, list, state.ui.SelectedTeam, state.ui.TeamListSave, state.display.ColourSet));
}

}  // namespace lm
