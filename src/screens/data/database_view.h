// "View Database...": team after team, the stored figures of its games.
#pragma once

#include "screens/program_state.h"

namespace lm {

void ShowTeamDatabase(ProgramState& state);

}  // namespace lm
