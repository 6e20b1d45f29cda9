/*
 * Checks a season directory and lists what is wrong with it, one entry a problem. RunCheck finds
 * the season's shape, completes or drops an unfinished save if --repair is given, then reads the
 * files with ReadSeasonForCheck and passes them to CheckSeason. Journal faults and file faults
 * gather in one list, which decides the closing line and the exit status. The repair has to come
 * before the read, so that the files are checked as it left them.
 */
#include "cli/check_command.h"

#include <sys/stat.h>

#include <iostream>

#include "common/fault_text.h"
#include "database/season_check.h"
#include "database/season_lock.h"
#include "database/season_read.h"
#include "platform/transaction.h"

namespace lm {

namespace {

// A null value name marks an option that takes no value; --repair is only asked for with Has.
constexpr OptionSpec kCheckOptions[] = {
    {"--data", "DIR", "the season directory (default: the current directory)"},
    {"--repair", nullptr,
     "complete an unfinished save (or drop one cut short) under the season lock, as the next start would"},
};

}  // namespace

const CommandSyntax kCheckSyntax{"check", "[--data DIR] [--repair]", "list the damage found in the season files",
                                 "Read every file of the season and list each problem with its file, record\n"
                                 "number, field and value; exit 0 when the season is sound, 1 when it is not.\n"
                                 "It only reads: an unfinished save is named and checked as completed, and only\n"
                                 "--repair completes it (or drops one cut short), as the next start would.",
                                 kCheckOptions};

namespace {

std::string NameList(const std::vector<std::string>& names) {
  std::string s;
  for (const std::string& n : names) s += (s.empty() ? "" : ", ") + ShownText(n);
  return s;
}

}  // namespace

int RunCheck(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  const ParsedArgs parsed = ParseArgs(kCheckSyntax, args);
  if (int status = 0; HelpOrUsageError(kCheckSyntax, parsed, out, err, &status)) return status;
  if (!parsed.operands.empty())
    return UsageError(kCheckSyntax, "unexpected argument '" + parsed.operands[0] + "'", err);
  // Without --data the season functions are given the empty name, while stat and the messages use
  // shown, which is then the current directory.
  const std::string dir = parsed.Has("--data") ? *parsed.Value("--data") : "";
  const bool repair = parsed.Has("--repair");
  const std::string shown = dir.empty() ? "." : dir;
  struct stat st {};
  // A directory that is not there counts as a wrong argument, status 2, and not as a problem found
  // in a season.
  if (::stat(shown.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) {
    err << "linemaker check: no such season directory: " << shown << '\n';
    return 2;
  }
  // The season of the directory; without a schedule, the shipped season's
  // files are looked for, so that the missing ones are named.
  SeasonShape shape;
  std::string why;
  if (!LocateSeason(dir, &shape, &why)) {
    // The two kinds of failure are told apart by the message's wording. With "holds no season" in
    // it the check goes on; with another text that message is the one problem reported. A change
    // to that wording in LocateSeason has to be made here too.
    if (why.find("holds no season") == std::string::npos) {
      out << why << '\n' << shown << ": 1 problem found\n";
      out.flush();
      return 1;
    }
    shape = ClassicShape(1996);
  }
  std::vector<SeasonProblem> problems;
  if (repair) {
    // Only with --repair does the check change anything: under the season
    // lock, a journal completed or a torn one dropped, as a start would.
    SeasonLock lock;
    // Without the lock the journal is left alone and the command ends with status 1, before any
    // file has been checked.
    if (!lock.Acquire(dir)) {
      err << "linemaker check: " << lock.error() << '\n';
      return 1;
    }
    std::string error;
    std::vector<std::string> names;
    // A save completed or dropped is only told, so a season repaired here can still end with
    // status 0. A result that blocks becomes the first problem of the list, and the check of the
    // files goes on.
    const ReplayResult r = ReplayJournal(dir, nullptr, &error, &names);
    if (r == ReplayResult::kReplayed)
      out << kJournalFile << ": the unfinished save of " << NameList(names) << " was completed\n";
    if (r == ReplayResult::kDropped) out << kJournalFile << ": a save cut short before it changed any file was dropped\n";
    if (ReplayBlocks(r)) problems.push_back(JournalProblem(error));
  }
  // The season as it is read, with a complete journal laid over it.
  const SeasonRead read = ReadSeasonForCheck(dir, shape);
  // The journal is reported here only without --repair; with it, the lines above have already told
  // what became of the journal. An unfinished or torn save is a notice and leaves the exit status
  // as it is, while a journal error counts as a problem.
  if (!repair && !read.journalNames.empty())
    out << kJournalFile << ": an unfinished save of " << NameList(read.journalNames)
        << ", checked as completed; the next start (or check --repair) completes it\n";
  if (!repair && read.journal == JournalState::kTorn)
    out << kJournalFile
        << ": a save cut short before it changed any file; the next start (or check --repair) drops it\n";
  if (!repair && !read.journalError.empty()) problems.push_back(JournalProblem(read.journalError));
  // The list CheckSeason returns lives until the loop ends, so its entries can be moved out. They
  // follow a journal problem, if there is one.
  for (SeasonProblem& p : CheckSeason(read.season)) problems.push_back(std::move(p));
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
