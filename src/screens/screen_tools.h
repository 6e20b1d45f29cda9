// What every screen draws and asks with: the toolkit, the colours in use,
// and the one pick list that is open at a time.
#pragma once

#include "ui/colour_set.h"
#include "ui/kit.h"
#include "ui/pick_list.h"

namespace lm {

struct ScreenTools {
  Kit& kit;
  const ColourSet& colours;
  PickList& lists;
};

}  // namespace lm
