#include "cli/check_command.h"

#include <sys/stat.h>

#include <cstdio>

#include "database/season_check.h"
#include "database/season_lock.h"
#include "platform/transaction.h"

namespace lm {

namespace {

std::string NameList(const std::vector<std::string>& names) {
  std::string s;
  for (const std::string& n : names) s += (s.empty() ? "" : ", ") + n;
  return s;
}

// The journal of an unfinished save is named. The check looks at the season
// as the next opener leaves it: the journal is completed (or a torn one
// dropped) when the season is not in use, and otherwise laid over the files
// as read. False when there is no journal (season then untouched).
bool CheckJournal(const std::string& dir, const SeasonShape& shape, SeasonBytes& season) {
  bool complete = false;
  std::vector<std::string> names;
  if (!InspectJournal(dir, &complete, &names)) return false;
  SeasonLock lock;
  std::string error;
  if (lock.Acquire(dir)) {
    const ReplayResult r = ReplayJournal(dir, nullptr, &error);
    if (r == ReplayResult::kReplayed) {
      std::printf("%s: an unfinished save of %s was completed\n", kJournalFile, NameList(names).c_str());
    } else if (r == ReplayResult::kDropped) {
      std::printf("%s: a save cut short before it changed any file was dropped\n", kJournalFile);
    }
    if (r != ReplayResult::kFailed) {
      season = ReadSeasonBytes(dir, shape);
      return true;
    }
  } else {
    error = lock.holderPid() > 0 ? "the season is in use by PID " + std::to_string(lock.holderPid())
                                 : "the season is in use";
  }
  season = ReadSeasonBytes(dir, shape);
  std::vector<JournalChange> changes;
  if (complete && LoadJournal(dir, &changes, &complete) && complete) {
    std::printf(
        "%s: an unfinished save of %s, checked as completed; the program completes it when it next starts "
        "(%s)\n",
        kJournalFile, NameList(names).c_str(), error.c_str());
    for (const JournalChange& c : changes) {
      auto found = season.files.find(c.name);
      if (found == season.files.end()) continue;
      std::vector<uint8_t> bytes = found->second ? *found->second : std::vector<uint8_t>{};
      ApplyChange(c, bytes);
      found->second = std::move(bytes);
      season.readErrors.erase(c.name);
    }
  } else {
    std::printf("%s: a save cut short before it changed any file; dropped when the program next starts (%s)\n",
                kJournalFile, error.c_str());
  }
  return true;
}

}  // namespace

int CheckCommand(const std::vector<std::string>& args) {
  constexpr const char* kUsage = "usage: linemaker check [--data DIR]\n";
  std::string dir;
  bool haveDir = false;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    if (a == "--data" && !haveDir) {
      if (i + 1 >= args.size() || args[i + 1].empty()) {
        std::fprintf(stderr, "linemaker check: option '--data' needs a directory\n%s", kUsage);
        return 2;
      }
      dir = args[++i];
      haveDir = true;
    } else if (a.rfind("--data=", 0) == 0 && !haveDir && a.size() > 7) {
      dir = a.substr(7);
      haveDir = true;
    } else {
      std::fprintf(stderr, "linemaker check: unexpected argument '%s'\n%s", a.c_str(), kUsage);
      return 2;
    }
  }
  const std::string shown = dir.empty() ? "." : dir;
  struct stat st {};
  if (::stat(shown.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) {
    std::fprintf(stderr, "linemaker check: no such season directory: %s\n", shown.c_str());
    return 2;
  }
  // The season of the directory; without a schedule, the shipped season's
  // files are looked for, so that the missing ones are named.
  SeasonShape shape;
  std::string why;
  if (!LocateSeason(dir, &shape, &why)) {
    if (why.find("holds no season") == std::string::npos) {
      std::printf("%s\n%s: 1 problem found\n", why.c_str(), shown.c_str());
      std::fflush(stdout);
      return 1;
    }
    shape = ClassicShape(1996);
  }
  SeasonBytes season;
  const bool journal = CheckJournal(dir, shape, season);
  if (!journal) season = ReadSeasonBytes(dir, shape);
  const std::vector<SeasonProblem> problems = CheckSeason(season);
  for (const SeasonProblem& p : problems) std::printf("%s\n", ProblemText(p).c_str());
  if (problems.empty()) {
    std::printf("%s: the season files are sound\n", shown.c_str());
  } else {
    std::printf("%s: %zu problem%s found\n", shown.c_str(), problems.size(), problems.size() == 1 ? "" : "s");
  }
  std::fflush(stdout);
  return problems.empty() ? 0 : 1;
}

}  // namespace lm
