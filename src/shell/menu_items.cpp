// The menu items and the dispatch of the chosen commands.
#include "shell/menu_items.h"

#include <string>

#include "screens/data/data_entry.h"
#include "screens/data/database_view.h"
#include "screens/data/import_data_command.h"
#include "screens/data/missing_data.h"
#include "screens/data/team_schedules.h"
#include "screens/data/turnovers.h"
#include "screens/picks/picks_command.h"
#include "screens/reports/reports_command.h"
#include "screens/settings/settings_commands.h"
#include "shell/commands.h"

namespace lm {

namespace {

// "Missing Data...": dimmed once it has found every team's data in.
void MissingDataItem(ProgramState& state) {
  int16_t& disabled = state.ui.MenuDisabled[kMissingDataRow][kDataMenu];
  if (disabled != 0) return;
  if (MissingDataCommand(state.tools, state.season, state.ui)) disabled = -1;
}

}  // namespace

// clang-format off
const MenuItemDef kMenuItems[] = {
    // menu, item, label, help topic, command, any item
    {0, 0, "F1=Help",                 10,  HelpCommand,          true},
    {0, 1, "",                        10,  nullptr,              false},
    {1, 0, "Data",                    10,  nullptr,              false},
    {1, 1, "Data Entry...",           20,  [](ProgramState& state) { DataEntryCommand(state.tools, state.season, state.ui); }, false},
    {1, 2, "Missing Data...",         30,  MissingDataItem,      false},
    {1, 3, "Team Schedules...",       40,  [](ProgramState& state) { TeamSchedulesCommand(state.tools, state.season, state.ui); }, false},
    {1, 4, "Turnovers...",            50,  [](ProgramState& state) { ShowTurnoverTable(state.tools, state.season, state.ui); }, false},
    {1, 5, "View Database...",        60,  [](ProgramState& state) { ShowTeamDatabase(state.tools, state.season, state.ui); }, false},
    {1, 6, "-",                       0,   nullptr,              false},
    {1, 7, "Import Data...",          150, [](ProgramState& state) { ImportDataCommand(state.tools, state.season, state.settings, state.ui); }, false},
    {2, 0, "Analysis",                10,  nullptr,              false},
    {2, 1, "Picks...",                220, [](ProgramState& s) { PicksCommand(s.tools, s.season, s.settings, s.ui.HelpTopic); }, true},
    {3, 0, "Reports",                 10,  nullptr,              false},
    {3, 1, "View...",                 230, [](ProgramState& s) { ReportsViewCommand(s.tools, s.season, s.ui.HelpTopic); }, false},
    {3, 2, "Print...",                240, [](ProgramState& s) { ReportsPrintCommand(s.tools, s.season, s.ui.HelpTopic); }, false},
    {4, 0, "Settings",                10,  nullptr,              false},
    {4, 1, "Date Of Games...",        80,  [](ProgramState& s) { ChooseGameDate(s.tools, s.season, s.ui); }, false},
    {4, 2, "Vigorish...",             90,  [](ProgramState& s) { ChooseVigorish(s.tools, s.settings, s.ui.VigListChoice); }, false},
    {4, 3, "Home Field Advantage...", 100, [](ProgramState& s) { HomeFieldAdvantage(s.tools, s.season, s.ui.SelectedTeam); }, false},
    {4, 4, "Previous Games Used...",  105, [](ProgramState& s) { ChoosePreviousGamesUsed(s.tools, s.settings); }, false},
    {4, 5, "Last Year's Stats",       107, [](ProgramState& s) { ToggleLastYearStats(s.season, s.ui.MenuLabels); }, false},
    {4, 6, "Delete Import File",      106, [](ProgramState& s) { ToggleDeleteImportFile(s.settings, s.ui.MenuLabels); }, false},
    {4, 7, "Screen Colors...",        108, ScreenColorsCommand,     false},
    {4, 8, "Current Settings",        109, [](ProgramState& s) { ShowCurrentSettings(s.tools, s.season, s.settings); }, false},
    {5, 0, "Misc",                    10,  nullptr,              false},
    {5, 1, "Calculator",              110, CalculatorCommand,    false},
    {5, 2, "Calendar",                120, CalendarCommand,      false},
    {5, 3, "DOS Access",              130, DosAccessCommand,     false},
    {6, 0, "F10=Quit",                260, ExitCommand,          true},
};
// clang-format on
const int kMenuItemCount = static_cast<int>(sizeof kMenuItems / sizeof kMenuItems[0]);

void BuildMenuTables(ProgramState& state) {
  for (auto& row : state.ui.MenuLabels) row.fill("");
  for (auto& row : state.ui.MenuDisabled) row.fill(0);
  for (auto& row : state.ui.HelpTopicTable) row.fill(0);
  for (const MenuItemDef& d : kMenuItems) {
    const auto r = static_cast<size_t>(d.item), m = static_cast<size_t>(d.menu);
    state.ui.MenuLabels[r][m] = d.label;
    state.ui.HelpTopicTable[r][m] = d.helpTopic;
  }
  state.ui.MenuDisabled[kScreenColorsRow][kSettingsMenu] = state.display.IsColour ? 0 : -1;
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
