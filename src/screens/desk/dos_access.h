// DOS Access: the user's command interpreter in the season directory.
#pragma once

#include "screens/screen_tools.h"

namespace lm {

void DosAccess(ScreenTools& tools);

}  // namespace lm
