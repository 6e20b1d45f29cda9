/*
 * Makes a season directory from the season built into the program. RunInit refuses a missing,
 * extra or empty directory name before it touches the disk, then has WriteShippedSeason fill the
 * directory, under a lock when the directory is already there. InitCommand runs it on the standard
 * streams.
 */
#include "cli/init_command.h"

#include <sys/stat.h>

#include <iostream>

#include "database/season_lock.h"
#include "database/shipped_season.h"

namespace lm {

const CommandSyntax kInitSyntax{"init",
                                "DIR",
                                "make a season directory from the shipped season",
                                "Make the season directory DIR from the season built into the program: the\n"
                                "1996 schedule without results, with 1995 as last season. An existing season\n"
                                "in DIR is never overwritten.",
                                {}};

int RunInit(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  const ParsedArgs parsed = ParseArgs(kInitSyntax, args);
  if (int status = 0; HelpOrUsageError(kInitSyntax, parsed, out, err, &status)) return status;
  if (parsed.operands.empty()) return UsageError(kInitSyntax, "the directory (DIR) is missing", err);
  if (parsed.operands.size() > 1)
    return UsageError(kInitSyntax,
                      "unexpected argument '" + parsed.operands[1] + "' (the directory is " + parsed.operands[0] + ")",
                      err);
  const std::string& target = parsed.operands[0];
  // An argument of "" counts as an operand, so the test for a missing one above does not catch it.
  if (target.empty()) return UsageError(kInitSyntax, "the directory's name is empty", err);
  std::string error;
  // A directory that is there (empty) is locked while it is filled; a new
  // one is built beside it and renamed into place.
  SeasonDirectoryForWriting dir;
  struct stat st {};
  // The order matters: Open runs only when the target exists, and when it fails the || skips the
  // write. The lock is held in dir, which lasts until the return, after the last file is written.
  if ((::stat(target.c_str(), &st) == 0 && !dir.Open(target, &error)) || !WriteShippedSeason(target, &error)) {
    err << "linemaker init: " << error << "; nothing was written\n";
    return 1;
  }
  out << "Season files written to " << target << '\n';
  return 0;
}

int InitCommand(const std::vector<std::string>& args) { return RunInit(args, std::cout, std::cerr); }

}  // namespace lm
