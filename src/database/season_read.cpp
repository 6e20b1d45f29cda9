// Reading a season whole: before or after every save.
#include "database/season_read.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>

#include "platform/record_file.h"
#include "records/season_files.h"
#include "platform/season_file_limits.h"

namespace lm {

namespace {

std::string TempRoot() {
  const char* t = std::getenv("TMPDIR");
  return t != nullptr && *t != '\0' ? t : "/tmp";
}

// Empties the directory before rmdir, which removes only empty ones. It goes one level deep, which
// is enough because CopySeason puts plain files there and no directories.
void RemoveCopy(const std::string& copy) {
  DIR* d = ::opendir(copy.c_str());
  if (d != nullptr) {
    while (const dirent* e = ::readdir(d)) {
      const std::string n = e->d_name;
      if (n != "." && n != "..") ::unlink(JoinPath(copy, n).c_str());
    }
    ::closedir(d);
  }
  ::rmdir(copy.c_str());
}

// The season files of dir copied into copy, each changed as the journal
// changes it. False when a file cannot be read or written.
bool CopySeason(const std::string& dir, const std::string& copy, const std::vector<JournalChange>& changes) {
  std::vector<std::string> names;
  DIR* d = ::opendir(dir.empty() ? "." : dir.c_str());
  if (d == nullptr) return false;
  while (const dirent* e = ::readdir(d))
    if (LargestSeasonFile(e->d_name) >= 0) names.emplace_back(e->d_name);
  ::closedir(d);
  // A journal may change a file that the directory does not hold yet. Its name is added once here,
  // so that the loop below creates it in the copy.
  for (const JournalChange& c : changes) {
    bool listed = false;
    for (const std::string& n : names) listed = listed || n == c.name;
    if (!listed) names.push_back(c.name);
  }
  for (const std::string& name : names) {
    std::vector<uint8_t> bytes;
    bool missing = false;
    std::string error;
    bool present = ReadRegularFile(JoinPath(dir, name), bytes, missing, error, LargestSeasonFile(name));
    if (!present && !missing) continue;  // unreadable, special or too long: not copied (the reader says so)
    // Changes to one file are applied in the journal's order, so where two overlap the later one
    // stands. A missing file starts from empty bytes and counts as present once a change has been
    // applied to it.
    for (const JournalChange& c : changes) {
      if (c.name != name) continue;
      ApplyChange(c, bytes);
      present = true;
    }
    if (!present) continue;
    std::string why;
    if (!ReplaceFileContents(JoinPath(copy, name), bytes, name, &why)) return false;
  }
  return true;
}

}  // namespace

// The shared lock is the first member, so it is taken before the body looks at the journal, and it
// is given back only after the destructor has removed the copy. Each early return leaves read_ at
// the directory itself.
SeasonReader::SeasonReader(const std::string& dir) : lock_(dir, CommitLock::Mode::kShared), read_(dir) {
  if (!LocateSeason(dir, &shape_, nullptr)) shape_ = ClassicShape(1996);
  std::vector<JournalChange> changes;
  if (ExamineJournal(dir, &changes, nullptr) != JournalState::kComplete) return;
  // mkdtemp replaces the six X's in place, so the string must be writable, and afterwards it holds
  // the real path.
  std::string copy = JoinPath(TempRoot(), "linemaker-read-XXXXXX");
  if (::mkdtemp(copy.data()) == nullptr) return;
  if (!CopySeason(dir, copy, changes)) {
    RemoveCopy(copy);
    return;
  }
  // Set only once the copy is whole. The destructor removes whatever copy_ names, and a copy that
  // failed was already removed above.
  copy_ = copy;
  read_ = copy;
  for (const JournalChange& c : changes) completed_.push_back(c.name);
}

SeasonReader::~SeasonReader() {
  if (!copy_.empty()) RemoveCopy(copy_);
}

// Runs the whole season check on a partial season and returns the first problem that belongs to
// one of the files asked for. Problems found in the schedule are passed over unless the caller
// named it too.
std::string SeasonReader::Damage(const std::vector<std::string>& files) const {
  // Only the files named, and the schedule their records are checked against.
  SeasonBytes season;
  season.shape = shape_;
  std::vector<std::string> names = files;
  names.emplace_back(shape_.ScheduleFile());
  for (const std::string& name : names) {
    std::vector<uint8_t> bytes;
    bool missing = false;
    std::string error;
    // A file that cannot be read is left out of the season instead of being entered empty.
    if (ReadRegularFile(JoinPath(read_, name), bytes, missing, error, LargestSeasonFile(name)))
      season.files[name] = std::move(bytes);
  }
  for (const SeasonProblem& p : CheckSeason(season)) {
    bool named = false;
    for (const std::string& f : files) named = named || f == p.file;
    if (!named || p.record == 0) continue;  // a file missing, unreadable or cut: the reader says so itself
    std::string text = ProblemText(p);
    // The text begins with the file's name, so inserting right after it turns "LINES96P.DAT:
    // record 5 ..." into "LINES96P.DAT is damaged: record 5 ...".
    text.insert(p.file.size(), " is damaged");
    return text + "; `linemaker check` lists the damage";
  }
  return "";
}

std::string SeasonReader::DamageOfLines(bool bets) const {
  if (bets) return Damage({shape_.BetsFile(), shape_.LinesFile()});
  return Damage({shape_.LinesFile()});
}

SeasonRead ReadSeasonForCheck(const std::string& dir, const SeasonShape& shape) {
  SeasonRead out;
  // Held until the function returns, so the journal and the files read after it belong to the same
  // state of the season.
  const CommitLock lock(dir, CommitLock::Mode::kShared);
  std::vector<JournalChange> changes;
  out.journal = ExamineJournal(dir, &changes, &out.journalError);
  out.season = ReadSeasonBytes(dir, shape);
  for (const JournalChange& c : changes) {
    out.journalNames.push_back(c.name);
    // A journal file that the season read does not list is still reported in journalNames, but its
    // changes are not laid over anything.
    auto found = out.season.files.find(c.name);
    if (found == out.season.files.end()) continue;
    // An entry without contents starts from empty bytes, so the journal's changes can still build
    // the file.
    std::vector<uint8_t> bytes = found->second ? *found->second : std::vector<uint8_t>{};
    ApplyChange(c, bytes);
    found->second = std::move(bytes);
    out.season.readErrors.erase(c.name);
  }
  return out;
}

SeasonProblem JournalProblem(const std::string& error) {
  // "LMK.JNL cannot be applied: ..." reads "LMK.JNL: cannot be applied: ...".
  std::string what = error;
  // The problem carries the file's name in a field of its own, so the name is cut from the front
  // of the message. The trailing space is part of the match, and a message that starts otherwise
  // is kept whole.
  const std::string own = std::string(kJournalFile) + " ";
  if (what.compare(0, own.size(), own) == 0) what = what.substr(own.size());
  return {kJournalFile, 0, 0, "", "", what};
}

}  // namespace lm
