// Windows: the framed window and the centred box with their save areas,
// the shadow under a window, and the wait for a key.
#pragma once

#include "ui/kit.h"

namespace lm {

// The shadow of a window whose frame is (top, left)-(bottom, right): a band
// two columns wide right of it from its second row down, and the row below
// it from its third column to the band's right edge. Attributes only.
void DrawShadow(Kit& kit, int top, int left, int bottom, int right);

void FramedWindow(Kit& kit, int top, int left, int bottom, int right, const ColourSet& colours, int open);
void CentredBox(Kit& kit, int lines, int width, const ColourSet& colours);
void WaitForKey(Kit& kit, const ColourSet& colours);

// The centred box's one save area, taken aside so that a box can open over
// an open box of a caller (help or the exit question over a prompt) and the
// caller can still close its own afterwards. Setting aside leaves the box
// area closed; putting back makes the caller's box the open one again.
struct SavedCentredBox {
  RectBuffer cells;
  bool open = false;
  int top = 0, bottom = 0;
};
SavedCentredBox SetCentredBoxAside(Kit& kit);
void PutCentredBoxBack(Kit& kit, SavedCentredBox&& box);

}  // namespace lm
