// "Turnovers...": a division's turnover table.
#pragma once

#include "shell/program_state.h"

namespace lm {

void ShowTurnoverTable(ProgramState& state);

}  // namespace lm
