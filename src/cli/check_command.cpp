#include "cli/check_command.h"

#include <sys/stat.h>

#include <iostream>

#include "database/season_check.h"
#include "database/season_lock.h"
#include "platform/transaction.h"

namespace lm {

namespace {

constexpr OptionSpec kCheckOptions[] = {
    {"--data", "DIR", "the season directory (default: the current directory)"},
};

}  // namespace

const CommandSyntax kCheckSyntax{"check", "[--data DIR]", "list the damage found in the season files",
                                 "Read every file of the season and list each problem with its file, record\n"
                                 "number, field and value; exit 0 when the season is sound, 1 when it is not.\n"
                                 "It writes nothing, except that it completes an unfinished save it finds when\n"
                                 "the season is not in use, as the program would when it next starts.",
                                 kCheckOptions};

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
bool CheckJournal(const std::string& dir, const SeasonShape& shape, SeasonBytes& season, std::ostream& out) {
  bool complete = false;
  std::vector<std::string> names;
  if (!InspectJournal(dir, &complete, &names)) return false;
  SeasonLock lock;
  std::string error;
  if (lock.Acquire(dir)) {
    const ReplayResult r = ReplayJournal(dir, nullptr, &error);
    if (r == ReplayResult::kReplayed) {
      out << kJournalFile << ": an unfinished save of " << NameList(names) << " was completed\n";
    } else if (r == ReplayResult::kDropped) {
      out << kJournalFile << ": a save cut short before it changed any file was dropped\n";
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
    out << kJournalFile << ": an unfinished save of " << NameList(names)
        << ", checked as completed; the program completes it when it next starts (" << error << ")\n";
    for (const JournalChange& c : changes) {
      auto found = season.files.find(c.name);
      if (found == season.files.end()) continue;
      std::vector<uint8_t> bytes = found->second ? *found->second : std::vector<uint8_t>{};
      ApplyChange(c, bytes);
      found->second = std::move(bytes);
      season.readErrors.erase(c.name);
    }
  } else {
    out << kJournalFile << ": a save cut short before it changed any file; dropped when the program next starts ("
        << error << ")\n";
  }
  return true;
}

}  // namespace

int RunCheck(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  const ParsedArgs parsed = ParseArgs(kCheckSyntax, args);
  if (int status = 0; HelpOrUsageError(kCheckSyntax, parsed, out, err, &status)) return status;
  if (!parsed.operands.empty())
    return UsageError(kCheckSyntax, "unexpected argument '" + parsed.operands[0] + "'", err);
  const std::string dir = parsed.Has("--data") ? *parsed.Value("--data") : "";
  const std::string shown = dir.empty() ? "." : dir;
  struct stat st {};
  if (::stat(shown.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) {
    err << "linemaker check: no such season directory: " << shown << '\n';
    return 2;
  }
  // The season of the directory; without a schedule, the shipped season's
  // files are looked for, so that the missing ones are named.
  SeasonShape shape;
  std::string why;
  if (!LocateSeason(dir, &shape, &why)) {
    if (why.find("holds no season") == std::string::npos) {
      out << why << '\n' << shown << ": 1 problem found\n";
      out.flush();
      return 1;
    }
    shape = ClassicShape(1996);
  }
  SeasonBytes season;
  const bool journal = CheckJournal(dir, shape, season, out);
  if (!journal) season = ReadSeasonBytes(dir, shape);
  const std::vector<SeasonProblem> problems = CheckSeason(season);
  // One problem a line, a long one continued on indented lines within 80 columns.
  for (const SeasonProblem& p : problems) out << WrappedText(ProblemText(p), 4, 0, false) << '\n';
  if (problems.empty()) {
    out << shown << ": the season files are sound\n";
  } else {
    out << shown << ": " << problems.size() << " problem" << (problems.size() == 1 ? "" : "s") << " found\n";
  }
  out.flush();
  return problems.empty() ? 0 : 1;
}

int CheckCommand(const std::vector<std::string>& args) { return RunCheck(args, std::cout, std::cerr); }

}  // namespace lm
