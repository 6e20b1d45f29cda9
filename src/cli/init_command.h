// `linemaker init DIR`: a season directory made from the shipped season.
#pragma once

#include <string>
#include <vector>

namespace lm {

// linemaker init DIR. Returns the exit status: 0 done, 1 failed, 2 bad usage.
int InitCommand(const std::vector<std::string>& args);

}  // namespace lm
