// The help viewer: the topic state.ui.HelpTopic of LMK.TXT in a window.
#pragma once

#include "shell/program_state.h"

namespace lm {

void HelpViewer(ProgramState& state);

}  // namespace lm
