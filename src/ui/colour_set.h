// The program's colours, shared by every window of the toolkit.
#pragma once

#include <cstdint>

namespace lm {

// The program's colours and display facts, shared by every window.
struct ColourSet {
  int16_t adapter = 7;           // display adapter code
  uint8_t barAttr = 0x30;        // menu bar, status line
  uint8_t boxAttr = 0x31;        // frames and window fill
  uint8_t textAttr = 0x30;       // text
  uint8_t dimAttr = 0x37;        // disabled items
  uint8_t highlightAttr = 0x1F;  // highlight bars
  uint8_t alertAttr = 0x40;      // warning boxes
  uint8_t deskAttr = 0x27;       // work area, rows 6..23
  bool mouseFlag = false;        // a mouse is present
};

}  // namespace lm
