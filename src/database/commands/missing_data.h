// "Missing Data...": the teams still lacking last week's results.
#pragma once

#include "shell/program_state.h"

namespace lm {

void MissingDataCommand(ProgramState& state);

}  // namespace lm
