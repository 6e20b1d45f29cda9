// The menu items and the dispatch of the chosen commands.
#include "shell/menu_items.h"

#include <string>

#include "screens/data/data_entry.h"
#include "screens/data/database_view.h"
#include "screens/data/import_data_command.h"
#include "screens/data/missing_data.h"
#include "screens/data/team_schedules.h"
#include "screens/data/turnovers.h"
#include "screens/help_topics.h"
#include "screens/picks/picks_command.h"
#include "screens/reports/reports_command.h"
#include "screens/settings/settings_commands.h"
#include "shell/commands.h"

namespace lm {

namespace {

// "Missing Data...": dimmed once it has found every team's data in.
void MissingDataItem(ProgramState& state) {
  bool& disabled = state.ui.MenuDisabled[kMissingDataRow][kDataMenu];
  if (disabled) return;
  if (MissingDataCommand(state.tools, state.season, state.ui)) disabled = true;
}

}  // namespace

// clang-format off
const MenuItemDef kMenuItems[] = {
    // menu, item, label, help topic, any item, command (given the parts of the state it uses)
    {0, 0, "F1=Help",                 kHelpGeneral,            true,  HelpCommand},
    {0, 1, "",                        kHelpGeneral,            false, nullptr},
    {1, 0, "Data",                    kHelpGeneral,            false, nullptr},
    {1, 1, "Data Entry...",           kHelpDataEntry,          false, [](ProgramState& s) { DataEntryCommand(s.tools, s.season, s.ui); }},
    {1, 2, "Missing Data...",         kHelpMissingData,        false, MissingDataItem},
    {1, 3, "Team Schedules...",       kHelpTeamSchedules,      false, [](ProgramState& s) { TeamSchedulesCommand(s.tools, s.season, s.ui); }},
    {1, 4, "Turnovers...",            kHelpTurnovers,          false, [](ProgramState& s) { ShowTurnoverTable(s.tools, s.season, s.ui); }},
    {1, 5, "View Database...",        kHelpViewDatabase,       false, [](ProgramState& s) { ShowTeamDatabase(s.tools, s.season, s.ui); }},
    {1, 6, "-",                       kNoHelpTopic,            false, nullptr},
    {1, 7, "Import Data...",          kHelpImportData,         false, [](ProgramState& s) { ImportDataCommand(s.tools, s.season, s.settings, s.ui); }},
    {2, 0, "Analysis",                kHelpGeneral,            false, nullptr},
    {2, 1, "Picks...",                kHelpPicks,              true,  [](ProgramState& s) { PicksCommand(s.tools, s.season, s.settings, s.ui.HelpTopic); }},
    {3, 0, "Reports",                 kHelpGeneral,            false, nullptr},
    {3, 1, "View...",                 kHelpViewReports,        false, [](ProgramState& s) { ReportsViewCommand(s.tools, s.season, s.ui.HelpTopic, s.settings.PreviousGamesUsed); }},
    {3, 2, "Print...",                kHelpPrintReports,       false, [](ProgramState& s) { ReportsPrintCommand(s.tools, s.season, s.ui.HelpTopic, s.settings.PreviousGamesUsed); }},
    {4, 0, "Settings",                kHelpGeneral,            false, nullptr},
    {4, 1, "Date Of Games...",        kHelpDateOfGames,        false, [](ProgramState& s) { ChooseGameDate(s.tools, s.season, s.ui); }},
    {4, 2, "Vigorish...",             kHelpVigorish,           false, [](ProgramState& s) { ChooseVigorish(s.tools, s.settings, s.ui.VigListChoice); }},
    {4, 3, "Home Field Advantage...", kHelpHomeFieldAdvantage, false, [](ProgramState& s) { HomeFieldAdvantage(s.tools, s.season, s.ui.SelectedTeam); }},
    {4, 4, "Previous Games Used...",  kHelpPreviousGamesUsed,  false, [](ProgramState& s) { ChoosePreviousGamesUsed(s.tools, s.settings); }},
    {4, 5, "Last Year's Stats",       kHelpLastYearsStats,     false, [](ProgramState& s) { ToggleLastYearStats(s.season, s.ui.MenuLabels); }},
    {4, 6, "Delete Import File",      kHelpDeleteImportFile,   false, [](ProgramState& s) { ToggleDeleteImportFile(s.settings, s.ui.MenuLabels); }},
    {4, 7, "Screen Colors...",        kHelpScreenColors,       false, ScreenColorsCommand},
    {4, 8, "Current Settings",        kHelpCurrentSettings,    false, [](ProgramState& s) { ShowCurrentSettings(s.tools, s.season, s.settings); }},
    {5, 0, "Misc",                    kHelpGeneral,            false, nullptr},
    {5, 1, "Calculator",              kHelpCalculator,         false, CalculatorCommand},
    {5, 2, "Calendar",                kHelpCalendar,           false, CalendarCommand},
    {5, 3, "DOS Access",              kHelpDosAccess,          false, DosAccessCommand},
    {6, 0, "F10=Quit",                kHelpQuit,               true,  ExitCommand},
};
// clang-format on
const int kMenuItemCount = static_cast<int>(sizeof kMenuItems / sizeof kMenuItems[0]);

void BuildMenuTables(ProgramState& state) {
  for (auto& row : state.ui.MenuLabels) row.fill("");
  for (auto& row : state.ui.MenuDisabled) row.fill(false);
  for (auto& row : state.ui.HelpTopicTable) row.fill(0);
  for (const MenuItemDef& d : kMenuItems) {
    const auto r = static_cast<size_t>(d.item), m = static_cast<size_t>(d.menu);
    state.ui.MenuLabels[r][m] = d.label;
    state.ui.HelpTopicTable[r][m] = d.helpTopic;
  }
  state.ui.MenuDisabled[kScreenColorsRow][kSettingsMenu] = !state.display.IsColour;
  SetOptionMark(state.ui.MenuLabels, kLastYearStatsRow, state.season.UseLastYearStats);
  SetOptionMark(state.ui.MenuLabels, kDeleteImportFileRow, state.settings.DeleteImportFile);
}

void DispatchCommand(ProgramState& state, int menu, int item) {
  const MenuItemDef* chosen = nullptr;
  for (const MenuItemDef& d : kMenuItems) {
    if (d.menu != menu) continue;
    if (d.anyItem) {
      chosen = &d;
      break;
    }
    if (d.item == item) chosen = &d;
  }
  if (chosen != nullptr && chosen->command != nullptr) chosen->command(state);
}

}  // namespace lm
