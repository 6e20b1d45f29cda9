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
  // A reference into the MenuDisabled table, so setting it below dims the item itself.
  // ChooseGameDate is handed the same entry.
  auto& disabled = EntryOf(state.ui.MenuDisabled, MenuItem::MissingData);
  // DispatchCommand does not look at MenuDisabled, so an item that can be dimmed has to refuse
  // here; ScreenColorsCommand does the same.
  if (disabled) return;
  if (MissingDataCommand(state.tools, state.season, state.ui)) disabled = true;
}

}  // namespace

// clang-format off
constexpr MenuItemDef kMenuItems[] = {
    // name, menu, item, label, help topic, any item, command (given the parts of the state it uses)
    {MenuItem::Help,               0, 0, "F1=Help",                 kHelpGeneral,            true,  HelpCommand},
    {MenuItem::HelpBlank,          0, 1, "",                        kHelpGeneral,            false, nullptr},
    {MenuItem::DataTitle,          1, 0, "Data",                    kHelpGeneral,            false, nullptr},
    {MenuItem::DataEntry,          1, 1, "Data Entry...",           kHelpDataEntry,          false, [](ProgramState& s) { DataEntryCommand(s.tools, s.season, s.ui); }},
    {MenuItem::MissingData,        1, 2, "Missing Data...",         kHelpMissingData,        false, MissingDataItem},
    {MenuItem::TeamSchedules,      1, 3, "Team Schedules...",       kHelpTeamSchedules,      false, [](ProgramState& s) { TeamSchedulesCommand(s.tools, s.season, s.ui); }},
    {MenuItem::Turnovers,          1, 4, "Turnovers...",            kHelpTurnovers,          false, [](ProgramState& s) { ShowTurnoverTable(s.tools, s.season, s.ui); }},
    {MenuItem::ViewDatabase,       1, 5, "View Database...",        kHelpViewDatabase,       false, [](ProgramState& s) { ShowTeamDatabase(s.tools, s.season, s.ui); }},
    {MenuItem::DataSeparator,      1, 6, "-",                       kNoHelpTopic,            false, nullptr},
    {MenuItem::ImportData,         1, 7, "Import Data...",          kHelpImportData,         false, [](ProgramState& s) { ImportDataCommand(s.tools, s.season, s.settings, s.ui); }},
    {MenuItem::AnalysisTitle,      2, 0, "Analysis",                kHelpGeneral,            false, nullptr},
    {MenuItem::Picks,              2, 1, "Picks...",                kHelpPicks,              true,  [](ProgramState& s) { PicksCommand(s.tools, s.season, s.settings, s.ui.HelpTopic); }},
    {MenuItem::ReportsTitle,       3, 0, "Reports",                 kHelpGeneral,            false, nullptr},
    {MenuItem::ViewReports,        3, 1, "View...",                 kHelpViewReports,        false, [](ProgramState& s) { ReportsViewCommand(s.tools, s.season, s.ui.HelpTopic, s.settings.PreviousGamesUsed); }},
    {MenuItem::PrintReports,       3, 2, "Print...",                kHelpPrintReports,       false, [](ProgramState& s) { ReportsPrintCommand(s.tools, s.season, s.ui.HelpTopic, s.settings.PreviousGamesUsed); }},
    {MenuItem::SettingsTitle,      4, 0, "Settings",                kHelpGeneral,            false, nullptr},
    {MenuItem::DateOfGames,        4, 1, "Date Of Games...",        kHelpDateOfGames,        false, [](ProgramState& s) { ChooseGameDate(s.tools, s.season, EntryOf(s.ui.MenuDisabled, MenuItem::MissingData), EntryOf(s.ui.MenuLabels, MenuItem::LastYearStats)); }},
    {MenuItem::Vigorish,           4, 2, "Vigorish...",             kHelpVigorish,           false, [](ProgramState& s) { ChooseVigorish(s.tools, s.settings, s.ui.VigListChoice); }},
    {MenuItem::HomeFieldAdvantage, 4, 3, "Home Field Advantage...", kHelpHomeFieldAdvantage, false, [](ProgramState& s) { HomeFieldAdvantage(s.tools, s.season, s.ui.SelectedTeam); }},
    {MenuItem::PreviousGamesUsed,  4, 4, "Previous Games Used...",  kHelpPreviousGamesUsed,  false, [](ProgramState& s) { ChoosePreviousGamesUsed(s.tools, s.settings); }},
    {MenuItem::LastYearStats,      4, 5, "Last Year's Stats",       kHelpLastYearsStats,     false, [](ProgramState& s) { ToggleLastYearStats(s.season, EntryOf(s.ui.MenuLabels, MenuItem::LastYearStats)); }},
    {MenuItem::DeleteImportFile,   4, 6, "Delete Import File",      kHelpDeleteImportFile,   false, [](ProgramState& s) { ToggleDeleteImportFile(s.settings, EntryOf(s.ui.MenuLabels, MenuItem::DeleteImportFile)); }},
    {MenuItem::ScreenColors,       4, 7, "Screen Colors...",        kHelpScreenColors,       false, ScreenColorsCommand},
    {MenuItem::CurrentSettings,    4, 8, "Current Settings",        kHelpCurrentSettings,    false, [](ProgramState& s) { ShowCurrentSettings(s.tools, s.season, s.settings); }},
    {MenuItem::MiscTitle,          5, 0, "Misc",                    kHelpGeneral,            false, nullptr},
    {MenuItem::Calculator,         5, 1, "Calculator",              kHelpCalculator,         false, CalculatorCommand},
    {MenuItem::Calendar,           5, 2, "Calendar",                kHelpCalendar,           false, CalendarCommand},
    {MenuItem::DosAccess,          5, 3, "DOS Access",              kHelpDosAccess,          false, DosAccessCommand},
    {MenuItem::Quit,               6, 0, "F10=Quit",                kHelpQuit,               true,  ExitCommand},
};
// clang-format on
const int kMenuItemCount = static_cast<int>(sizeof kMenuItems / sizeof kMenuItems[0]);

