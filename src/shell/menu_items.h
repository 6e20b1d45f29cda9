// The menu items: one definition per item (where it is, its label, its help
// topic, whether it stands for every item of its menu, its command). The
// menu bar's tables and the dispatch are built from it.
#pragma once

#include <cstdint>

#include "screens/menu_marks.h"
#include "shell/program_state.h"

namespace lm {

using MenuCommand = void (*)(ProgramState&);

// The help topic of an entry that has none (the separator).
inline constexpr int16_t kNoHelpTopic = 0;

struct MenuItemDef {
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

// The menu bar's tables as start-up makes them.
void BuildMenuTables(ProgramState& state);

// Runs the command of a menu choice; pairs without a command do nothing.
void DispatchCommand(ProgramState& state, int menu, int item);

}  // namespace lm
