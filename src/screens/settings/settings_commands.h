// The commands of the Settings menu (all but "Screen Colors...").
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "database/season_dates.h"
#include "database/settings_file.h"
#include "screens/screen_state.h"
#include "screens/screen_tools.h"
#include "screens/settings/settings_model.h"
#include "ui/menu_bar.h"

namespace lm {

// "Date Of Games...": the week being worked on. "Missing Data..." is dimmed
// from week 19 on, and last year's statistics are switched on below week 4.
void ChooseGameDate(ScreenTools& tools, SeasonState& season, Interaction& ui);
// "Vigorish...": automatic vig at a rate, or manual vig. vigListChoice is the
// Auto/Manual list's entry as last left.
void ChooseVigorish(ScreenTools& tools, Settings& settings, int& vigListChoice);
// "Home Field Advantage...": a team's value 0..9, written at once to the
// schedule file. selectedTeam follows the team list's highlight.
void HomeFieldAdvantage(ScreenTools& tools, const SeasonState& season, int16_t& selectedTeam);
// "Previous Games Used...": 4..11.
void ChoosePreviousGamesUsed(ScreenTools& tools, Settings& settings);
// "Last Year's Stats": switches the option and its mark in labels, except in
// weeks 1..3.
void ToggleLastYearStats(SeasonState& season, MenuLabelTable& labels);
// "Delete Import File": switches the option and its mark in labels.
void ToggleDeleteImportFile(Settings& settings, MenuLabelTable& labels);
// "Current Settings": the week, the vig and the games used, until a key.
void ShowCurrentSettings(ScreenTools& tools, const SeasonState& season, const Settings& settings);

}  // namespace lm
