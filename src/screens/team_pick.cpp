#include "screens/team_pick.h"

#include "ui/team_list.h"

namespace lm {

void TeamPick(ProgramState& state, std::vector<std::string>& list) {
  state.HelpTopic = 33;
  state.SelectedTeam = static_cast<int16_t>(
      TeamList(state.kit, state.pickList, list, state.SelectedTeam, state.TeamListSave, state.ColourSet));
}

}  // namespace lm
