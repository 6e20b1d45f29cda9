// The main loop around the menu bar.
#include "shell/main_loop.h"

#include <string>

#include "shell/hot_keys.h"
#include "shell/menu_items.h"
#include "ui/screen.h"

namespace lm {

std::string Identification(int year) {
  return " Linemaker 8.0   Professional Football Handicapping   " + std::to_string(year) + " Season";
}

void RedrawDesk(ProgramState& state) {
  lm::MenuChoice& mc = state.ui.MenuChoice;
  mc.action = kPollClose;
  MenuBar(state.kit, state.menuBar, state.ui.MenuLabels, state.ui.MenuDisabled, mc.menu, mc.item, state.ui.LastKey,
          mc.action, state.display.ColourSet);
  PaintRect(state.kit, 6, 1, 23, 80, state.display.ColourSet.deskAttr);
  std::string line = Identification(state.season.Shape.year);
  line.resize(80, ' ');
  PrintAt(state.kit, line, 25, 1, state.display.ColourSet.barAttr);
  mc.action = kPollStart;
}

void MainLoop(ProgramState& state) {
  lm::MenuChoice& mc = state.ui.MenuChoice;
  for (;;) {
    MenuBar(state.kit, state.menuBar, state.ui.MenuLabels, state.ui.MenuDisabled, mc.menu, mc.item, state.ui.LastKey,
            mc.action, state.display.ColourSet);
    state.ui.HelpTopic = state.ui.HelpTopicTable[static_cast<size_t>(mc.item)][static_cast<size_t>(mc.menu)];
    CheckHotKeys(state, state.ui.LastKey);
    if (mc.action != kPollDone) continue;
    mc.action = kPollResume;
    if (state.ui.LastKey == keys::Esc) continue;
    DispatchCommand(state, mc.menu, mc.item);
  }
}

}  // namespace lm
