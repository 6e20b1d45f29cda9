// Weekly data entry: a team's figures for one of its games, saved into the
// team's own copy of the game, with the bets and picks on it graded.
#pragma once

#include "screens/screen_state.h"
#include "screens/screen_tools.h"

namespace lm {

// "Data Entry...": the team list, then the team's data entry.
void DataEntryCommand(ScreenTools& tools, const SeasonState& season, Interaction& ui);

// The entry for ui.SelectedTeam (1..30), whose team list is still on the
// screen (saved in ui.TeamListSave): the week list, the entry screen, the
// confirmation with its corrections, saving and grading.
void EnterWeeklyData(ScreenTools& tools, const SeasonState& season, Interaction& ui);

}  // namespace lm
