// The seven colour schemes and the start attributes.
#pragma once

#include <array>
#include <cstdint>

#include "ui/kit.h"

namespace lm {

struct ColourScheme {
  const char* name;
  uint8_t barAttr, boxAttr, textAttr, dimAttr, highlightAttr, alertAttr, deskAttr;
};
extern const std::array<ColourScheme, 8> kColourSchemes;  // 1..7 (entry 0 unused)

// Sets the seven attributes from scheme number `scheme`; a number outside
// 1..7 changes nothing.
void ApplyColourScheme(lm::ColourSet& colours, int scheme);
// The start attributes for a colour or a monochrome display.
void SetStartAttributes(lm::ColourSet& colours, bool isColour);

}  // namespace lm
