// The commands the shell runs itself from the menus.
#include "shell/commands.h"

#include "screens/desk/dos_access.h"
#include "screens/settings/colour_choice.h"
#include "shell/help_viewer.h"
#include "shell/hot_keys.h"
#include "shell/main_loop.h"
#include "shell/menu_items.h"
#include "shell/startup.h"
#include "ui/calculator.h"
#include "ui/calendar.h"
#include "ui/keyboard_mouse.h"

namespace lm {

void HelpCommand(ProgramState& state) { HelpViewer(state); }

void ScreenColorsCommand(ProgramState& state) {
  if (EntryOf(state.ui.MenuDisabled, MenuItem::ScreenColors)) return;
  ChooseColourScheme(state.tools, state.settings, state.display);
  RedrawDesk(state);
}

// A terminal has no Num Lock to switch on around the calculator.
void CalculatorCommand(ProgramState& state) { Calculator(state.kit, state.display.ColourSet); }

void CalendarCommand(ProgramState& state) { Calendar(state.kit, state.display.ColourSet, Today(state)); }

void DosAccessCommand(ProgramState& state) { DosAccess(state.tools, state.season.dataDir); }

void ExitCommand(ProgramState& state) { ExitProgram(state); }

}  // namespace lm
