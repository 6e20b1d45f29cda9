// The files of a season directory a save may write, and their largest sizes.
#include "platform/season_file_limits.h"

#include <cctype>

namespace lm {

namespace {

// name is stem, two digits, "P.DAT".
bool YearFile(std::string_view name, std::string_view stem) {
  constexpr std::string_view kEnd = "P.DAT";
  if (name.size() != stem.size() + 2 + kEnd.size() || name.substr(0, stem.size()) != stem ||
      name.substr(stem.size() + 2) != kEnd)
    return false;
  return std::isdigit(static_cast<unsigned char>(name[stem.size()])) != 0 &&
         std::isdigit(static_cast<unsigned char>(name[stem.size() + 1])) != 0;
}

}  // namespace

int64_t LargestSeasonFile(std::string_view name) {
  if (YearFile(name, "SCHED") || YearFile(name, "STATS")) return kLargestScheduleFile;
  if (YearFile(name, "TEAMS")) return kLargestTeamsFile;
  if (YearFile(name, "BETS")) return kLargestBetsFile;
  if (YearFile(name, "PICKS")) return kLargestPicksFile;
  if (YearFile(name, "LINES")) return kLargestTotalsLinesFile;
  if (name == "CONFIG.DAT") return kLargestSettingsFile;
  if (name == "LMK.TXT") return kLargestHelpText;
  if (name == "LMK.IDX" || name == "LMK_OPN.DAT") return kLargestSmallFile;
  return -1;
}

}  // namespace lm
