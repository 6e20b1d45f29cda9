// Finding damage in a season directory.
#include "database/season_check.h"

#include "common/little_endian.h"
#include "database/season_lock.h"
#include "platform/season_file_limits.h"
#include "platform/transaction.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdio>
#include <cstring>

#include "database/shipped_season.h"
#include "database/totals_lines.h"
#include "records/season_files.h"

namespace lm {

namespace {

struct Layout {
  const char* name;
  int64_t bytes;
  const char* layout;
};
constexpr Layout kLayouts[] = {
    {kScheduleFile, kScheduleBytes, "515 records of 24 bytes"},
    {kLastSeasonFile, kLastSeasonBytes, "486 records of 24 bytes"},
    {kTeamsFile, kTeamsBytes, "30 divisions and 30 names"},
};

std::string Join(const std::string& dir, const std::string& name) { return dir.empty() ? name : dir + "/" + name; }

}  // namespace

bool ReadRegularFile(const std::string& path, std::vector<uint8_t>& out, bool& missing, std::string& error,
                     int64_t largest) {
  missing = false;
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
  if (fd < 0) {
    missing = errno == ENOENT;
    error = std::strerror(errno);
    return false;
  }
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    error = S_ISDIR(st.st_mode) ? "it is a directory, not a file" : "it is not a regular file";
    ::close(fd);
    return false;
  }
  if (st.st_size > largest) {
    error = "it is " + std::to_string(st.st_size) + " bytes long, more than its layout holds (" +
            std::to_string(largest) + ")";
    ::close(fd);
    return false;
  }
  // O_NONBLOCK is the only status flag it was opened with: cleared in one call.
  ::fcntl(fd, F_SETFL, 0);
  // Never more than the bound, whatever the size told (the file may grow).
  out.assign(static_cast<size_t>(st.st_size), 0);
  size_t done = 0;
  while (done < out.size()) {
    const ssize_t n = ::read(fd, out.data() + done, out.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      error = std::strerror(errno);
      ::close(fd);
      return false;
    }
    if (n == 0) break;
    done += static_cast<size_t>(n);
  }
  out.resize(done);
  ::close(fd);
  return true;
}

namespace {

int16_t Word(const std::vector<uint8_t>& b, size_t at) { return GetInt16(b.data() + at); }

// Collects the problems of one file.
class FileCheck {
 public:
  FileCheck(std::string name, const std::vector<uint8_t>& bytes, std::vector<SeasonProblem>& out)
      : name_(std::move(name)), bytes_(bytes), out_(out) {}

  // Whether record recNo of length len lies wholly inside the file.
  bool Has(int len, int recNo) const {
    return recNo >= 1 && static_cast<size_t>(recNo) * static_cast<size_t>(len) <= bytes_.size();
  }
  int16_t Field(int len, int recNo, int offset) const {
    return Word(bytes_, static_cast<size_t>(recNo - 1) * static_cast<size_t>(len) + static_cast<size_t>(offset));
  }
  void Whole(const std::string& what) { out_.push_back({name_, 0, 0, "", "", what}); }
  void Bad(int len, int recNo, const std::string& field, int value, const std::string& what) {
    out_.push_back({name_, recNo, len, field, std::to_string(value), what});
  }
  // value must lie in lo..hi.
  bool Range(int len, int recNo, const std::string& field, int value, int lo, int hi, const std::string& what) {
    if (value >= lo && value <= hi) return true;
    Bad(len, recNo, field, value, what);
    return false;
  }

