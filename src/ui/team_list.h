// The team list: the pick list of team names at rows 3..22, columns 34..53,
// over a saved copy of the area it covers.
#pragma once

#include <string>
#include <vector>

#include "ui/kit.h"
#include "ui/pick_list.h"

namespace lm {

// Where the team list sits: the area saved before it opens.
constexpr int kTeamListTop = 3, kTeamListLeft = 34, kTeamListBottom = 22, kTeamListRight = 53;

// Saves the area into save, then runs the list on names (1..N) with the
// highlight on selected. Returns the chosen entry with the list still up, or
// 0 after Esc, and then the list is already taken down.
int TeamList(Kit& kit, PickList& pickList, const std::vector<std::string>& names, int selected, RectBuffer& save,
             const ColourSet& colours);

// Puts back the area the team list covered, as saved by TeamList.
void RestoreTeamListArea(Kit& kit, const RectBuffer& save);

}  // namespace lm
