// linemaker update FILE [--data DIR]: the week import from the command line.
#include "cli/update_command.h"

#include <sys/stat.h>

#include <cstdio>

#include "database/season_lock.h"
#include "database/season_recovery.h"
#include "database/settings_file.h"
#include "picks/week_import.h"

namespace lm {

namespace {

constexpr const char* kUpdateUsage = "usage: linemaker update FILE [--data DIR]\n";

int UpdateUsage(const std::string& why) {
  std::fprintf(stderr, "linemaker update: %s\n", why.c_str());
  std::fputs(kUpdateUsage, stderr);
  return 2;
}

int UpdateFailed(const std::string& why) {
  std::fprintf(stderr, "linemaker update: %s; nothing was written\n", why.c_str());
  return 1;
}

}  // namespace

int UpdateCommand(const std::vector<std::string>& args) {
  std::string file, dir;
  bool haveDir = false;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    if (a == "--data") {
      if (haveDir) return UpdateUsage("option '--data' is given twice");
      if (i + 1 >= args.size() || args[i + 1].empty() || args[i + 1].rfind("--", 0) == 0)
        return UpdateUsage("option '--data' needs a directory");
      dir = args[++i];
      haveDir = true;
    } else if (a.size() > 1 && a[0] == '-') {
      return UpdateUsage("unknown option '" + a + "'");
    } else if (a.empty()) {
      return UpdateUsage("the file's name is empty");
    } else if (!file.empty()) {
      return UpdateUsage("unexpected argument '" + a + "' (the file is " + file + ")");
    } else {
      file = a;
    }
  }
  if (file.empty()) return UpdateUsage("the file to import (FILE) is missing");
  struct stat st {};
  if (!dir.empty() && (::stat(dir.c_str(), &st) != 0 || !S_ISDIR(st.st_mode))) {
    std::fprintf(stderr, "linemaker update: no such season directory: %s\n", dir.c_str());
    return 2;
  }

  SeasonLock lock;
  if (!lock.Acquire(dir)) return UpdateFailed(lock.error());
  // As start-up does under the lock: a save a killed program left in the
  // journal completed, its temporary files removed.
  const SeasonRecovery recovered = RecoverSeason(dir);
  if (ReplayBlocks(recovered.journal)) return UpdateFailed(recovered.error);
  Settings settings;
  std::string error;
  if (!ReadSettingsFile(dir, settings, &error)) return UpdateFailed(error);

  WeekImportRequest req;
  req.dataDir = dir;
  req.path = file;
  req.fileName = file;
  req.settings.previousGamesUsed = settings.PreviousGamesUsed;
  req.deleteFile = settings.DeleteImportFile;
  WeekImportSummary summary;
  if (!ImportWeekFile(req, &summary, &error)) return UpdateFailed(error);
  std::printf("%s\n", SummaryLine(file, summary).c_str());
  return 0;
}

}  // namespace lm
