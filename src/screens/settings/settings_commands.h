// The commands of the Settings menu (all but "Screen Colors...").
#pragma once

#include <cstdint>
#include <string>

#include "screens/program_state.h"

namespace lm {

// A week's date YYMMDD as "MM/DD/YY" (0: "//0", the pieces of its number text).
std::string DateLabel(int32_t date);
// Week w's label in the "Date Of Games..." list: the date for weeks 1..17,
// "Wild Cd.", "Div. Ch.", "Con. Ch.", "Super B." for 18..21.
std::string GameDateListLabel(const ProgramState& state, int week);
// Week w's label in "Current Settings": the date, or for a playoff week
// without one "Wild Card", "Div. Ch.", "Conf. Ch.", "Super Bowl".
std::string CurrentSettingsWeekLabel(const ProgramState& state, int week);

// "Date Of Games...": the week being worked on. "Missing Data..." is dimmed
// from week 19 on, and last year's statistics are switched on below week 4.
void ChooseGameDate(ProgramState& state);
// "Vigorish...": automatic vig at a rate, or manual vig.
void ChooseVigorish(ProgramState& state);
// "Home Field Advantage...": a team's value 0..9, written at once to the
// schedule file.
void HomeFieldAdvantage(ProgramState& state);
// "Previous Games Used...": 4..11.
void ChoosePreviousGamesUsed(ProgramState& state);
// "Last Year's Stats": switches the option, except in weeks 1..3.
void ToggleLastYearStats(ProgramState& state);
// "Delete Import File": switches the option.
void ToggleDeleteImportFile(ProgramState& state);
// "Current Settings": the week, the vig and the games used, until a key.
void ShowCurrentSettings(ProgramState& state);

}  // namespace lm
