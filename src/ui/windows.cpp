// The framed window, the centred box and the key wait. The window and the box
// each keep one save area in the Kit.
#include <algorithm>
#include <string>

#include "ui/screen.h"

namespace lm {
namespace {

constexpr int kShadowAttr = 8;
constexpr int kBoxLowestRow = 22;

}  // namespace

void FramedWindow(Kit& kit, int top, int left, int bottom, int right, const ColourSet& colours, int open) {
  if (open != 0) {
    SaveRect(kit, top, left, bottom + 1, right + 2, kit.windowSave);
    kit.windowOpen = true;
    MouseHide(kit);
    ClearRect(kit, top, left, bottom, right, colours.boxAttr);
    DrawBox(kit, top, left, bottom, right, 2, colours.boxAttr);
    MouseShow(kit);
    PaintRect(kit, top + 1, right + 1, bottom, right + 2, kShadowAttr);
    PaintRect(kit, bottom + 1, left + 2, bottom + 1, right + 2, kShadowAttr);
    return;
  }
  if (!kit.windowOpen) return;
  RestoreRect(kit, top, left, bottom + 1, right + 2, kit.windowSave);
  kit.windowSave.clear();
  kit.windowOpen = false;
}

void CentredBox(Kit& kit, int lines, int width, const ColourSet& colours) {
  if (lines == 0) {
    if (!kit.boxOpen) return;
    RestoreRect(kit, kit.boxTop, 1, kit.boxBottom + 1, kScreenCols, kit.boxSave);
    kit.boxSave.clear();
    kit.boxOpen = false;
    return;
  }
  const int top = kit.con.cursorRow;
  const int bottom = std::min(top + lines + 1, kBoxLowestRow);
  SaveRect(kit, top, 1, bottom + 1, kScreenCols, kit.boxSave);
  kit.boxTop = top;
  kit.boxBottom = bottom;

  const int total = width + 4;
  const int left = 40 - total / 2;
  const size_t inner = static_cast<size_t>(std::max(width + 2, 0));
  const int attr = colours.boxAttr;
  PrintAt(kit, "\xC9" + std::string(inner, '\xCD') + "\xBB", top, left, attr);
  for (int r = top + 1; r <= bottom - 1; ++r) PrintAt(kit, "\xBA" + std::string(inner, ' ') + "\xBA", r, left, attr);
  PrintAt(kit, "\xC8" + std::string(inner, '\xCD') + "\xBC", bottom, left, attr);

  PaintRect(kit, top + 1, left + total, bottom, left + total + 1, kShadowAttr);
  PaintRect(kit, bottom + 1, left + 2, bottom + 1, left + total + 1, kShadowAttr);

  kit.boxOpen = true;
  LocateCursor(kit, top + 1, left + 2);
}

void WaitForKey(Kit& kit, const ColourSet& colours) {
  (void)colours;
  for (;;) {
    Key key = ReadKey(kit);
    int x = 0, y = 0, buttons = 0;
    MouseGetState(kit, x, y, buttons);
    if (kit.checkHotKeys) kit.checkHotKeys(key);
    if (buttons != 0 || !key.empty()) return;
  }
}

}  // namespace lm
