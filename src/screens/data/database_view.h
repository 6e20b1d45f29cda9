// "View Database...": team after team, the stored figures of its games.
#pragma once

#include "screens/screen_state.h"
#include "screens/screen_tools.h"

namespace lm {

void ShowTeamDatabase(ScreenTools& tools, const SeasonState& season, Interaction& ui);

}  // namespace lm
