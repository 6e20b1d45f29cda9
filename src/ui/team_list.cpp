/*
 * Saves a fixed screen area, runs a pick list over it and reduces the answer to one number;
 * restoring uses the same four bounds, so the saved cells fit.
 */
#include "ui/team_list.h"

#include "ui/screen.h"

namespace lm {

namespace {
constexpr int kTeamListWidth = 13;
constexpr int kTeamListLowestRow = 21;
}  // namespace

int TeamList(Kit& kit, PickList& pickList, const std::vector<std::string>& names, int selected, RectBuffer& save,
             const ColourSet& colours) {
  SaveRect(kit, kTeamListTop, kTeamListLeft, kTeamListBottom, kTeamListRight, save);
  const ListAnswer answer =
      ChooseFromList(kit, pickList, {&names, kTeamListWidth, kTeamListLowestRow, selected, {}, {}}, colours);
  // 0 can stand for no choice because entries count from 1.
  if (!answer.chosen) {
    ClosePickList(pickList);
    return 0;
  }
  return *answer.chosen;
}

void RestoreTeamListArea(Kit& kit, const RectBuffer& save) {
  RestoreRect(kit, kTeamListTop, kTeamListLeft, kTeamListBottom, kTeamListRight, save);
}

}  // namespace lm
