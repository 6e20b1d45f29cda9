/*
 * Passes the current SelectedTeam to the list and stores the number it returns over it, narrowed
 * to 16 bits.
 */
#include "screens/team_pick.h"

#include "screens/help_topics.h"
#include "ui/team_list.h"

namespace lm {

void TeamPick(ScreenTools& tools, Interaction& ui, const std::vector<std::string>& list) {
  ui.HelpTopic = kHelpTeamList;
  ui.SelectedTeam =
      static_cast<int16_t>(TeamList(tools.kit, tools.lists, list, ui.SelectedTeam, ui.TeamListSave, tools.colours));
}

}  // namespace lm