 private:
  std::string name_;
  const std::vector<uint8_t>& bytes_;
  std::vector<SeasonProblem>& out_;
};

constexpr const char* kTeamRange = "expected a team 1..30";

GameRecord GameAt(const std::vector<uint8_t>& bytes, int recNo) {
  return DecodeGame(bytes.data() + static_cast<size_t>(recNo - 1) * kGameRecordLength);
}

// The fields of a game record, by offset, for messages.
constexpr const char* kResultFields[] = {"visitorPoints", "visitorRushYards", "visitorPassYards", "visitorTurnovers",
                                         "homePoints",    "homeRushYards",    "homePassYards",    "homeTurnovers"};

// Results are whole numbers -99..999 once entered (0 before).
void CheckResults(FileCheck& f, int recNo, const GameRecord& g) {
  const int16_t values[] = {g.visitorPoints, g.visitorRushYards, g.visitorPassYards, g.visitorTurnovers,
                            g.homePoints,    g.homeRushYards,    g.homePassYards,    g.homeTurnovers};
  for (size_t i = 0; i < std::size(values); ++i)
    f.Range(kGameRecordLength, recNo, kResultFields[i], values[i], -99, 999, "expected a result -99..999");
}

// The 16 regular-season slots of every team, then the agreement of each
// game's two copies. recordOf gives a slot's record number.
void CheckTeamBlocks(FileCheck& f, const std::vector<uint8_t>& bytes, int (*recordOf)(int, int)) {
  std::array<std::array<GameRecord, kSlots>, kTeams + 1> slots{};
  std::array<std::array<bool, kSlots>, kTeams + 1> sound{};
  for (int t = 1; t <= kTeams; ++t) {
    for (int s = 0; s < kSlots; ++s) {
      const int rec = recordOf(t, s);
      if (!f.Has(kGameRecordLength, rec)) continue;
      const GameRecord g = GameAt(bytes, rec);
      slots[static_cast<size_t>(t)][static_cast<size_t>(s)] = g;
      bool ok =
          f.Range(kGameRecordLength, rec, "week", g.week, 1, kRegularWeeks, "expected a regular-season week 1..17");
      ok = f.Range(kGameRecordLength, rec, "visitor", g.visitor, 1, kTeams, kTeamRange) && ok;
      ok = f.Range(kGameRecordLength, rec, "home", g.home, 1, kTeams, kTeamRange) && ok;
      if (ok && g.visitor != t && g.home != t) {
        f.Bad(kGameRecordLength, rec, "visitor", g.visitor,
              "team " + std::to_string(t) + "'s slot holds a game of teams " + std::to_string(g.visitor) + " and " +
                  std::to_string(g.home));
        ok = false;
      } else if (ok && g.visitor == g.home) {
        f.Bad(kGameRecordLength, rec, "home", g.home, "expected a home team other than the visitor");
        ok = false;
      }
      CheckResults(f, rec, g);
      sound[static_cast<size_t>(t)][static_cast<size_t>(s)] = ok;
    }
  }
  // Each game is reported once, from the lower team's block.
  for (int t = 1; t <= kTeams; ++t) {
    for (int s = 0; s < kSlots; ++s) {
      if (!sound[static_cast<size_t>(t)][static_cast<size_t>(s)]) continue;
      const GameRecord& g = slots[static_cast<size_t>(t)][static_cast<size_t>(s)];
      const int other = OpponentOf(g, t);
      if (other < t) continue;
      const int rec = recordOf(t, s);
      int os = -1;
      for (int k = 0; k < kSlots; ++k)
        if (sound[static_cast<size_t>(other)][static_cast<size_t>(k)] &&
            slots[static_cast<size_t>(other)][static_cast<size_t>(k)].week == g.week) {
          os = k;
          break;
        }
      if (os < 0) {
        f.Bad(kGameRecordLength, rec, "week", g.week,
              "team " + std::to_string(other) + " has no copy of this game in its block");
        continue;
      }
      const GameRecord& c = slots[static_cast<size_t>(other)][static_cast<size_t>(os)];
      const std::string copy =
          "team " + std::to_string(other) + "'s copy (record " + std::to_string(recordOf(other, os)) + ") holds ";
      if (c.visitor != g.visitor) f.Bad(kGameRecordLength, rec, "visitor", g.visitor, copy + std::to_string(c.visitor));
      if (c.home != g.home) f.Bad(kGameRecordLength, rec, "home", g.home, copy + std::to_string(c.home));
      if (c.homeSpread != g.homeSpread)
        f.Bad(kGameRecordLength, rec, "homeSpread", g.homeSpread, copy + std::to_string(c.homeSpread));
    }
  }
}

void CheckSchedule(FileCheck& f, const std::vector<uint8_t>& bytes) {
  for (int t = 1; t <= kTeams; ++t)
    if (f.Has(2, HomeFieldRecord(t)))
      f.Range(2, HomeFieldRecord(t), "HomeFieldValue", f.Field(2, HomeFieldRecord(t), 0), 0, 9,
              "expected home-field points 0..9");
  CheckTeamBlocks(f, bytes, GameRecordNumber);
  for (int w = kRegularWeeks + 1; w <= kWeeks; ++w) {
    for (int n = 1; n <= PlayoffGames(w); ++n) {
      const int rec = PlayoffGameRecord(w, n);
      if (!f.Has(kGameRecordLength, rec)) continue;
      const GameRecord g = GameAt(bytes, rec);
      if (g.visitor == 0) continue;  // the slot's teams are not entered yet
      f.Range(kGameRecordLength, rec, "week", g.week, w, w,
              "expected week " + std::to_string(w) + " in this playoff slot");
      f.Range(kGameRecordLength, rec, "visitor", g.visitor, 1, kTeams, kTeamRange);
      f.Range(kGameRecordLength, rec, "home", g.home, 1, kTeams, kTeamRange);
      CheckResults(f, rec, g);
    }
  }
}

void CheckTeams(FileCheck& f) {
  for (int t = 1; t <= kTeams; ++t)
    if (f.Has(2, DivisionRecord(t)))
      f.Range(2, DivisionRecord(t), "division", f.Field(2, DivisionRecord(t), 0), 1, 6, "expected a division 1..6");
}

// The most a bet's amount may be (the amount's field takes no more).
constexpr int kMostBetAmount = 32750;

// A bet's or pick's line in tenths: a spread within the spread field's
// -99.9..99.9 points (or no line, 1000), a totals line 0..99.9.
void CheckLine(FileCheck& f, int len, int recNo, const char* field, int v, bool totals) {
  if (totals)
    f.Range(len, recNo, field, v, 0, 999, "expected a totals line 0..999 (tenths of a point)");
  else if (v != kNoLineSpread && v != -kNoLineSpread)
    f.Range(len, recNo, field, v, -999, 999, "expected a spread -999..999 (tenths of a point) or 1000 (no line)");
}

void CheckBets(FileCheck& f, size_t size) {
  const int n = static_cast<int>(size / kBetRecordLength);
  if (size % kBetRecordLength != 0)
    f.Whole("ends in a partial record " + std::to_string(n + 1) + " of " + std::to_string(size % kBetRecordLength) +
            " bytes (records are 22 bytes)");
  for (int r = 1; r <= n; ++r) {
    f.Range(kBetRecordLength, r, "week", f.Field(kBetRecordLength, r, 0), 1, kWeeks, "expected a week 1..21");
    const int type = f.Field(kBetRecordLength, r, 2);
    if (type != -1 && type != 0 && type != 1 && type != 2)
      f.Bad(kBetRecordLength, r, "betType", type, "expected -1 (team), 1 (under), 2 (over) or 0 (deleted)");
    const int result = f.Field(kBetRecordLength, r, 4);
    if (result != 0 && result != -1 && result != 1 && result != 2)
      f.Bad(kBetRecordLength, r, "result", result, "expected 0, -1 (won), 1 (lost) or 2 (push)");
    f.Range(kBetRecordLength, r, "team1", f.Field(kBetRecordLength, r, 6), 1, kTeams, kTeamRange);
    f.Range(kBetRecordLength, r, "team2", f.Field(kBetRecordLength, r, 10), 1, kTeams, kTeamRange);
    CheckLine(f, kBetRecordLength, r, "line", f.Field(kBetRecordLength, r, 16), type == 1 || type == 2);
    f.Range(kBetRecordLength, r, "amount", f.Field(kBetRecordLength, r, 18), 0, kMostBetAmount,
            "expected an amount 0.." + std::to_string(kMostBetAmount));
    f.Range(kBetRecordLength, r, "vig", f.Field(kBetRecordLength, r, 20), 0, 1000,
            "expected a vig 0..1000 (tenths of a percent)");
  }
}

void CheckPicks(FileCheck& f, size_t size) {
  const int n = static_cast<int>(size / kPickRecordLength);
  if (size % kPickRecordLength != 0)
    f.Whole("ends in a partial record " + std::to_string(n + 1) + " of " + std::to_string(size % kPickRecordLength) +
            " bytes (records are 20 bytes)");
  for (int r = 1; r <= n; ++r) {
    f.Range(kPickRecordLength, r, "week", f.Field(kPickRecordLength, r, 0), 1, kWeeks, "expected a week 1..21");
    const int side = f.Field(kPickRecordLength, r, 2);
    if (side != -1 && side != 0 && side != 1)
      f.Bad(kPickRecordLength, r, "pickSide", side, "expected -1 (home), 0 (visitor) or 1 (withdrawn)");
    f.Range(kPickRecordLength, r, "pickedTeam", f.Field(kPickRecordLength, r, 4), 1, kTeams, kTeamRange);
    f.Range(kPickRecordLength, r, "otherTeam", f.Field(kPickRecordLength, r, 6), 1, kTeams, kTeamRange);
    CheckLine(f, kPickRecordLength, r, "line", f.Field(kPickRecordLength, r, 8), false);
  }
}

// LINES96P.DAT: a line 0..99.9 points (tenths) or no line in each record,
// and the same line in both copies of a game.
void CheckTotalsLines(FileCheck& f, const std::vector<uint8_t>& bytes, const std::vector<uint8_t>* schedule) {
  if (bytes.size() % kTotalsLineLength != 0)
    f.Whole("ends in a partial record " + std::to_string(bytes.size() / kTotalsLineLength + 1) +
            " of 1 byte (records are 2 bytes)");
  const int n = std::min(static_cast<int>(bytes.size() / kTotalsLineLength), kTotalsLineRecords);
  for (int r = 1; r <= n; ++r) {
    const int v = f.Field(kTotalsLineLength, r, 0);
    if (v != kNoTotalsLine && v != -kNoTotalsLine && (v < 0 || v > 999))
      f.Bad(kTotalsLineLength, r, "totalsLine", v, "expected a line 0..999 (tenths of a point) or 1000 (no line)");
  }
  if (!schedule) return;
  const TotalsLines lines = DecodeTotalsLines(bytes);
  for (int t = 1; t <= kTeams; ++t) {
    for (int s = 0; s < kSlots; ++s) {
      const int rec = GameRecordNumber(t, s);
      if (static_cast<size_t>(rec) * kGameRecordLength > schedule->size()) continue;
      const GameRecord g = GameAt(*schedule, rec);
      const int other = IsGame(g) && g.week <= kRegularWeeks ? OpponentOf(g, t) : 0;
      if (other <= t) continue;  // each game once, from the lower team's block
      for (int k = 0; k < kSlots; ++k) {
        const int orec = GameRecordNumber(other, k);
        if (static_cast<size_t>(orec) * kGameRecordLength > schedule->size()) break;
        const GameRecord c = GameAt(*schedule, orec);
        if (!IsGame(c) || c.week != g.week) continue;
        if (lines.At(rec) != lines.At(orec) && f.Has(kTotalsLineLength, rec))
          f.Bad(kTotalsLineLength, rec, "totalsLine", lines.stored[static_cast<size_t>(rec)],
                "team " + std::to_string(other) + "'s copy (record " + std::to_string(orec) + ") holds " +
                    std::to_string(lines.stored[static_cast<size_t>(orec)]));
        break;
      }
    }
  }
}

// CONFIG.DAT: five 2-byte settings, or nothing yet.
constexpr const char* kSettingsFile = "CONFIG.DAT";

void CheckSettings(FileCheck& f, size_t size) {
  if (size != 0 && size < 10) f.Whole("holds " + std::to_string(size) + " bytes; the five settings take 10");
  if (f.Has(2, 1)) {
    const int scheme = f.Field(2, 1, 0);
    f.Range(2, 1, "ColourScheme", scheme, 1, 7, "expected a colour scheme 1..7");
  }
  if (f.Has(2, 2)) {
    const int vig = f.Field(2, 2, 0);
    if (vig != 100 && vig != 90 && vig != 80 && vig != 70 && vig != 60 && vig != 50 && vig != 0)
      f.Bad(2, 2, "VigRate", vig, "expected 100, 90, 80, 70, 60, 50 or 0 (tenths of a percent)");
  }
  if (f.Has(2, 3)) f.Range(2, 3, "AutoVig", f.Field(2, 3, 0), -1, 0, "expected -1 (automatic) or 0 (manual)");
  if (f.Has(2, 4)) f.Range(2, 4, "PreviousGamesUsed", f.Field(2, 4, 0), 4, 11, "expected 4..11 games");
  if (f.Has(2, 5)) f.Range(2, 5, "DeleteImportFile", f.Field(2, 5, 0), -1, 0, "expected -1 (on) or 0 (off)");
}

// Every file of a season: the five start-up needs, in the order it looks for
// them, then the four the program makes when they are missing (the totals
// lines are read as none when the file is not there).
constexpr const char* kSeasonFiles[] = {kScheduleFile, kLastSeasonFile, kHelpIndexFile, kOpeningScreenFile, kTeamsFile,
                                        kBetsFile,     kPicksFile,      kSettingsFile,  kTotalsLinesFile};

}  // namespace

