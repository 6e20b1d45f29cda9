/*
 * Loads a season directory into a StoredSeason and looks up results in the loaded games.
 * ReadStoredSeason finds the shape, checks that the three required files are there and long
 * enough, reads their records into memory and decodes them team by team; totals lines and settings
 * follow through their own readers. The offsets computed in WordAt, GameAt and DateAt have no
 * bounds test and rest on those earlier checks. LastWeekWithResults and GradedCopy use only the
 * team blocks in memory.
 */
#include "picks/stored_season.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstring>

#include "common/little_endian.h"
#include "common/text.h"
#include "database/season_check.h"
#include "database/season_dates.h"

namespace lm {

namespace {

// A season file must be there, a regular file, and long enough.
bool CheckFile(const std::string& dir, const SeasonShape& shape, const std::string& name, std::string* error) {
  const std::string path = JoinPath(dir, name);
  struct stat st {};
  // The comma operator stores the text and then yields false, so each failed check sets *error and
  // returns in one statement. error must not be null here.
  if (::stat(path.c_str(), &st) != 0) return *error = "cannot read " + path + ": " + std::strerror(errno), false;
  if (S_ISDIR(st.st_mode)) return *error = "cannot read " + path + ": it is a directory, not a file", false;
  if (!S_ISREG(st.st_mode)) return *error = "cannot read " + path + ": it is not a regular file", false;
  const std::string shortReason = ShortFileReason(shape, name, st.st_size);
  if (!shortReason.empty()) return *error = JoinPath(dir, shortReason) + ": the file is damaged", false;
  return true;
}

bool ReadAll(const std::string& dir, const std::string& name, int len, int count, std::vector<uint8_t>* bytes,
             std::string* error) {
  SeasonFile f;
  if (!f.Open(dir, name, false)) return *error = "cannot read " + JoinPath(dir, name) + ": " + f.error(), false;
  *bytes = f.ReadRecords(len, 1, count);
  if (!f.error().empty()) return *error = "cannot read " + JoinPath(dir, name) + ": " + f.error(), false;
  return true;
}

// Record numbers start at 1 and count in units of the record's own length over the same bytes:
// record 3 starts at byte 4 here, but at byte 12 in DateAt.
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

bool LocateStoredSeason(const std::string& dir, SeasonShape* shape, std::string* error) {
  if (LocateSeason(dir, shape, error)) return true;
  // The hint depends on the wording of LocateSeason's message: if that phrase changes, the error
  // still comes through but without the advice.
  if (error->find("holds no season") != std::string::npos)
    *error += "; make one with linemaker init or linemaker import";
  return false;
}

bool ReadStoredSeason(const std::string& dir, StoredSeason* stored, std::string* error) {
  std::string why;
  SeasonShape shape;
  if (!LocateStoredSeason(dir, &shape, error)) return false;
  for (const std::string& name : {shape.ScheduleFile(), shape.LastSeasonFile(), shape.TeamsFile()})
    if (!CheckFile(dir, shape, name, &why)) return *error = why, false;
  std::vector<uint8_t> sched, last, teams;
  // The lengths are checked above: every record read lies in the file.
  if (!ReadAll(dir, shape.ScheduleFile(), kGameRecordLength, shape.ScheduleRecords(), &sched, error) ||
      !ReadAll(dir, shape.LastSeasonFile(), kGameRecordLength, shape.LastSeasonRecords(), &last, error) ||
      !ReadAll(dir, shape.TeamsFile(), 1, shape.TeamsFileBytes(), &teams, error))
    return false;

  StoredSeason& s = *stored;
  // Clears what an earlier read left in *stored. A failure before this point leaves the caller's
  // data as it was; one after it leaves the new season partly filled.
  s = StoredSeason{};
  BacktestSeason& b = s.season;
  b.shape = shape;
  s.teamNames.fill(std::string());  // blank past the season's teams
  s.teamCodes = DecodeTeamCodes(shape, teams);
  for (int t = 1; t <= shape.teams; ++t) {
    b.homeField[t] = WordAt(sched, shape.HomeFieldRecord(t));
    // Names are 13 bytes each, so name record 2 takes bytes 13 to 25.
    const size_t nameAt = static_cast<size_t>(shape.TeamNameRecord(t) - 1) * 13;
    std::string name(teams.begin() + static_cast<std::ptrdiff_t>(nameAt),
                     teams.begin() + static_cast<std::ptrdiff_t>(nameAt + 13));
    // Zero bytes become blanks, so the stored name keeps its 13 characters and a short name can be
    // trimmed for b.names.
    for (char& c : name)
      if (c == '\0') c = ' ';
    s.teamNames[t] = name;
    b.names[t] = Trimmed(name);
    // Records that are no game of the season stay empty slots, as ReadTeamSlots leaves them.
    for (int slot = 0; slot < shape.slots; ++slot)
      if (const GameRecord g = GameAt(sched, shape.GameRecordNumber(t, slot)); IsGame(shape, g))
        b.thisSeason[t][static_cast<size_t>(slot)] = g;
    for (int slot = 0; slot < shape.lastSlots; ++slot)
      if (const GameRecord g = GameAt(last, shape.LastSeasonRecordNumber(t, slot)); IsGame(shape, g))
        b.lastSeason[t][static_cast<size_t>(slot)] = g;
  }
  for (int w = 1; w <= shape.Weeks(); ++w)
    s.weekDates[static_cast<size_t>(w)] = DateAt(sched, shape.ScheduleWeekDateRecord(w));
  b.thisYear = shape.year;
  b.lastYear = shape.LastYear();

  if (!ReadTotalsLines(dir, shape, &s.lines, error)) return false;
  // A second pass over the teams, because the lines are not loaded until ReadTotalsLines has
  // succeeded.
  for (int t = 1; t <= shape.teams; ++t)
    for (int slot = 0; slot < shape.slots; ++slot)
      b.totalLines[t][static_cast<size_t>(slot)] = s.lines.OfSlot(shape, t, slot);
  if (!ReadSettingsFile(dir, s.settings, &why))
    return *error = "cannot read " + JoinPath(dir, kConfigFile) + ": " + why, false;
  return true;
}

int LastWeekWithResults(const BacktestSeason& season) {
  int last = 0;
  // Both teams' blocks are searched, so one graded copy is enough. Gaps do not stop the search:
  // results in weeks 1, 2 and 4 give 4.
  for (int t = 1; t <= season.shape.teams; ++t)
    for (const GameRecord& g : season.thisSeason[t])
      if (g.week <= season.shape.regularWeeks && g.week > last && HasResults(g)) last = g.week;
  return last;
}

GameRecord GradedCopy(const BacktestSeason& season, const GameRecord& game) {
  // A record that is no game is returned before its team numbers are used as indexes below.
  if (!IsGame(season.shape, game) || game.week > season.shape.regularWeeks) return game;
  for (const int team : {static_cast<int>(game.visitor), static_cast<int>(game.home)}) {
    const auto& slots = season.thisSeason[team];
    const int slot = FindGameSlot(slots, game.week);
    if (slot < 0) continue;
    const GameRecord& copy = slots[static_cast<size_t>(slot)];
    // The slot was found by week alone, so the teams are compared too: the block may hold a
    // different pairing for that week.
    if (copy.visitor == game.visitor && copy.home == game.home && HasResults(copy)) {
      GameRecord g = copy;
      // Only the results come from the stored copy; the spread stays the one the caller passed in.
      g.homeSpread = game.homeSpread;
      return g;
    }
  }
  return game;
}

}  // namespace lm
