#include "ui/team_list.h"

#include "ui/poll_action.h"
#include "ui/screen.h"

namespace lm {

namespace {
constexpr int kTeamListWidth = 13;
constexpr int kTeamListLowestRow = 21;
}  // namespace

int TeamList(Kit& kit, PickListState& pickList, std::vector<std::string>& names, int selected, RectBuffer& save,
             const ColourSet& colours) {
  SaveRect(kit, kTeamListTop, kTeamListLeft, kTeamListBottom, kTeamListRight, save);
  int choice = selected;
  int lowest = kTeamListLowestRow;
  int action = kPollStart;
  Key key;
  do {
    PickList(kit, pickList, names, choice, kTeamListWidth, lowest, key, action, colours);
  } while (action != kPollDone);
  if (key == Key(1, kEsc)) {
    action = kPollClose;
    PickList(kit, pickList, names, choice, kTeamListWidth, lowest, key, action, colours);
    return 0;
  }
  return choice;
}

void RestoreTeamListArea(Kit& kit, const RectBuffer& save) {
  RestoreRect(kit, kTeamListTop, kTeamListLeft, kTeamListBottom, kTeamListRight, save);
}

}  // namespace lm