std::string ShortFileReason(const std::string& name, int64_t size) {
  for (const Layout& l : kLayouts)
    if (name == l.name && size < l.bytes)
      return name + " is " + std::to_string(size) + " bytes long; its layout (" + l.layout + ") needs " +
             std::to_string(l.bytes);
  if (const int64_t largest = LargestSeasonFile(name); largest >= 0 && size > largest)
    return name + " is " + std::to_string(size) + " bytes long, more than its layout holds (" +
           std::to_string(largest) + ")";
  return "";
}

std::optional<DamagedFile> FindDamagedSeasonFile(const std::string& dir) {
  for (const Layout& l : kLayouts) {
    // Read whole, opened once: a file that cannot be read (an I/O error)
    // would read as blanks and zeros.
    std::vector<uint8_t> bytes;
    bool missing = false;
    std::string error;
    if (!ReadRegularFile(Join(dir, l.name), bytes, missing, error, LargestSeasonFile(l.name))) {
      if (missing) continue;  // start-up says so itself
      if (error.rfind("it is a directory", 0) == 0 || error.rfind("it is not a regular file", 0) == 0)
        return DamagedFile{l.name, std::string(l.name) + " is not a regular file"};
      if (error.rfind("it is ", 0) == 0) return DamagedFile{l.name, std::string(l.name) + error.substr(2)};  // too long
      return DamagedFile{l.name, std::string("cannot read ") + l.name + ": " + error};
    }
    const std::string why = ShortFileReason(l.name, static_cast<int64_t>(bytes.size()));
    if (!why.empty()) return DamagedFile{l.name, why};
  }
  // The bets and picks, which the program reads whole, may be absent, but
  // not larger than any season's layout (the totals lines and the settings
  // are read only as far as their layouts go).
  for (const char* name : {kBetsFile, kPicksFile}) {
    struct stat st {};
    if (::stat(Join(dir, name).c_str(), &st) != 0 || !S_ISREG(st.st_mode)) continue;
    if (const std::string why = ShortFileReason(name, st.st_size); !why.empty()) return DamagedFile{name, why};
  }
  return std::nullopt;
}

