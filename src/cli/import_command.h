// `linemaker import GAMES.CSV --teams TEAMS.CSV --into DIR [--results-through W] [--force]`.
#pragma once

#include <string>
#include <vector>

namespace lm {

// linemaker import ...: 0 done, 1 failed, 2 bad usage.
int ImportCommand(const std::vector<std::string>& args);

}  // namespace lm
