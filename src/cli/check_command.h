// `linemaker check [--data DIR]`: the damage found in a season's files.
#pragma once

#include <string>
#include <vector>

namespace lm {

// linemaker check [--data DIR]: prints the problems, one a line. Returns 0
// when there are none, 1 when there are, 2 on bad usage.
int CheckCommand(const std::vector<std::string>& args);

}  // namespace lm
