/*
 * Loads a season directory into memory and finds results in the loaded games. ReadStoredSeason
 * checks the three required files first, reads their records into byte buffers, and then decodes
 * them by 1-based record number. The decoding helpers test no bounds, so they rely on those checks
 * and on the record counts read. Totals lines and settings follow through their own readers.
 * LastWeekWithResults and GradedCopy then work on the filled season, where a game can sit in the
 * slots of both teams and have results in just one of them.
 */
#include "picks/stored_season.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstring>

#include "common/little_endian.h"
#include "database/season_check.h"
#include "database/season_dates.h"

namespace lm {

namespace {

std::string Trimmed(std::string s) {
  // For a string of blanks only, find_last_not_of returns npos, and npos + 1 wraps to 0, so
  // everything is erased.
  s.erase(s.find_last_not_of(' ') + 1);
  return s;
}

// A season file must be there, a regular file, and long enough.
bool CheckFile(const std::string& dir, const char* name, std::string* error) {
  const std::string path = JoinPath(dir, name);
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0) {
    // errno is saved at once, since building the strings below could change it.
    const int err = errno;
    // Only a missing schedule means that no season exists here; any other failure is reported with
    // the system's reason. The name is made a std::string so that the text is compared and not the
    // pointers.
    if (err == ENOENT && std::string(name) == kScheduleFile) {
      *error = (dir.empty() ? std::string(".") : dir) + " holds no season (" + name +
               " is missing); make one with linemaker init or linemaker import";
    } else {
      *error = "cannot read " + path + ": " + std::strerror(err);
    }
    return false;
  }
  // The comma expression stores the message and then returns false; the returns below use the same
  // form.
  if (S_ISDIR(st.st_mode)) return *error = "cannot read " + path + ": it is a directory, not a file", false;
  if (!S_ISREG(st.st_mode)) return *error = "cannot read " + path + ": it is not a regular file", false;
  const std::string shortReason = ShortFileReason(name, st.st_size);
  // The reason is joined to dir as a path, so its text has to begin with the file's name.
  if (!shortReason.empty()) return *error = JoinPath(dir, shortReason) + ": the file is damaged", false;
  return true;
}

bool ReadAll(const std::string& dir, const char* name, int len, int count, std::vector<uint8_t>* bytes,
             std::string* error) {
  SeasonFile f;
  if (!f.Open(dir, name, false)) return *error = "cannot read " + JoinPath(dir, name) + ": " + f.error(), false;
  *bytes = f.ReadRecords(len, 1, count);
  // ReadRecords returns only the bytes, so a failed read shows up in the file's error text alone.
  if (!f.error().empty()) return *error = "cannot read " + JoinPath(dir, name) + ": " + f.error(), false;
  return true;
}

// One buffer is viewed with several record lengths: 2 bytes here, 6 in DateAt, kGameRecordLength
// in GameAt. A record number has meaning only with its own length; word 3 starts at byte 4, date 3
// at byte 12.
int16_t WordAt(const std::vector<uint8_t>& b, int recNo) {
  const size_t at = static_cast<size_t>(recNo - 1) * 2;
  return GetInt16(b.data() + at);
}

GameRecord GameAt(const std::vector<uint8_t>& b, int recNo) {
  return DecodeGame(b.data() + static_cast<size_t>(recNo - 1) * kGameRecordLength);
}

int32_t DateAt(const std::vector<uint8_t>& b, int recNo) {
  const size_t at = static_cast<size_t>(recNo - 1) * 6;
  return DateTextValue(std::string_view(reinterpret_cast<const char*>(b.data() + at), 6));
}

}  // namespace

// The division drops month and day from the date with its century: 960908 gives 1996.
int SeasonYear(int32_t yymmdd) { return WholeDate(yymmdd) / 10000; }

