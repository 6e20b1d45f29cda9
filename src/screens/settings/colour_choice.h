// "Screen Colors...": the choice among the seven colour schemes.
#pragma once

#include "database/settings_file.h"
#include "screens/screen_state.h"
#include "screens/screen_tools.h"

namespace lm {

// The list of the schemes, opened on the one in use. Enter applies the
// chosen scheme (settings.ColourScheme and the attributes of
// display.ColourSet); Esc leaves both as they were. Redrawing the desk is the
// caller's.
void ChooseColourScheme(ScreenTools& tools, Settings& settings, Display& display);

}  // namespace lm
