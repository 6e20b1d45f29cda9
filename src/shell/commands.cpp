// The commands the shell runs itself from the menus.
#include "shell/commands.h"

#include "shell/dos_access.h"
#include "shell/help_viewer.h"
#include "shell/hot_keys.h"
#include "shell/main_loop.h"
#include "ui/screen.h"

namespace lm {

void HelpCommand(ProgramState& state) { HelpViewer(state); }

void ScreenColorsCommand(ProgramState& state) {
  if (state.MenuDisabled[7][4] != 0) return;
  RedrawDesk(state);
}

void CalculatorCommand(ProgramState& state) {
  NumLockOn(state.kit);
  NumLockOff(state.kit);
}

void DosAccessCommand(ProgramState& state) { DosAccess(state); }

void ExitCommand(ProgramState& state) { ExitProgram(state); }

}  // namespace lm
