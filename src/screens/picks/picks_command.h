// "Picks..." (the Analysis menu): the week's games, the game window with the
// spread, the totals line and the vig, the ratings and recommended plays,
// the game's pick and the user's bets.
#pragma once

#include "screens/program_state.h"

namespace lm {

void PicksCommand(ProgramState& state);

}  // namespace lm
