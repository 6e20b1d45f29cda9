// A season file that could not be read or written, shown to the user.
#pragma once

#include <string>

#include "screens/screen_tools.h"

namespace lm {

// Opens a small window with the fault, sounds the warning tones and waits
// for a key.
void ShowFileFault(ScreenTools& tools, const std::string& fault);

}  // namespace lm
