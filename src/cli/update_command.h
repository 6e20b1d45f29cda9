// `linemaker update FILE [--data DIR]`: a file of games imported into the
// season as "Import Data..." does, under the season lock, the summary on one
// line.
#pragma once

#include <string>
#include <vector>

namespace lm {

// linemaker update FILE [--data DIR]: 0 imported, 1 refused or failed (the
// message on standard error), 2 bad usage.
int UpdateCommand(const std::vector<std::string>& args);

}  // namespace lm
