// linemaker update FILE [--data DIR]: the week import from the command line.
#include "cli/update_command.h"

#include <sys/stat.h>

#include <iostream>

#include "database/season_lock.h"
#include "database/season_recovery.h"
#include "database/settings_file.h"
#include "picks/week_import.h"

namespace lm {

namespace {

constexpr OptionSpec kUpdateOptions[] = {
    {"--data", "DIR", "the season directory (default: the current directory)"},
};

}  // namespace

const CommandSyntax kUpdateSyntax{"update", "FILE [--data DIR]",
                                  "import a file of games (lines and results, such as a week cut from a games CSV) "
                                  "into the season, as Picks and Data Entry would store them; all of it or nothing",
                                  "Import a file of games (rows of a games CSV of this season, such as one week\n"
                                  "cut from it) into the season as Import Data... does: each game's spread with\n"
                                  "the program's pick, then its results with every bet and pick on it graded.\n"
                                  "All of it is written in one transaction, or nothing.",
                                  kUpdateOptions};

// Works in an order that must be kept: arguments, season lock, recovery, settings, import. The
// steps after the lock read or write season files, and each failure ends the command before the
// next step.
int RunUpdate(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  const ParsedArgs parsed = ParseArgs(kUpdateSyntax, args);
  if (int status = 0; HelpOrUsageError(kUpdateSyntax, parsed, out, err, &status)) return status;
  // Returns the exit status, so that a step can fail with one return statement. Its message
  // promises that nothing was written, so it fits only failures that leave the season as it was.
  auto failed = [&err](const std::string& why) {
    err << "linemaker update: " << why << "; nothing was written\n";
    return 1;
  };
  // Without --data, dir stays empty and is passed on that way; the directory test below is then
  // skipped.
  const std::string dir = parsed.Has("--data") ? *parsed.Value("--data") : "";
  if (parsed.operands.empty()) return UsageError(kUpdateSyntax, "the file to import (FILE) is missing", err);
  const std::string& file = parsed.operands[0];
  if (parsed.operands.size() > 1)
    return UsageError(kUpdateSyntax, "unexpected argument '" + parsed.operands[1] + "' (the file is " + file + ")",
                      err);
  if (file.empty()) return UsageError(kUpdateSyntax, "the file's name is empty", err);
  struct stat st {};
  // Tested before the lock, so that a mistyped directory is reported as a bad argument, status 2,
  // and not as a failed lock.
  if (!dir.empty() && (::stat(dir.c_str(), &st) != 0 || !S_ISDIR(st.st_mode))) {
    err << "linemaker update: no such season directory: " << dir << '\n';
    return 2;
  }

  // Declared at this level so that it lasts until the return, after the import has finished.
  SeasonLock lock;
  if (!lock.Acquire(dir)) return failed(lock.error());
  // As start-up does under the lock: a save a killed program left in the
  // journal completed, its temporary files removed.
  const SeasonRecovery recovered = RecoverSeason(dir);
  // Recovery must come before the settings and the import, or both could work on a half-finished
  // save. A journal that blocks ends the command here.
  if (ReplayBlocks(recovered.journal)) return failed(recovered.error);
  Settings settings;
  std::string error;
  if (!ReadSettingsFile(dir, settings, &error)) return failed(error);

  WeekImportRequest req;
  req.dataDir = dir;
  req.path = file;
  req.fileName = file;
  req.settings.previousGamesUsed = settings.PreviousGamesUsed;
  // The season's own setting decides whether the import deletes FILE, as there is no option for it
  // here.
  req.deleteFile = settings.DeleteImportFile;
  WeekImportSummary summary;
  if (!ImportWeekFile(req, &summary, &error)) return failed(error);
  out << SummaryLine(file, summary) << '\n';
  return 0;
}

int UpdateCommand(const std::vector<std::string>& args) { return RunUpdate(args, std::cout, std::cerr); }

}  // namespace lm
