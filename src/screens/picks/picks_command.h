// "Picks..." (the Analysis menu): the week's games, the game window with the
// spread, the totals line and the vig, the ratings and recommended plays,
// the game's pick and the user's bets.
#pragma once

#include <cstdint>

#include "database/settings_file.h"
#include "screens/screen_state.h"
#include "screens/screen_tools.h"

namespace lm {

void PicksCommand(ScreenTools& tools, const SeasonState& season, const Settings& settings, int16_t& helpTopic);

}  // namespace lm
