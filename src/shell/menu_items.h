// The menu items: one definition per item (its name, where it is, its label,
// its help topic, whether it stands for every item of its menu, its
// command). The menu bar's tables and the dispatch are built from it, and
// code names an item by its MenuItem, never by its row and menu.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>

#include "screens/menu_marks.h"
#include "shell/program_state.h"

namespace lm {

using MenuCommand = void (*)(ProgramState&);

// The help topic of an entry that has none (the separator).
inline constexpr int16_t kNoHelpTopic = 0;

// The items by name, in the order of kMenuItems. The bar entries are the
// menus' titles; HelpBlank is the empty entry under "F1=Help", where the
// bar stands while "F1=Help" is highlighted.
// clang-format off
enum class MenuItem {
  Help, HelpBlank,
  DataTitle, DataEntry, MissingData, TeamSchedules, Turnovers, ViewDatabase, DataSeparator, ImportData,
  AnalysisTitle, Picks,
  ReportsTitle, ViewReports, PrintReports,
  SettingsTitle, DateOfGames, Vigorish, HomeFieldAdvantage, PreviousGamesUsed, LastYearStats, DeleteImportFile,
  ScreenColors, CurrentSettings,
  MiscTitle, Calculator, Calendar, DosAccess,
  Quit,
};
// clang-format on

struct MenuItemDef {
  MenuItem name;
  int menu;             // column 0..6: 0 "F1=Help", 1..5 the menus, 6 "F10=Quit"
  int item;             // row 0..8: 0 the bar entry, 1..8 the items of its menu
  const char* label;    // "" for a help topic without an item
  int16_t helpTopic;    // 0: none
  bool anyItem;         // the command runs for every item of the menu
  MenuCommand command;  // nullptr: choosing it does nothing
};

// The program's menu items, in table order.
extern const MenuItemDef kMenuItems[];
extern const int kMenuItemCount;

// An item's line of kMenuItems.
const MenuItemDef& DefinitionOf(MenuItem name);

// An item's entry of one of the menu bar's tables (labels, disabled flags,
// help topics), which are indexed [row][menu].
template <typename Table>
auto& EntryOf(Table& table, MenuItem name) {
  const MenuItemDef& d = DefinitionOf(name);
  return table[static_cast<size_t>(d.item)][static_cast<size_t>(d.menu)];
}

// The menu bar's tables as start-up makes them.
void BuildMenuTables(ProgramState& state);

// The item a choice of the menu bar stands for: the item at (menu, item), or
// the item standing for its whole menu; none for a pair without an item.
std::optional<MenuItem> ItemAt(int menu, int item);

// Runs an item's command; an item without one does nothing.
void RunMenuItem(ProgramState& state, MenuItem name);

// Runs the command of a menu choice; pairs without a command do nothing.
void DispatchCommand(ProgramState& state, int menu, int item);

}  // namespace lm
