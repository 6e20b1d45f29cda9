#include "cli/check_command.h"

#include <sys/stat.h>

#include <cstdio>

#include "common/fault_text.h"
#include "database/season_check.h"
#include "database/season_read.h"
#include "database/season_lock.h"
#include "platform/transaction.h"

namespace lm {

namespace {

std::string NameList(const std::vector<std::string>& names) {
  std::string s;
  for (const std::string& n : names) s += (s.empty() ? "" : ", ") + ShownText(n);
  return s;
}

}  // namespace

int CheckCommand(const std::vector<std::string>& args) {
  constexpr const char* kUsage = "usage: linemaker check [--data DIR] [--repair]\n";
  std::string dir;
  bool haveDir = false;
  bool repair = false;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    if (a == "--data" && !haveDir) {
      if (i + 1 >= args.size() || args[i + 1].empty()) {
        std::fprintf(stderr, "linemaker check: option '--data' needs a directory\n%s", kUsage);
        return 2;
      }
      dir = args[++i];
      haveDir = true;
    } else if (a == "--repair") {
      repair = true;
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
  std::vector<SeasonProblem> problems;
  if (repair) {
    // Only with --repair does the check change anything: under the season
    // lock, a journal completed or a torn one dropped, as a start would.
    SeasonLock lock;
    if (!lock.Acquire(dir)) {
      std::fprintf(stderr, "linemaker check: %s\n", lock.error().c_str());
      return 1;
    }
    std::string error;
    std::vector<std::string> names;
    const ReplayResult r = ReplayJournal(dir, nullptr, &error, &names);
    if (r == ReplayResult::kReplayed)
      std::printf("%s: the unfinished save of %s was completed\n", kJournalFile, NameList(names).c_str());
    if (r == ReplayResult::kDropped)
      std::printf("%s: a save cut short before it changed any file was dropped\n", kJournalFile);
    if (ReplayBlocks(r)) problems.push_back(JournalProblem(error));
  }
  // The season as it is read, with a complete journal laid over it.
  const SeasonRead read = ReadSeasonForCheck(dir);
  if (!repair && !read.journalNames.empty())
    std::printf("%s: an unfinished save of %s, checked as completed; the next start (or check --repair) completes it\n",
                kJournalFile, NameList(read.journalNames).c_str());
  if (!repair && read.journal == JournalState::kTorn)
    std::printf("%s: a save cut short before it changed any file; the next start (or check --repair) drops it\n",
                kJournalFile);
  if (!repair && !read.journalError.empty()) problems.push_back(JournalProblem(read.journalError));
  for (SeasonProblem& p : CheckSeason(read.season)) problems.push_back(std::move(p));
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
