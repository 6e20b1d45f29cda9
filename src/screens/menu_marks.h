// The check marks of the Settings menu's options, and the menu-table
// entries the screens are handed. The shell finds an item's entries by its
// name (shell/menu_items.h) and passes a screen the entries it changes.
#pragma once

#include <string>

#include "ui/menu_bar.h"

namespace lm {

// One entry of a menu flag table (an item's disabled flag).
using MenuFlag = MenuFlagTable::value_type::value_type;

// Rebuilds the check mark of an option label of the Settings menu ("Last
// Year's Stats", "Delete Import File"): its first 20 characters and
// character 251 or 0.
void SetOptionMark(std::string& label, bool on);

}  // namespace lm
