// "Missing Data...": the teams still lacking last week's results.
#pragma once

#include "screens/screen_state.h"
#include "screens/screen_tools.h"

namespace lm {

// Shows the teams still lacking last week's results and runs Data Entry for
// the one chosen. True when every team's results are in (the box that says
// so was shown), so the caller can dim the menu item.
bool MissingDataCommand(ScreenTools& tools, const SeasonState& season, Interaction& ui);

}  // namespace lm
