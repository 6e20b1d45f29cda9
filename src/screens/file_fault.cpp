/*
 * Shows a fault in a centred window sized to its text and removes it after a key.
 */
#include "screens/file_fault.h"

#include <algorithm>

#include "ui/screen.h"
#include "ui/timer_sound.h"
#include "ui/windows.h"

namespace lm {

void ShowFileFault(ScreenTools& tools, const std::string& fault) {
  Kit& kit = tools.kit;
  const ColourSet& c = tools.colours;
  const std::string text = fault.substr(0, 64);
  const int width = std::max(static_cast<int>(text.size()), 20);
  // The 4 is a frame and a blank on each side: 64 characters span columns 6 to 73.
  const int left = 40 - (width + 4) / 2;
  FramedWindow(kit, 15, left, 17, left + width + 3, c, 1);
  PrintAt(kit, text, 16, left + 2, c.textAttr);
  WarningTones(kit);
  WaitForKey(kit, c);
  FramedWindow(kit, 15, left, 17, left + width + 3, c, 0);
}

}  // namespace lm
