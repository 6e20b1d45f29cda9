// The menu items whose entries in the program-wide menu tables change while
// the program runs, and the check marks of the Settings menu's options.
#pragma once

#include "ui/menu_bar.h"

namespace lm {

// Items whose entries in the program-wide tables change while the program
// runs: (row, menu) as the tables are indexed.
constexpr int kDataMenu = 1, kSettingsMenu = 4;
constexpr int kMissingDataRow = 2;       // Data: "Missing Data...", dimmed when every team's data is in
constexpr int kLastYearStatsRow = 5;     // Settings: "Last Year's Stats" and its check mark
constexpr int kDeleteImportFileRow = 6;  // Settings: "Delete Import File" and its check mark
constexpr int kScreenColorsRow = 7;      // Settings: "Screen Colors...", dimmed on a monochrome display

// Rebuilds the check mark of an option label of the Settings menu (rows 5
// and 6 of menu 4): its first 20 characters and character 251 or 0.
void SetOptionMark(MenuLabelTable& labels, int row, bool on);

}  // namespace lm
