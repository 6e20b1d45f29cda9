/*
 * Draws a fault, cut to 64 characters, in a centred window, and takes it down after a key.
 */
#include "screens/data/file_fault.h"

#include <algorithm>

#include "ui/screen.h"

namespace lm {

void ShowFileFault(ProgramState& state, const std::string& fault) {
  Kit& kit = state.kit;
  const std::string text = fault.substr(0, 64);
  // Between 20 and 64 columns: the longest text gives left 6 and right 73, inside eighty columns.
  const int width = std::max(static_cast<int>(text.size()), 20);
  const int left = 40 - (width + 4) / 2;
  FramedWindow(kit, 15, left, 17, left + width + 3, state.display.ColourSet, 1);
  PrintAt(kit, text, 16, left + 2, state.display.ColourSet.textAttr);
  WarningTones(state.kit);
  WaitForKey(kit, state.display.ColourSet);
  FramedWindow(kit, 15, left, 17, left + width + 3, state.display.ColourSet, 0);
}

}  // namespace lm