namespace {

// Each item's line stands at its name's place, so a name finds its line.
constexpr bool InNameOrder() {
  // Runs at compile time. A line that is moved, doubled or left out in the middle shifts the lines
  // after it, and the first one whose name differs from its position fails the check.
  for (int i = 0; i < kMenuItemCount; ++i)
    if (kMenuItems[i].name != static_cast<MenuItem>(i)) return false;
  // The loop sees only the lines that are there, so a table cut short at its end would still pass
  // it. Requiring the last line to be Quit catches that; a new item therefore has to go before
  // Quit in both the enum and the table.
  return static_cast<MenuItem>(kMenuItemCount - 1) == MenuItem::Quit;
}
// DefinitionOf indexes the table by name without a search, so a wrong order would run another
// item's command. This stops the build instead.
static_assert(InNameOrder(), "kMenuItems lists the items in the order of MenuItem, each once");

}  // namespace

const MenuItemDef& DefinitionOf(MenuItem name) { return kMenuItems[static_cast<size_t>(name)]; }

// Works in three steps whose order matters: blank the tables, fill them from kMenuItems, then
// apply what depends on the state. It reads IsColour, UseLastYearStats and DeleteImportFile, so
// these must hold their start values before the call.
void BuildMenuTables(ProgramState& state) {
  // Menus differ in length, and the fill below touches only places that have an item. The rest
  // keep an empty label, no dimming and topic 0, which MainLoop may look up for whatever position
  // the bar reports.
  for (auto& row : state.ui.MenuLabels) row.fill("");
  for (auto& row : state.ui.MenuDisabled) row.fill(false);
  for (auto& row : state.ui.HelpTopicTable) row.fill(0);
  for (const MenuItemDef& d : kMenuItems) {
    // The tables are laid out as [item][menu], the reverse of the order in kMenuItems: Delete
    // Import File, menu 4 item 6, lands in [6][4].
    const auto r = static_cast<size_t>(d.item), m = static_cast<size_t>(d.menu);
    state.ui.MenuLabels[r][m] = d.label;
    state.ui.HelpTopicTable[r][m] = d.helpTopic;
  }
  // Without colour the scheme choice is dimmed, and ScreenColorsCommand returns at once on the
  // same entry.
  EntryOf(state.ui.MenuDisabled, MenuItem::ScreenColors) = !state.display.IsColour;
  // The marks are put on the labels after the loop above, which would otherwise overwrite them
  // with the plain text.
  SetOptionMark(EntryOf(state.ui.MenuLabels, MenuItem::LastYearStats), state.season.UseLastYearStats);
  SetOptionMark(EntryOf(state.ui.MenuLabels, MenuItem::DeleteImportFile), state.settings.DeleteImportFile);
}

// Finds the item at a bar position, or nothing when the menu has no such item: menu 4 item 9 gives
// an empty result. Titles and the separator are found like other items; it is their null command
// that makes them do nothing.
std::optional<MenuItem> ItemAt(int menu, int item) {
  std::optional<MenuItem> chosen;
  for (const MenuItemDef& d : kMenuItems) {
    if (d.menu != menu) continue;
    // A menu with an anyItem line gives that line for whatever item number comes in, even one
    // matched earlier: for menu 2 item 0 the Analysis title is chosen first, then the Picks line
    // replaces it.
    if (d.anyItem) return d.name;
    // Remembered rather than returned, so that an anyItem line further down the same menu can
    // still take over.
    if (d.item == item) chosen = d.name;
  }
  return chosen;
}

void RunMenuItem(ProgramState& state, MenuItem name) {
  const MenuCommand command = DefinitionOf(name).command;
  // Titles, the blank line under Help and the separator have no command.
  if (command != nullptr) command(state);
}

// A position without an item is ignored. Dimming is not checked here, so a command that must not
// run while dimmed has to test its own MenuDisabled entry.
void DispatchCommand(ProgramState& state, int menu, int item) {
  if (const std::optional<MenuItem> chosen = ItemAt(menu, item)) RunMenuItem(state, *chosen);
}

}  // namespace lm
