// The framed window, the centred box, shadows and the key wait. The window
// and the box each keep one save area in the Kit.
#include "ui/windows.h"

#include <algorithm>
#include <string>

#include "ui/keyboard_mouse.h"
#include "ui/screen.h"

namespace lm {
namespace {

// A centred box reaches no lower than this row, so that it and its shadow
// stay above row 24.
constexpr int kBoxLowestRow = 22;
// Centred boxes are centred on this column.
constexpr int kCentreColumn = 40;

}  // namespace

void DrawShadow(Kit& kit, int top, int left, int bottom, int right) {
  // A box against the right edge has no band; its bottom shadow then stops
  // under its right border.
  const bool band = right + 2 <= kScreenCols;
  if (band) PaintRect(kit, top + 1, right + 1, bottom, right + 2, kShadowAttr);
  PaintRect(kit, bottom + 1, left + 2, bottom + 1, band ? right + 2 : right, kShadowAttr);
}

void FramedWindow(Kit& kit, int top, int left, int bottom, int right, const ColourSet& colours, int open) {
  if (open != 0) {
    SaveRect(kit, top, left, bottom + 1, right + 2, kit.windowSave);
    kit.windowOpen = true;
    MouseHide(kit);
    ClearRect(kit, top, left, bottom, right, colours.boxAttr);
    DrawBox(kit, top, left, bottom, right, kBoxDouble, colours.boxAttr);
    MouseShow(kit);
    DrawShadow(kit, top, left, bottom, right);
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

  const int total = width + 4;  // frame, blank, text, blank, frame
  const int left = kCentreColumn - total / 2;
  const int right = left + total - 1;
  if (bottom - top >= 2) ClearRect(kit, top + 1, left + 1, bottom - 1, right - 1, colours.boxAttr);
  DrawBox(kit, top, left, bottom, right, kBoxDouble, colours.boxAttr);
  DrawShadow(kit, top, left, bottom, right);

  kit.boxOpen = true;
  LocateCursor(kit, top + 1, left + 2);
}

SavedCentredBox SetCentredBoxAside(Kit& kit) {
  SavedCentredBox box{std::move(kit.boxSave), kit.boxOpen, kit.boxTop, kit.boxBottom};
  kit.boxSave.clear();
  kit.boxOpen = false;
  return box;
}

void PutCentredBoxBack(Kit& kit, SavedCentredBox&& box) {
  kit.boxSave = std::move(box.cells);
  kit.boxOpen = box.open;
  kit.boxTop = box.top;
  kit.boxBottom = box.bottom;
}

void WaitForKey(Kit& kit, const ColourSet& colours) {
  (void)colours;
  for (;;) {
    Key key = ReadKey(kit);
    const int buttons = MousePointer(kit).buttons;
    if (kit.checkHotKeys) kit.checkHotKeys(key);
    if (buttons != 0 || !key.empty()) return;
  }
}

}  // namespace lm
