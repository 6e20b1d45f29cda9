// The seven colour schemes and the start attributes chosen by the display.
#include "screens/settings/colour_schemes.h"

namespace lm {

// The index is the scheme number that ApplyColourScheme takes; the seven values of a row follow
// the order of the fields in ColourScheme.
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

namespace {

// The start attributes, before a colour scheme is applied.
constexpr ColourScheme kColourStart = {"", 0x30, 0x31, 0x30, 0x34, 0x1F, 0x40, 0x1E};
// Scheme 1 differs from this set only in alertAttr, 0x0F instead of 0x50.
constexpr ColourScheme kMonochromeStart = {"", 0x70, 0x70, 0x70, 0x70, 0x0F, 0x50, 0x07};

// Copies the attributes but not the name, writing into the caller's set, so code that holds a
// reference to it sees the new values.
void SetAttributes(lm::ColourSet& colours, const ColourScheme& s) {
  colours.barAttr = s.barAttr;
  colours.boxAttr = s.boxAttr;
  colours.textAttr = s.textAttr;
  colours.dimAttr = s.dimAttr;
  colours.highlightAttr = s.highlightAttr;
  colours.alertAttr = s.alertAttr;
  colours.deskAttr = s.deskAttr;
}

}  // namespace

void ApplyColourScheme(lm::ColourSet& colours, int scheme) {
  // Entry 0 would set all seven attributes to 0, and 8 would index past the end of the table.
  if (scheme < 1 || scheme > 7) return;
  SetAttributes(colours, kColourSchemes[static_cast<size_t>(scheme)]);
}

void SetStartAttributes(lm::ColourSet& colours, bool isColour) {
  SetAttributes(colours, isColour ? kColourStart : kMonochromeStart);
}

}  // namespace lm
