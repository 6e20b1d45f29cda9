// The main loop around the menu bar, the menu tables and the dispatch of the
// chosen commands.
#include <string>

#include "shell/linemkr8.h"
#include "ui/screen.h"

namespace lm {

const char* const kIdentification = " Linemaker 8.0   Professional Football Handicapping   1996 Season";

namespace {

// Rows 0..8 of menus 1..5, row by row.
constexpr const char* kMenuTable[9][5] = {
    {"Data", "Analysis", "Reports", "Settings", "Misc"},
    {"Data Entry...", "Picks...", "View...", "Date Of Games...", "Calculator"},
    {"Missing Data...", "", "Print...", "Vigorish...", "Calendar"},
    {"Team Schedules...", "", "", "Home Field Advantage...", "DOS Access"},
    {"Turnovers...", "", "", "Previous Games Used...", ""},
    {"View Database...", "", "", "Last Year's Stats", ""},
    {"-", "", "", "Delete Import File", ""},
    {"Import Data...", "", "", "Screen Colors...", ""},
    {"", "", "", "Current Settings", ""},
};

constexpr int16_t kHelpTopics[9][7] = {
    {10, 10, 10, 10, 10, 10, 260},
    {10, 20, 220, 230, 80, 110, 0},
    {0, 30, 0, 240, 90, 120, 0},
    {0, 40, 0, 0, 100, 130, 0},
    {0, 50, 0, 0, 105, 0, 0},
    {0, 60, 0, 0, 107, 0, 0},
    {0, 0, 0, 0, 106, 0, 0},
    {0, 150, 0, 0, 108, 0, 0},
    {0, 0, 0, 0, 109, 0, 0},
};

// ---- Commands ----

void HelpCommand(ProgramState& state) { HelpViewer(state); }

void DataEntryCommand(ProgramState& state) {
  LocateCursor(state.kit, 3, 34);
  SetCursorVisible(state.kit, false);
  TeamPick(state, state.TeamNames);
  if (state.SelectedTeam != 0) {
    // Weekly data entry for the team is not part of the program yet; the
    // team list it would take down is taken down here.
    RestoreRect(state.kit, 3, 34, 22, 53, state.TeamListSave);
  }
}

void CalculatorCommand(ProgramState& state) {
  NumLockOn(state.kit);
  // The calculator is not part of the program yet.
  NumLockOff(state.kit);
}

void ExitCommand(ProgramState& state) { ExitProgram(state); }

void DosAccessCommand(ProgramState& state) { DosAccess(state); }

// Commands that are not part of the program yet.
void NotYetAvailable(ProgramState&) {}

// The redraw after the colour scheme choice: the bar is closed, the desk and
// the status row are repainted, and the next turn starts the bar afresh.
void ScreenColorsCommand(ProgramState& state) {
  if (state.MenuDisabled[7][4] != 0) return;
  NotYetAvailable(state);  // the colour scheme choice
  lm::MenuChoice& mc = state.MenuChoice;
  mc.action = 5;
  MenuBar(state.kit, state.menuBar, state.MenuLabels, state.MenuDisabled, mc.menu, mc.item, state.LastKey,
          mc.action, state.ColourSet);
  PaintRect(state.kit, 6, 1, 23, 80, state.ColourSet.deskAttr);
  std::string line = kIdentification;
  line.resize(80, ' ');
  PrintAt(state.kit, line, 25, 1, state.ColourSet.barAttr);
  mc.action = 1;
}

struct DispatchEntry {
  int menu;
  int item;  // -1: any item
  void (*run)(ProgramState&);
};

constexpr DispatchEntry kDispatch[] = {
    {0, -1, HelpCommand},          // F1=Help
    {1, 1, DataEntryCommand},      // Data Entry...
    {1, 2, NotYetAvailable},       // Missing Data...
    {1, 3, NotYetAvailable},       // Team Schedules...
    {1, 4, NotYetAvailable},       // Turnovers...
    {1, 5, NotYetAvailable},       // View Database...
    {1, 7, HelpCommand},           // Import Data...
    {2, -1, NotYetAvailable},      // Picks...
    {3, 1, NotYetAvailable},       // View...
    {3, 2, NotYetAvailable},       // Print...
    {4, 1, NotYetAvailable},       // Date Of Games...
    {4, 2, NotYetAvailable},       // Vigorish...
    {4, 3, NotYetAvailable},       // Home Field Advantage...
    {4, 4, NotYetAvailable},       // Previous Games Used...
    {4, 5, NotYetAvailable},       // Last Year's Stats
    {4, 6, NotYetAvailable},       // Delete Import File
    {4, 7, ScreenColorsCommand},   // Screen Colors...
    {4, 8, NotYetAvailable},       // Current Settings
    {5, 1, CalculatorCommand},     // Calculator
    {5, 2, NotYetAvailable},       // Calendar
    {5, 3, DosAccessCommand},      // DOS Access
    {6, -1, ExitCommand},          // F10=Quit
};

}  // namespace

void SetOptionMark(ProgramState& state, int row, bool on) {
  std::string& label = state.MenuLabels[static_cast<size_t>(row)][4];
  label.resize(20, ' ');
  label.push_back(on ? static_cast<char>(251) : '\0');
}

void BuildMenuTables(ProgramState& state) {
  for (int r = 0; r <= 8; ++r) {
    for (int m = 0; m <= 6; ++m) {
      const auto ri = static_cast<size_t>(r), mi = static_cast<size_t>(m);
      state.MenuLabels[ri][mi] = (m >= 1 && m <= 5) ? kMenuTable[r][m - 1] : "";
      state.MenuDisabled[ri][mi] = 0;
      state.HelpTopicTable[ri][mi] = kHelpTopics[r][m];
    }
  }
  state.MenuLabels[0][0] = "F1=Help";
  state.MenuLabels[0][6] = "F10=Quit";
  state.MenuDisabled[7][4] = state.IsColour ? 0 : -1;
  SetOptionMark(state, 5, state.UseLastYearStats != 0);
  SetOptionMark(state, 6, state.DeleteImportFile != 0);
}

void DispatchCommand(ProgramState& state, int menu, int item) {
  for (const DispatchEntry& e : kDispatch) {
    if (e.menu == menu && (e.item == -1 || e.item == item)) {
      e.run(state);
      return;
    }
  }
}

void MainLoop(ProgramState& state) {
  lm::MenuChoice& mc = state.MenuChoice;
  for (;;) {
    MenuBar(state.kit, state.menuBar, state.MenuLabels, state.MenuDisabled, mc.menu, mc.item, state.LastKey,
            mc.action, state.ColourSet);
    state.HelpTopic = state.HelpTopicTable[static_cast<size_t>(mc.item)][static_cast<size_t>(mc.menu)];
    CheckHotKeys(state, state.LastKey);
    if (mc.action != 4) continue;
    mc.action = 2;
    if (state.LastKey == Key(1, kEsc)) continue;
    DispatchCommand(state, mc.menu, mc.item);
  }
}

}  // namespace lm
