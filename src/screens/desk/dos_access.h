// DOS Access: the user's command interpreter in the season directory.
#pragma once

#include "screens/program_state.h"

namespace lm {

void DosAccess(ProgramState& state);

}  // namespace lm