std::string ProblemText(const SeasonProblem& p) {
  std::string s = p.file + ": ";
  if (p.record > 0) {
    const long first = static_cast<long>(p.record - 1) * p.recordLength;
    s += "record " + std::to_string(p.record) + " (bytes " + std::to_string(first) + ".." +
         std::to_string(first + p.recordLength - 1) + "): ";
  }
  if (!p.field.empty()) s += p.field + " = " + p.value + ": ";
  return s + p.what;
}

SeasonBytes ReadSeasonBytes(const std::string& dir) {
  SeasonBytes season;
  for (const char* name : kSeasonFiles) {
    std::vector<uint8_t> bytes;
    bool missing = false;
    std::string error;
    if (ReadRegularFile(Join(dir, name), bytes, missing, error, LargestSeasonFile(name))) {
      season.files[name] = std::move(bytes);
    } else {
      season.files[name] = std::nullopt;
      if (!missing) season.readErrors[name] = error;
    }
  }
  return season;
}

std::vector<SeasonProblem> CheckSeason(const SeasonBytes& season) {
  std::vector<SeasonProblem> out;
  for (const char* name : kSeasonFiles) {
    auto it = season.files.find(name);
    const bool optional = name == std::string(kBetsFile) || name == std::string(kPicksFile) ||
                          name == std::string(kSettingsFile) || name == std::string(kTotalsLinesFile);
    if (auto e = season.readErrors.find(name); e != season.readErrors.end()) {
      const bool tooLong = e->second.rfind("it is ", 0) == 0 && e->second.find("bytes long") != std::string::npos;
      out.push_back({name, 0, 0, "", "", tooLong ? e->second.substr(3) : "cannot be read: " + e->second});
      continue;
    }
    if (it == season.files.end() || !it->second) {
      if (!optional) out.push_back({name, 0, 0, "", "", "is missing"});
      continue;
    }
    const std::vector<uint8_t>& bytes = *it->second;
    FileCheck f(name, bytes, out);
    const std::string shortReason = ShortFileReason(name, static_cast<int64_t>(bytes.size()));
    if (!shortReason.empty()) f.Whole(shortReason.substr(std::strlen(name) + 1));  // "is N bytes long; ..."
    if (name == std::string(kScheduleFile)) {
      CheckSchedule(f, bytes);
    } else if (name == std::string(kLastSeasonFile)) {
      CheckTeamBlocks(f, bytes, LastSeasonRecordNumber);
    } else if (name == std::string(kTeamsFile)) {
      CheckTeams(f);
    } else if (name == std::string(kBetsFile)) {
      CheckBets(f, bytes.size());
    } else if (name == std::string(kSettingsFile)) {
      CheckSettings(f, bytes.size());
    } else if (name == std::string(kTotalsLinesFile)) {
      const auto sched = season.files.find(kScheduleFile);
      CheckTotalsLines(f, bytes, sched != season.files.end() && sched->second ? &*sched->second : nullptr);
    } else if (name == std::string(kPicksFile)) {
      CheckPicks(f, bytes.size());
    }  // the help index and the opening screen are taken as they stand
  }
  return out;
}

}  // namespace lm
