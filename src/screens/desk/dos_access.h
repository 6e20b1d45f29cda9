// DOS Access: the user's command interpreter in the season directory.
#pragma once

#include <string>

#include "screens/screen_tools.h"

namespace lm {

// seasonDir: the season directory ("" = the current one).
void DosAccess(ScreenTools& tools, const std::string& seasonDir);

}  // namespace lm
