#include "cli/init_command.h"

#include <sys/stat.h>

#include <cstdio>

#include "database/season_lock.h"
#include "database/shipped_season.h"

namespace lm {

int InitCommand(const std::vector<std::string>& args) {
  if (args.size() != 1 || args[0].empty() || args[0][0] == '-') {
    std::fputs("usage: linemaker init DIR\n", stderr);
    return 2;
  }
  std::string error;
  // A directory that is there (empty) is locked while it is filled; a new
  // one is built beside it and renamed into place.
  SeasonDirectoryForWriting dir;
  struct stat st {};
  if ((::stat(args[0].c_str(), &st) == 0 && !dir.Open(args[0], &error)) || !WriteShippedSeason(args[0], &error)) {
    std::fprintf(stderr, "linemaker init: %s; nothing was written\n", error.c_str());
    return 1;
  }
  std::printf("Season files written to %s\n", args[0].c_str());
  return 0;
}

}  // namespace lm
