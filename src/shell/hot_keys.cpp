// The global hot keys F1 and F10, the exit question and the orderly end of
// the program.
#include <vector>

#include "database/shipped_season.h"
#include "shell/help_viewer.h"
#include "shell/hot_keys.h"
#include "ui/files.h"
#include "ui/keyboard_mouse.h"
#include "ui/screen.h"
#include "ui/timer_sound.h"
#include "ui/windows.h"

namespace lm {

namespace {

// The exit question: a box of one line, 19 wide, from row 15.
constexpr int kExitBoxRow = 15;
constexpr int kExitTextRow = 16, kExitTextCol = 31;
constexpr int kExitBoxWidth = 19;
constexpr uint8_t kExitBoxAttr = 0x70;  // black on light grey, whatever the scheme

// The line that tells the settings cannot be saved: a one-line box on the
// opening screen at exit, and the prompt row at start-up.
constexpr int kNotSavedBoxRow = 10;
constexpr int kNotSavedBoxWidth = 52;
constexpr int kPromptRow = 24;

// The centred box has one save area. The help viewer and the exit question
// can open over a caller's own box (F1 or F10 pressed in a prompt); the
// caller's box is set aside meanwhile so that it can still close it.
class CallerBox {
 public:
  explicit CallerBox(Kit& kit) : kit_(kit), saved_(SetCentredBoxAside(kit)) {}
  ~CallerBox() { PutCentredBoxBack(kit_, std::move(saved_)); }
  CallerBox(const CallerBox&) = delete;
  CallerBox& operator=(const CallerBox&) = delete;

 private:
  Kit& kit_;
  SavedCentredBox saved_;
};

}  // namespace

void CheckHotKeys(ProgramState& state, Key& key) {
  if (key.IsExtended(scan::F1)) {
    CallerBox keep(state.kit);
    HelpViewer(state);
    key.clear();
  } else if (key.IsExtended(scan::F10)) {
    CallerBox keep(state.kit);
    ExitPrompt(state);
    key.clear();
  }
}

void ExitPrompt(ProgramState& state) {
  Kit& kit = state.kit;
  const int row = CursorRow(kit), col = CursorCol(kit);
  lm::ColourSet box = state.display.ColourSet;
  box.boxAttr = kExitBoxAttr;
  box.textAttr = kExitBoxAttr;
  LocateCursor(kit, kExitBoxRow, kExitTextCol);
  CentredBox(kit, 1, kExitBoxWidth, box);
  PrintAt(kit, "Exit Program? (Y/N)", kExitTextRow, kExitTextCol, box.textAttr);
  Key key;
  for (;;) {
    key = ReadKey(kit);
    if (key.IsLetter('Y') || key.IsLetter('N')) break;
  }
  if (key.IsLetter('Y')) ExitProgram(state);
  CentredBox(kit, 0, 0, state.display.ColourSet);
  LocateCursor(kit, row, col);
}

void ShowSettingsRefusal(ProgramState& state) {
  if (state.config.CanSave()) return;
  Kit& kit = state.kit;
  std::string line = state.config.IsOpen() ? " Settings Will Not Be Saved:  CONFIG.DAT Is Read-Only"
                                           : " Settings Will Not Be Saved:  CONFIG.DAT Cannot Be Opened";
  line.resize(kScreenCols, ' ');
  PrintAt(kit, line, kPromptRow, 1, state.display.ColourSet.alertAttr);
}

void ExitProgram(ProgramState& state) {
  Kit& kit = state.kit;
  const lm::ColourSet& colours = state.display.ColourSet;
  MouseHide(kit);

  LoadScreenImage(kit, state.season.dataDir, kOpeningScreenFile);
  PaintRect(kit, 6, 1, 23, kScreenCols, colours.deskAttr);
  PaintRect(kit, 25, 1, 25, kScreenCols, colours.barAttr);

  int status = 0;
  if (!state.config.Write(state.settings)) {
    state.saveError = state.config.error();
    status = 1;
    // Shown on the opening screen, which stays on the terminal afterwards.
    lm::ColourSet alert = colours;
    alert.boxAttr = colours.alertAttr;
    LocateCursor(kit, kNotSavedBoxRow, 1);
    CentredBox(kit, 1, kNotSavedBoxWidth, alert);
    PrintAtCursor(kit, "ERROR:  Settings Not Saved, CONFIG.DAT Not Written", colours.alertAttr);
  }

  ScreenClock(kit, kit.clockRow, kit.clockCol, kit.clockAttr, 0);

  state.config.Close();

  LocateCursor(kit, 23, 1);
  state.exited = true;
  throw ProgramExit{status};
}

}  // namespace lm
