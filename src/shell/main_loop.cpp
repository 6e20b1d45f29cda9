// The main loop around the menu bar.
#include "shell/main_loop.h"

#include <string>

#include "shell/hot_keys.h"
#include "shell/menu_items.h"
#include "ui/keyboard_mouse.h"
#include "ui/screen.h"

namespace lm {

std::string Identification(int year) {
  return " Linemaker 8.0   Professional Football Handicapping   " + std::to_string(year) + " Season";
}

void RedrawDesk(ProgramState& state) {
  // A closed bar is no longer active, so MainLoop calls Start, which is given the colour set;
  // Resume is not.
  state.menuBar.Close();
  PaintRect(state.kit, 6, 1, 23, 80, state.display.ColourSet.deskAttr);
  std::string line = Identification(state.season.Shape.year);
  // Padded to 80 columns so that the bar attribute covers all of row 25, not just the text.
  line.resize(80, ' ');
  PrintAt(state.kit, line, 25, 1, state.display.ColourSet.barAttr);
}

void MainLoop(ProgramState& state) {
  lm::MenuChoice& mc = state.ui.MenuChoice;
  MenuBar& bar = state.menuBar;
  for (;;) {
    // The bar is started anew once taken down (the desk redrawn), and drawn
    // again after a command.
    if (!bar.Active())
      bar.Start(state.kit, state.ui.MenuLabels, state.ui.MenuDisabled, state.display.ColourSet, mc.menu, mc.item);
    else if (bar.Finished())
      bar.Resume();
    bar.Draw();
    const MenuOutcome outcome = bar.Handle(ReadEvent(state.kit));
    // The position is stored before a command runs, because a bar closed by RedrawDesk is started
    // again from it.
    mc.menu = bar.Menu();
    mc.item = bar.Item();
    state.ui.LastKey = bar.LastKey();
    // Must be set before CheckHotKeys, since F1 opens the help viewer on this topic. The table is
    // indexed by item first, then menu.
    state.ui.HelpTopic = state.ui.HelpTopicTable[static_cast<size_t>(mc.item)][static_cast<size_t>(mc.menu)];
    CheckHotKeys(state, state.ui.LastKey);
    if (outcome != MenuOutcome::Chosen) continue;
    DispatchCommand(state, mc.menu, mc.item);
  }
}

}  // namespace lm
