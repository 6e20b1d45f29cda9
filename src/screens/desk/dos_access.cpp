// DOS Access: the user's command interpreter, with the whole screen put back
// afterwards.
#include "screens/desk/dos_access.h"
#include "ui/screen.h"
#include "ui/system_services.h"
#include "ui/windows.h"

namespace lm {

void DosAccess(ScreenTools& tools, const std::string& seasonDir) {
  Kit& kit = tools.kit;
  const ColourSet& c = tools.colours;
  const int row = CursorRow(kit), col = CursorCol(kit);
  const bool visible = CursorVisible(kit);
  RectBuffer screen;
  SaveRect(kit, 1, 1, 25, 80, screen);
  ClearRect(kit, 1, 1, 25, 80, 0x07);
  LocateCursor(kit, 25, 1);
  PrintAtCursor(kit, "Type exit to return to Linemaker...", 2);
  PresentScreen(kit);
  // The interpreter starts in the season directory the program works in.
  const int status = RunCommandInterpreter(kit, seasonDir);
  RestoreRect(kit, 1, 1, 25, 80, screen);
  LocateCursor(kit, row, col);
  SetCursorVisible(kit, visible);
  if (status == -1) {
    // The interpreter could not be started: say so instead of returning as
    // if it had run.
    LocateCursor(kit, 10, 1);
    CentredBox(kit, 1, 44, c);
    PrintAtCursor(kit, "The Command Interpreter Could Not Be Started", c.textAttr);
    WaitForKey(kit, c);
    CentredBox(kit, 0, 0, c);
    LocateCursor(kit, row, col);
  }
}

}  // namespace lm
