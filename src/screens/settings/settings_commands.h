// The commands of the Settings menu (all but "Screen Colors...").
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "database/season_dates.h"
#include "database/settings_file.h"
#include "screens/menu_marks.h"
#include "screens/screen_state.h"
#include "screens/screen_tools.h"
#include "screens/settings/settings_model.h"

namespace lm {

// "Date Of Games...": the week being worked on. "Missing Data..." is dimmed
// from week 19 on (missingDataDisabled, its flag), and last year's
// statistics are switched on below week 4 (with the mark of their label).
void ChooseGameDate(ScreenTools& tools, SeasonState& season, MenuFlag& missingDataDisabled,
                    std::string& lastYearStatsLabel);
// "Vigorish...": automatic vig at a rate, or manual vig. vigListChoice is the
// Auto/Manual list's entry as last left.
void ChooseVigorish(ScreenTools& tools, Settings& settings, int& vigListChoice);
// "Home Field Advantage...": a team's value 0..9, written at once to the
// schedule file. selectedTeam follows the team list's highlight.
void HomeFieldAdvantage(ScreenTools& tools, const SeasonState& season, int16_t& selectedTeam);
// "Previous Games Used...": 4..11.
void ChoosePreviousGamesUsed(ScreenTools& tools, Settings& settings);
// "Last Year's Stats": switches the option and the mark of its label, except
// in weeks 1..3.
void ToggleLastYearStats(SeasonState& season, std::string& label);
// "Delete Import File": switches the option and the mark of its label.
void ToggleDeleteImportFile(Settings& settings, std::string& label);
// "Current Settings": the week, the vig and the games used, until a key.
void ShowCurrentSettings(ScreenTools& tools, const SeasonState& season, const Settings& settings);

}  // namespace lm
