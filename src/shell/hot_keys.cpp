// The global hot keys F1 and F10, the exit question, the team list and the
// orderly end of the program.
#include <cstdio>
#include <vector>

#include "shell/hot_keys.h"
#include "shell/help_viewer.h"
#include "ui/screen.h"
#include "ui/dos.h"
#include "ui/screen.h"

namespace lm {

namespace {

// The centred box has one save area. The help viewer and the exit question
// can open over a caller's own box (F1 or F10 pressed in a prompt); the
// caller's box is kept aside meanwhile so that it can still close it.
struct CallerBox {
  explicit CallerBox(Kit& k)
      : kit(k), save(std::move(k.boxSave)), open(k.boxOpen), top(k.boxTop), bottom(k.boxBottom) {
    kit.boxSave.clear();
    kit.boxOpen = false;
  }
  ~CallerBox() {
    kit.boxSave = std::move(save);
    kit.boxOpen = open;
    kit.boxTop = top;
    kit.boxBottom = bottom;
  }
  CallerBox(const CallerBox&) = delete;
  CallerBox& operator=(const CallerBox&) = delete;
  Kit& kit;
  RectBuffer save;
  bool open;
  int top, bottom;
};

}  // namespace

void CheckHotKeys(ProgramState& state, Key& key) {
  if (IsExtendedKey(key, scan::F1)) {
    CallerBox keep(state.kit);
    HelpViewer(state);
    key.clear();
  } else if (IsExtendedKey(key, scan::F10)) {
    CallerBox keep(state.kit);
    ExitPrompt(state);
    key.clear();
  }
}

void ExitPrompt(ProgramState& state) {
  Kit& kit = state.kit;
  lm::ColourSet& colours = state.ColourSet;
  const int row = CursorRow(kit), col = CursorCol(kit);
  LocateCursor(kit, 15, 31);
  const uint8_t box = colours.boxAttr, text = colours.textAttr;
  colours.boxAttr = 0x70;
  colours.textAttr = 0x70;
  CentredBox(kit, 1, 19, colours);
  PrintAt(kit, "Exit Program? (Y/N)", 16, 31, colours.textAttr);
  Key key;
  for (;;) {
    key = ReadKey(kit);
    if (key == "Y" || key == "y" || key == "N" || key == "n") break;
  }
  colours.boxAttr = box;
  colours.textAttr = text;
  if (key == "Y" || key == "y") ExitProgram(state);
  CentredBox(kit, 0, 0, colours);
  LocateCursor(kit, row, col);
}

void TeamPick(ProgramState& state, std::vector<std::string>& list) {
  Kit& kit = state.kit;
  SaveRect(kit, 3, 34, 22, 53, state.TeamListSave);
  state.HelpTopic = 33;
  int choice = state.SelectedTeam;
  int lowest = 21;
  int action = 1;
  Key key;
  do {
    PickList(kit, state.pickList, list, choice, 13, lowest, key, action, state.ColourSet);
  } while (action != 4);
  state.SelectedTeam = static_cast<int16_t>(choice);
  if (key == Key(1, kEsc)) {
    action = 5;
    PickList(kit, state.pickList, list, choice, 13, lowest, key, action, state.ColourSet);
    state.SelectedTeam = 0;
  }
}

void ExitProgram(ProgramState& state) {
  Kit& kit = state.kit;
  lm::ColourSet& colours = state.ColourSet;
  MouseHide(kit);

  LoadScreenImage(kit, "LMK_OPN.DAT");
  PaintRect(kit, 6, 1, 23, 80, colours.deskAttr);
  PaintRect(kit, 25, 1, 25, 80, colours.barAttr);

  const std::array<int16_t, kConfigRecords> settings = {state.ColourScheme, state.VigRate, state.AutoVig,
                                                        state.PreviousGamesUsed, state.DeleteImportFile};
  int status = 0;
  if (!state.config.Write(settings)) {
    state.saveError = state.config.error();
    status = 1;
    // Shown on the opening screen, which stays on the terminal afterwards.
    LocateCursor(kit, 10, 1);
    const uint8_t box = colours.boxAttr;
    colours.boxAttr = colours.alertAttr;
    CentredBox(kit, 1, 52, colours);
    PrintAtCursor(kit, "ERROR:  Settings Not Saved, CONFIG.DAT Not Written", colours.alertAttr);
    colours.boxAttr = box;
  }

  PokeByte(kit, 0, 0x500, 0);
  ScreenClock(kit, kit.clockRow, kit.clockCol, kit.clockAttr, 0);

  state.config.Close();
  std::vector<int> handles;
  for (const auto& [handle, fd] : kit.files) handles.push_back(handle);
  for (int h : handles) CloseFile(kit, h);

  LocateCursor(kit, 23, 1);
  state.exited = true;
  throw ProgramExit{status};
}

}  // namespace lm
