// "Turnovers...": a division's turnover table.
#pragma once

#include "screens/program_state.h"

namespace lm {

void ShowTurnoverTable(ProgramState& state);

}  // namespace lm
