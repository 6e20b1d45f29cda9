// The seven colour schemes and the start attributes chosen by the display.
#include "shell/linemkr8.h"

namespace lm {

// Row n is scheme n. The blank row 0 keeps the numbering from 1, and the values stand in the field
// order of ColourScheme, so reordering its fields means reordering every row.
const std::array<ColourScheme, 8> kColourSchemes = {{
    {"", 0, 0, 0, 0, 0, 0, 0},
    {"Monochrome", 0x70, 0x70, 0x70, 0x70, 0x0F, 0x0F, 0x07},
    {"Reverse Monochrome", 0x0F, 0x0F, 0x0F, 0x0F, 0x70, 0x70, 0x70},
    {"Navy / Azure", 0x30, 0x31, 0x30, 0x37, 0x1F, 0x40, 0x27},
    {"White / Navy", 0x1F, 0x1F, 0x1F, 0x18, 0x79, 0x47, 0x30},
    {"Gray / Red", 0x48, 0x48, 0x48, 0x43, 0x0C, 0x5E, 0x57},
    {"Purple / White", 0x75, 0x75, 0x75, 0x78, 0x5F, 0x5E, 0x27},
    {"Yellow / Green", 0x2E, 0x2E, 0x2E, 0x27, 0x0A, 0x25, 0x70},
}};

void ApplyColourScheme(lm::ColourSet& colours, int scheme) {
  // The check comes before the cast: a negative number would turn into a huge index, and 0 would
  // pick the blank row with its zero attributes.
  if (scheme < 1 || scheme > 7) return;
  const ColourScheme& s = kColourSchemes[static_cast<size_t>(scheme)];
  colours.barAttr = s.barAttr;
  colours.boxAttr = s.boxAttr;
  colours.textAttr = s.textAttr;
  colours.dimAttr = s.dimAttr;
  colours.highlightAttr = s.highlightAttr;
  colours.alertAttr = s.alertAttr;
  colours.deskAttr = s.deskAttr;
}

void SetStartAttributes(lm::ColourSet& colours, bool isColour) {
  if (isColour) {
    // These differ from scheme 3, "Navy / Azure", in dimAttr (0x34, there 0x37) and deskAttr
    // (0x1E, there 0x27).
    colours.barAttr = 0x30;
    colours.boxAttr = 0x31;
    colours.textAttr = 0x30;
    colours.dimAttr = 0x34;
    colours.highlightAttr = 0x1F;
    colours.alertAttr = 0x40;
    colours.deskAttr = 0x1E;
  } else {
    colours.barAttr = 0x70;
    colours.boxAttr = 0x70;
    colours.textAttr = 0x70;
    colours.dimAttr = 0x70;
    colours.highlightAttr = 0x0F;
    colours.alertAttr = 0x50;
    colours.deskAttr = 0x07;
  }
}

}  // namespace lm
