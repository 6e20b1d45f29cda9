// "Turnovers...": a division's turnover table.
#pragma once

#include "screens/screen_state.h"
#include "screens/screen_tools.h"

namespace lm {

// Reads the teams' divisions into season.TeamDivisions; the division list
// starts at ui.SelectedDivision and keeps the choice there.
void ShowTurnoverTable(ScreenTools& tools, SeasonState& season, Interaction& ui);

}  // namespace lm