bool ReadStoredSeason(const std::string& dir, StoredSeason* stored, std::string* error) {
  std::string why;
  for (const char* name : {kScheduleFile, kLastSeasonFile, kTeamsFile})
    if (!CheckFile(dir, name, &why)) return *error = why, false;
  std::vector<uint8_t> sched, last, teams;
  // The lengths are checked above: every record read lies in the file.
  if (!ReadAll(dir, kScheduleFile, kGameRecordLength, 515, &sched, error) ||
      !ReadAll(dir, kLastSeasonFile, kGameRecordLength, 486, &last, error) ||
      !ReadAll(dir, kTeamsFile, 1, 468, &teams, error))
    return false;

  StoredSeason& s = *stored;
  // Reset only after the three reads succeed, so an earlier failure leaves the caller's data
  // untouched. A failure in the totals lines or settings below leaves it partly filled.
  s = StoredSeason{};
  BacktestSeason& b = s.season;
  s.teamNames.assign(kTeams + 1, std::string());
  for (int t = 1; t <= kTeams; ++t) {
    const auto ti = static_cast<size_t>(t);
    b.homeField[ti] = WordAt(sched, HomeFieldRecord(t));
    const size_t nameAt = static_cast<size_t>(TeamNameRecord(t) - 1) * 13;
    std::string name(teams.begin() + static_cast<std::ptrdiff_t>(nameAt),
                     teams.begin() + static_cast<std::ptrdiff_t>(nameAt + 13));
    // Zero bytes become blanks before trimming, because Trimmed removes blanks only and a
    // zero-padded name would keep its padding.
    for (char& c : name)
      if (c == '\0') c = ' ';
    s.teamNames[ti] = name;
    b.names[ti] = Trimmed(name);
    for (int slot = 0; slot < kSlots; ++slot) {
      b.thisSeason[ti][static_cast<size_t>(slot)] = GameAt(sched, GameRecordNumber(t, slot));
      b.lastSeason[ti][static_cast<size_t>(slot)] = GameAt(last, LastSeasonRecordNumber(t, slot));
    }
  }
  for (int w = 1; w <= kWeeks; ++w) s.weekDates[static_cast<size_t>(w)] = DateAt(sched, ScheduleWeekDateRecord(w));
  // The years from the first week with a date, as the backtest of a games file takes them.
  int32_t thisFirst = 0, lastFirst = 0;
  // Counting down makes the earliest dated week the last one assigned. If week 1 has no date and
  // week 2 has, week 2 decides; with no dates at all the value stays 0.
  for (int w = kRegularWeeks; w >= 1; --w) {
    if (s.weekDates[static_cast<size_t>(w)] != 0) thisFirst = s.weekDates[static_cast<size_t>(w)];
    if (const int32_t d = DateAt(last, LastSeasonWeekDateRecord(w)); d != 0) lastFirst = d;
  }
  b.thisYear = SeasonYear(thisFirst);
  b.lastYear = SeasonYear(lastFirst);

  if (!ReadTotalsLines(dir, &s.lines, error)) return false;
  for (int t = 1; t <= kTeams; ++t)
    for (int slot = 0; slot < kSlots; ++slot)
      b.totalLines[static_cast<size_t>(t)][static_cast<size_t>(slot)] = s.lines.OfSlot(t, slot);
  if (!ReadSettingsFile(dir, s.settings, &why))
    return *error = "cannot read " + JoinPath(dir, kConfigFile) + ": " + why, false;
  return true;
}

int LastWeekWithResults(const BacktestSeason& season) {
  // All teams' slots are searched, since either copy of a game may be the one with results.
  int last = 0;
  for (int t = 1; t <= kTeams; ++t)
    for (const GameRecord& g : season.thisSeason[static_cast<size_t>(t)])
      if (g.week <= kRegularWeeks && g.week > last && HasResults(g)) last = g.week;
  return last;
}

GameRecord GradedCopy(const BacktestSeason& season, const GameRecord& game) {
  // This test comes first because the team numbers index the season's arrays below.
  if (!IsGame(game) || game.week > kRegularWeeks) return game;
  for (const int team : {static_cast<int>(game.visitor), static_cast<int>(game.home)}) {
    const auto& slots = season.thisSeason[static_cast<size_t>(team)];
    const int slot = FindGameSlot(slots, game.week);
    if (slot < 0) continue;
    const GameRecord& copy = slots[static_cast<size_t>(slot)];
    // The week alone is not enough: the slot found may hold another pairing, whose results must
    // not be taken.
    if (copy.visitor == game.visitor && copy.home == game.home && HasResults(copy)) {
      GameRecord g = copy;
      // Only the results come from the stored copy; the caller's spread stays, so grading uses the
      // line that was passed in.
      g.homeSpread = game.homeSpread;
      return g;
    }
  }
  return game;
}

}  // namespace lm
