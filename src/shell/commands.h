// The commands the shell runs itself from the menus.
#pragma once

#include "shell/program_state.h"

namespace lm {

// "F1=Help" and "Import Data...": the help viewer on state.ui.HelpTopic.
void HelpCommand(ProgramState& state);
// "Screen Colors...": the colour scheme choice, then the redraw of the desk.
void ScreenColorsCommand(ProgramState& state);
// "Calculator", with Num Lock on around it.
void CalculatorCommand(ProgramState& state);
// "Calendar", on the date the program sees.
void CalendarCommand(ProgramState& state);
// "DOS Access".
void DosAccessCommand(ProgramState& state);
// "F10=Quit": the end of the program, without a question.
void ExitCommand(ProgramState& state);

}  // namespace lm
