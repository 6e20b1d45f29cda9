// Finding damage in a season directory.
#include "database/season_check.h"

#include "common/little_endian.h"
#include "database/season_lock.h"
#include "database/settings_file.h"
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
#include "records/record_fields.h"
#include "records/season_files.h"

namespace lm {

namespace {

// One file's shortest acceptable length, with the words that describe its layout in a message
// about a file that falls short of it.
struct Layout {
  std::string name;
  int64_t bytes;
  std::string layout;
};
// Lengths come from the season's shape, so seasons with other team or slot counts get their own
// minimums. The teams file is measured without its codes, so a file that ends before them still
// passes. FindDamagedSeasonFile reports the first bad file in this order.
std::vector<Layout> LayoutsOf(const SeasonShape& shape) {
  const std::string teams = std::to_string(shape.teams);
  return {
      {shape.ScheduleFile(), int64_t{shape.ScheduleRecords()} * kGameRecordLength,
       std::to_string(shape.ScheduleRecords()) + " records of 24 bytes"},
      {shape.LastSeasonFile(), int64_t{shape.LastSeasonRecords()} * kGameRecordLength,
       std::to_string(shape.LastSeasonRecords()) + " records of 24 bytes"},
      {shape.TeamsFile(), shape.TeamsFileBytesWithoutCodes(), teams + " divisions and " + teams + " names"},
  };
}

// An empty dir gives the bare name, which the system resolves against the current directory.
std::string Join(const std::string& dir, const std::string& name) { return dir.empty() ? name : dir + "/" + name; }

}  // namespace

// The file is opened first and then examined through its descriptor, so the type and size tested
// belong to the very file that is read. When the open, the type or the size fails, out is left as
// it was; after a read error its contents mean nothing. The error texts beginning "it is " are
// matched by FindDamagedSeasonFile and CheckSeason, so their wording is part of the contract.
bool ReadRegularFile(const std::string& path, std::vector<uint8_t>& out, bool& missing, std::string& error,
                     int64_t largest) {
  missing = false;
  // O_NONBLOCK lets the open of a FIFO without a writer return at once, and O_NOCTTY keeps a
  // terminal device from becoming the process's controlling terminal.
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
  if (fd < 0) {
    // Only ENOENT counts as missing. A refused permission, for example, leaves missing false and
    // reaches the caller as a read error.
    missing = errno == ENOENT;
    error = std::strerror(errno);
    return false;
  }
  // Zeroed so that, if fstat fails, the mode tests below see no file type and the message falls to
  // "it is not a regular file".
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    error = S_ISDIR(st.st_mode) ? "it is a directory, not a file" : "it is not a regular file";
    ::close(fd);
    return false;
  }
  // A file of exactly largest bytes is accepted. The test comes before the buffer is sized, so an
  // oversized file costs no memory.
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
  // One read may return fewer bytes than asked for, so the loop goes on from done until the size
  // seen by fstat is filled.
  while (done < out.size()) {
    const ssize_t n = ::read(fd, out.data() + done, out.size() - done);
    if (n < 0) {
      // A signal interrupted the call before any byte arrived; nothing is lost by asking again.
      if (errno == EINTR) continue;
      error = std::strerror(errno);
      ::close(fd);
      return false;
    }
    // The end came early because the file shrank after fstat.
    if (n == 0) break;
    done += static_cast<size_t>(n);
  }
  // Cuts the zero filling that no read replaced, so that out.size() is the number of bytes really
  // read and the length checks work on that.
  out.resize(done);
  ::close(fd);
  return true;
}

namespace {

// Does no bounds check: the caller must know that at + 2 bytes exist.
int16_t Word(const std::vector<uint8_t>& b, size_t at) { return GetInt16(b.data() + at); }

// Collects the problems of one file.
class FileCheck {
 public:
  // Only the name is owned. The bytes and the problem list are held by reference and must outlive
  // this object.
  FileCheck(std::string name, const std::vector<uint8_t>& bytes, std::vector<SeasonProblem>& out)
      : name_(std::move(name)), bytes_(bytes), out_(out) {}

  // Whether record recNo of length len lies wholly inside the file.
  bool Has(int len, int recNo) const {
    // Records count from 1, so record 13 of 24 bytes needs 13 * 24 = 312 bytes. The lower bound is
    // tested first, because a negative number cast to size_t would become huge.
    return recNo >= 1 && static_cast<size_t>(recNo) * static_cast<size_t>(len) <= bytes_.size();
  }
  // Record 3 of 22 bytes with offset 4 is read at 2 * 22 + 4 = 48. Nothing is checked here: call
  // Has first, or keep recNo within the count of whole records.
  int16_t Field(int len, int recNo, int offset) const {
    return Word(bytes_, static_cast<size_t>(recNo - 1) * static_cast<size_t>(len) + static_cast<size_t>(offset));
  }
  template <class R>
  int16_t Field(int len, int recNo, const RecordField<R>& field) const {
    return Field(len, recNo, field.offset);
  }
  // A WordField is a record made of a single word, so its offset is 0.
  int16_t Field(int recNo, const WordField& field) const { return Field(field.length, recNo, 0); }
  // Record 0 marks a problem of the whole file; ProblemText then leaves out the record and its
  // bytes.
  void Whole(const std::string& what) { out_.push_back({name_, 0, 0, "", "", what}); }
  void Bad(int len, int recNo, const std::string& field, int value, const std::string& what) {
    out_.push_back({name_, recNo, len, field, std::to_string(value), what});
  }
  // value must lie in lo..hi.
  bool Range(int len, int recNo, const std::string& field, int value, int lo, int hi, const std::string& what) {
    // Both ends are included. The result tells the caller whether the value passed, so that later
    // checks can depend on it.
    if (value >= lo && value <= hi) return true;
    Bad(len, recNo, field, value, what);
    return false;
  }
  // value must follow the rule in a season of those limits.
  bool Follows(int len, int recNo, const std::string& field, int value, const FieldRule& rule,
               const SeasonLimits& limits, const std::string& what) {
    // Unlike Range, this asks the field's rule, which may also admit single values outside a plain
    // range, such as the no-line spread.
    if (Allows(rule, limits, value)) return true;
    Bad(len, recNo, field, value, what);
    return false;
  }
  // Takes name and rule from the field's table entry, but the value from the caller, who may have
  // it decoded already.
  template <class R>
  bool Follows(int len, int recNo, const RecordField<R>& field, int value, const SeasonLimits& limits,
               const std::string& what) {
    return Follows(len, recNo, field.name, value, field.rule, limits, what);
  }
  // Reads the value itself, so the record must lie inside the file.
  bool Follows(int recNo, const WordField& field, const SeasonLimits& limits, const std::string& what) {
    return Follows(field.length, recNo, field.name, Field(recNo, field), field.rule, limits, what);
  }

 private:
  std::string name_;
  const std::vector<uint8_t>& bytes_;
  std::vector<SeasonProblem>& out_;
};

std::string TeamRange(const SeasonShape& shape) { return "expected a team 1.." + std::to_string(shape.teams); }

// The record must lie wholly inside bytes; callers test that before they decode.
GameRecord GameAt(const std::vector<uint8_t>& bytes, int recNo) {
  return DecodeGame(bytes.data() + static_cast<size_t>(recNo - 1) * kGameRecordLength);
}

// These refer to the entries of the field table, looked up by member, so the names and rules in
// the reports follow the table.
constexpr const RecordField<GameRecord>& kWeekField = FieldOf<&GameRecord::week>(kGameFields);
constexpr const RecordField<GameRecord>& kVisitorField = FieldOf<&GameRecord::visitor>(kGameFields);
constexpr const RecordField<GameRecord>& kHomeField = FieldOf<&GameRecord::home>(kGameFields);
constexpr const RecordField<GameRecord>& kHomeSpreadField = FieldOf<&GameRecord::homeSpread>(kGameFields);

// The results, the fields of the result rule, in the record's order.
void CheckResults(FileCheck& f, int recNo, const GameRecord& g, const SeasonLimits& limits) {
  const ValueRange r = RangeOf(kResultRule, limits);
  const std::string what = "expected a result " + std::to_string(r.lo) + ".." + std::to_string(r.hi);
  // The result fields are picked by their rule rather than listed, so a field given this rule in
  // the table is checked here too.
  for (const RecordField<GameRecord>& field : kGameFields)
    if (SameRule(field.rule, kResultRule)) f.Follows(kGameRecordLength, recNo, field, field.get(g), limits, what);
}

// The regular-season slots of every team, then the agreement of each game's
// two copies: this season's, or last season's when lastSeason.
void CheckTeamBlocks(FileCheck& f, const std::vector<uint8_t>& bytes, const SeasonShape& shape, bool lastSeason) {
  // Both files hold one block of slots per team but number their records differently; the rest of
  // the function works on team and slot alone.
  auto recordOf = [&](int t, int s) {
    return lastSeason ? shape.LastSeasonRecordNumber(t, s) : shape.GameRecordNumber(t, s);
  };
  const int slotCount = lastSeason ? shape.lastSlots : shape.slots;
  const SeasonLimits limits = lastSeason ? LastSeasonLimitsOf(shape) : LimitsOf(shape);
  const std::string kWeekRange =
      "expected a regular-season week 1.." + std::to_string(RangeOf(kWeekField.rule, limits).hi);
  const std::string kTeamRange = TeamRange(shape);
  // A season imported without the year before has a last season without
  // games: its blocks are empty records.
  const bool empty = lastSeason && !shape.lastSeasonHasGames;
  // Slots are kept from the first pass for the comparison in the second. sound starts all false,
  // so a record that is skipped, empty or faulty takes no part in the comparison.
  TeamSlots slots{};
  ByTeam<std::array<bool, kMaxSlots>> sound{};
  for (int t = 1; t <= shape.teams; ++t) {
    for (int s = 0; s < slotCount; ++s) {
      const int rec = recordOf(t, s);
      // Records past the end of a short file are passed over; CheckSeason has already reported the
      // length.
      if (!f.Has(kGameRecordLength, rec)) continue;
      const GameRecord g = GameAt(bytes, rec);
      slots[t][static_cast<size_t>(s)] = g;
      // A team one game short (a game that was not played) has its last slot empty.
      if ((empty || s == slotCount - 1) && g == GameRecord{}) continue;
      bool ok = f.Follows(kGameRecordLength, rec, kWeekField, g.week, limits, kWeekRange);
      // The call stands before "&& ok" so that it runs even when an earlier field failed; the
      // other way round, a bad week would hide a bad team number.
      ok = f.Follows(kGameRecordLength, rec, kVisitorField, g.visitor, limits, kTeamRange) && ok;
      ok = f.Follows(kGameRecordLength, rec, kHomeField, g.home, limits, kTeamRange) && ok;
      // Asked only when both team numbers are in range, so one bad number does not bring a second
      // report about the same record.
      if (ok && g.visitor != t && g.home != t) {
        f.Bad(kGameRecordLength, rec, kVisitorField.name, g.visitor,
              "team " + std::to_string(t) + "'s slot holds a game of teams " + std::to_string(g.visitor) + " and " +
                  std::to_string(g.home));
        ok = false;
      } else if (ok && g.visitor == g.home) {
        f.Bad(kGameRecordLength, rec, kHomeField.name, g.home, "expected a home team other than the visitor");
        ok = false;
      }
      // Results do not touch ok: a game with a bad score is still compared with its other copy.
      CheckResults(f, rec, g, limits);
      sound[t][static_cast<size_t>(s)] = ok;
    }
  }
  // Each game is reported once, from the lower team's block.
  for (int t = 1; t <= shape.teams; ++t) {
    for (int s = 0; s < slotCount; ++s) {
      if (!sound[t][static_cast<size_t>(s)]) continue;
      const GameRecord& g = slots[t][static_cast<size_t>(s)];
      const int other = OpponentOf(g, t);
      // A game of teams 3 and 7 is compared while t is 3; when t is 7, other is 3 and the record
      // is passed over.
      if (other < t) continue;
      const int rec = recordOf(t, s);
      // The copy is sought by week alone, not by opponent. A record of the same week that names
      // other teams is therefore found and reported as a disagreement on teams. A copy that failed
      // its own checks is not sound and counts as absent.
      int os = -1;
      for (int k = 0; k < slotCount; ++k)
        if (sound[other][static_cast<size_t>(k)] && slots[other][static_cast<size_t>(k)].week == g.week) {
          os = k;
          break;
        }
      if (os < 0) {
        f.Bad(kGameRecordLength, rec, kWeekField.name, g.week,
              "team " + std::to_string(other) + " has no copy of this game in its block");
        continue;
      }
      const GameRecord& c = slots[other][static_cast<size_t>(os)];
      const std::string copy =
          "team " + std::to_string(other) + "'s copy (record " + std::to_string(recordOf(other, os)) + ") holds ";
      // Each differing field makes its own problem, placed at the lower team's record and quoting
      // the other copy's value. The week needs no comparison, since the copy was chosen by it.
      for (const RecordField<GameRecord>* field : {&kVisitorField, &kHomeField, &kHomeSpreadField})
        if (field->get(c) != field->get(g))
          f.Bad(kGameRecordLength, rec, field->name, field->get(g), copy + std::to_string(field->get(c)));
    }
  }
}

// Goes through the home-field values, then the teams' regular-season blocks, then the playoff
// slots. Playoff games are checked one record at a time, with no comparison of copies.
void CheckSchedule(FileCheck& f, const std::vector<uint8_t>& bytes, const SeasonShape& shape) {
  const std::string kTeamRange = TeamRange(shape);
  const SeasonLimits limits = LimitsOf(shape);
  const ValueRange points = RangeOf(kHomeFieldField.rule, limits);
  const std::string kPointsRange =
      "expected home-field points " + std::to_string(points.lo) + ".." + std::to_string(points.hi);
  for (int t = 1; t <= shape.teams; ++t)
    if (f.Has(kHomeFieldField.length, shape.HomeFieldRecord(t)))
      f.Follows(shape.HomeFieldRecord(t), kHomeFieldField, limits, kPointsRange);
  CheckTeamBlocks(f, bytes, shape, false);
  // Playoff weeks follow the regular season directly, and each has its own number of game slots.
  for (int w = shape.regularWeeks + 1; w <= shape.Weeks(); ++w) {
    for (int n = 1; n <= shape.PlayoffGames(w); ++n) {
      const int rec = shape.PlayoffGameRecord(w, n);
      if (!f.Has(kGameRecordLength, rec)) continue;
      const GameRecord g = GameAt(bytes, rec);
      if (g.visitor == 0) continue;  // the slot's teams are not entered yet
      // The slot's place in the file fixes its week, so the only value accepted is w itself rather
      // than the range of the field's rule.
      f.Range(kGameRecordLength, rec, kWeekField.name, g.week, w, w,
              "expected week " + std::to_string(w) + " in this playoff slot");
      f.Follows(kGameRecordLength, rec, kVisitorField, g.visitor, limits, kTeamRange);
      f.Follows(kGameRecordLength, rec, kHomeField, g.home, limits, kTeamRange);
      CheckResults(f, rec, g, limits);
    }
  }
}

// Only the division numbers are checked; the names in the same file are not looked at.
void CheckTeams(FileCheck& f, const SeasonShape& shape) {
  const SeasonLimits limits = LimitsOf(shape);
  const std::string what = "expected a division 1.." + std::to_string(RangeOf(kDivisionField.rule, limits).hi);
  for (int t = 1; t <= shape.teams; ++t)
    if (f.Has(kDivisionField.length, shape.DivisionRecord(t)))
      f.Follows(shape.DivisionRecord(t), kDivisionField, limits, what);
}

// A bet's or pick's line in tenths: a spread within the spread field's
// -99.9..99.9 points (or no line, 1000), a totals line 0..99.9.
void CheckLine(FileCheck& f, int len, int recNo, const char* field, int v, bool totals) {
  // The sign matters here: -35 is a sound spread but fails as a totals line.
  const FieldRule& rule = totals ? kBetTotalsRule : kSpreadRule;
  // Empty limits will do, because the range of a line does not depend on the season's teams or
  // weeks.
  const ValueRange r = RangeOf(rule, {});
  const std::string range = std::to_string(r.lo) + ".." + std::to_string(r.hi) + " (tenths of a point)";
  f.Follows(len, recNo, field, v, rule, {},
            totals ? "expected a totals line " + range
                   : "expected a spread " + range + " or " + std::to_string(kNoLineSpread) + " (no line)");
}

// The records are read through f; size serves only to count them. Deleted bets (type 0) have all
// their fields checked like the others.
void CheckBets(FileCheck& f, size_t size, const SeasonShape& shape) {
  constexpr int kLen = kBetRecordLength;
  constexpr const RecordField<BetRecord>& kWeek = FieldOf<&BetRecord::week>(kBetFields);
  constexpr const RecordField<BetRecord>& kType = FieldOf<&BetRecord::betType>(kBetFields);
  constexpr const RecordField<BetRecord>& kResult = FieldOf<&BetRecord::result>(kBetFields);
  constexpr const RecordField<BetRecord>& kTeam1 = FieldOf<&BetRecord::team1>(kBetFields);
  constexpr const RecordField<BetRecord>& kTeam2 = FieldOf<&BetRecord::team2>(kBetFields);
  constexpr const RecordField<BetRecord>& kLine = FieldOf<&BetRecord::line>(kBetFields);
  constexpr const RecordField<BetRecord>& kAmount = FieldOf<&BetRecord::amount>(kBetFields);
  constexpr const RecordField<BetRecord>& kVig = FieldOf<&BetRecord::vig>(kBetFields);
  const SeasonLimits limits = LimitsOf(shape);
  const std::string kTeamRange = TeamRange(shape);
  const std::string kWeekRange = "expected a week 1.." + std::to_string(RangeOf(kWeek.rule, limits).hi);
  const ValueRange amount = RangeOf(kAmount.rule, limits), vig = RangeOf(kVig.rule, limits);
  const std::string kAmountRange = "expected an amount " + std::to_string(amount.lo) + ".." + std::to_string(amount.hi);
  const std::string kVigRange =
      "expected a vig " + std::to_string(vig.lo) + ".." + std::to_string(vig.hi) + " (tenths of a percent)";
  // Only whole records are counted. A file of 50 bytes gives n = 2 and 6 bytes over, reported as
  // partial record 3. Since r stays within n, the fields below are read without asking Has.
  const int n = static_cast<int>(size / kLen);
  if (size % kLen != 0)
    f.Whole("ends in a partial record " + std::to_string(n + 1) + " of " + std::to_string(size % kLen) +
            " bytes (records are 22 bytes)");
  for (int r = 1; r <= n; ++r) {
    f.Follows(kLen, r, kWeek, f.Field(kLen, r, kWeek), limits, kWeekRange);
    // Kept, because the type also decides how the line is judged further down.
    const int type = f.Field(kLen, r, kType);
    f.Follows(kLen, r, kType, type, limits, "expected -1 (team), 1 (under), 2 (over) or 0 (deleted)");
    f.Follows(kLen, r, kResult, f.Field(kLen, r, kResult), limits, "expected 0, -1 (won), 1 (lost) or 2 (push)");
    f.Follows(kLen, r, kTeam1, f.Field(kLen, r, kTeam1), limits, kTeamRange);
    f.Follows(kLen, r, kTeam2, f.Field(kLen, r, kTeam2), limits, kTeamRange);
    // Only under and over bets hold a totals line. Any other type, an invalid one included, has
    // its line judged as a spread.
    CheckLine(f, kLen, r, kLine.name, f.Field(kLen, r, kLine),
              type == CodeOf(BetType::kUnder) || type == CodeOf(BetType::kOver));
    f.Follows(kLen, r, kAmount, f.Field(kLen, r, kAmount), limits, kAmountRange);
    f.Follows(kLen, r, kVig, f.Field(kLen, r, kVig), limits, kVigRange);
  }
}

// Works like CheckBets with records of 20 bytes: 50 bytes give two whole records and 10 bytes
// over.
void CheckPicks(FileCheck& f, size_t size, const SeasonShape& shape) {
  constexpr int kLen = kPickRecordLength;
  constexpr const RecordField<PickRecord>& kWeek = FieldOf<&PickRecord::week>(kPickFields);
  constexpr const RecordField<PickRecord>& kSide = FieldOf<&PickRecord::pickSide>(kPickFields);
  constexpr const RecordField<PickRecord>& kPicked = FieldOf<&PickRecord::pickedTeam>(kPickFields);
  constexpr const RecordField<PickRecord>& kOther = FieldOf<&PickRecord::otherTeam>(kPickFields);
  constexpr const RecordField<PickRecord>& kLine = FieldOf<&PickRecord::line>(kPickFields);
  const SeasonLimits limits = LimitsOf(shape);
  const std::string kTeamRange = TeamRange(shape);
  const std::string kWeekRange = "expected a week 1.." + std::to_string(RangeOf(kWeek.rule, limits).hi);
  const int n = static_cast<int>(size / kLen);
  if (size % kLen != 0)
    f.Whole("ends in a partial record " + std::to_string(n + 1) + " of " + std::to_string(size % kLen) +
            " bytes (records are 20 bytes)");
  for (int r = 1; r <= n; ++r) {
    f.Follows(kLen, r, kWeek, f.Field(kLen, r, kWeek), limits, kWeekRange);
    f.Follows(kLen, r, kSide, f.Field(kLen, r, kSide), limits, "expected -1 (home), 0 (visitor) or 1 (withdrawn)");
    f.Follows(kLen, r, kPicked, f.Field(kLen, r, kPicked), limits, kTeamRange);
    f.Follows(kLen, r, kOther, f.Field(kLen, r, kOther), limits, kTeamRange);
    // A pick's line is judged as a spread whichever side was picked.
    CheckLine(f, kLen, r, kLine.name, f.Field(kLen, r, kLine), false);
  }
}

// The totals lines: a line 0..99.9 points (tenths) or no line in each
// record, and the same line in both copies of a game.
void CheckTotalsLines(FileCheck& f, const std::vector<uint8_t>& bytes, const std::vector<uint8_t>* schedule,
                      const SeasonShape& shape) {
  // With records of two bytes, the remainder can only be 1.
  if (bytes.size() % kTotalsLineLength != 0)
    f.Whole("ends in a partial record " + std::to_string(bytes.size() / kTotalsLineLength + 1) +
            " of 1 byte (records are 2 bytes)");
  // Line record r belongs to schedule record r, so records beyond the schedule's count have no
  // game and are not checked.
  const int n = std::min(static_cast<int>(bytes.size() / kTotalsLineLength), shape.ScheduleRecords());
  const SeasonLimits limits = LimitsOf(shape);
  for (int r = 1; r <= n; ++r)
    f.Follows(r, kTotalsLineField, limits, "expected a line 0..999 (tenths of a point) or 1000 (no line)");
  // Without the schedule nobody can tell which records are copies of one game, so only the value
  // ranges are checked.
  if (!schedule) return;
  const TotalsLines lines = DecodeTotalsLines(bytes);
  for (int t = 1; t <= shape.teams; ++t) {
    for (int s = 0; s < shape.slots; ++s) {
      const int rec = shape.GameRecordNumber(t, s);
      // The schedule may itself be short, so each of its records is tested before it is decoded.
      if (static_cast<size_t>(rec) * kGameRecordLength > schedule->size()) continue;
      const GameRecord g = GameAt(*schedule, rec);
      // 0 stands for "nothing to compare": an empty or unsound record, or a game after the regular
      // season. The test below drops it along with the lower-numbered opponents.
      const int other = IsGame(shape, g) && g.week <= shape.regularWeeks ? OpponentOf(g, t) : 0;
      if (other <= t) continue;  // each game once, from the lower team's block
      for (int k = 0; k < shape.slots; ++k) {
        const int orec = shape.GameRecordNumber(other, k);
        if (static_cast<size_t>(orec) * kGameRecordLength > schedule->size()) break;
        const GameRecord c = GameAt(*schedule, orec);
        if (!IsGame(shape, c) || c.week != g.week) continue;
        // The lines are compared through At, while the message shows the stored numbers. The lower
        // team's record must exist in the file, because the problem names its bytes.
        if (lines.At(rec) != lines.At(orec) && f.Has(kTotalsLineLength, rec))
          f.Bad(kTotalsLineLength, rec, kTotalsLineField.name, lines.stored[static_cast<size_t>(rec)],
                "team " + std::to_string(other) + "'s copy (record " + std::to_string(orec) + ") holds " +
                    std::to_string(lines.stored[static_cast<size_t>(orec)]));
        // The first game of that week settles the matter, whether the lines agree or not.
        break;
      }
    }
  }
}

// CONFIG.DAT (kConfigFile): five 2-byte settings, or nothing yet.

void CheckSettings(FileCheck& f, size_t size) {
  // An empty file passes, and so does one longer than 10 bytes. A shorter one is reported, yet the
  // settings it does hold are still checked below: 6 bytes hold the first three.
  if (size != 0 && size < 10) f.Whole("holds " + std::to_string(size) + " bytes; the five settings take 10");
  // What each record's value must be, in the records' order.
  auto range = [](int r) {
    // r counts from 1, as records do, while the table counts from 0.
    const ValueRange v = RangeOf(kSettingsFields[r - 1].rule, {});
    return std::to_string(v.lo) + ".." + std::to_string(v.hi);
  };
  const std::string expected[] = {
      "expected a colour scheme " + range(1), "expected 100, 90, 80, 70, 60, 50 or 0 (tenths of a percent)",
      "expected -1 (automatic) or 0 (manual)", "expected " + range(4) + " games", "expected -1 (on) or 0 (off)"};
  // Catches a setting added to the table without its text here. It cannot catch a changed order:
  // text r - 1 must describe field r - 1.
  static_assert(std::size(expected) == std::size(kSettingsFields));
  for (int r = 1; r <= static_cast<int>(std::size(kSettingsFields)); ++r) {
    const WordField& field = kSettingsFields[r - 1];
    if (f.Has(field.length, r)) f.Follows(r, field, {}, expected[r - 1]);
  }
}

// Every file of a season: the five start-up needs, in the order it looks for
// them, then the four the program makes when they are missing (the totals
// lines are read as none when the file is not there).
std::vector<std::string> SeasonFilesOf(const SeasonShape& shape) {
  // CheckSeason goes through the files in this order, so it is also the order of the problems
  // listed.
  return {shape.ScheduleFile(), shape.LastSeasonFile(), kHelpIndexFile, kOpeningScreenFile, shape.TeamsFile(),
          shape.BetsFile(),     shape.PicksFile(),      kConfigFile,    shape.LinesFile()};
}

}  // namespace

// Tests the minimum of the three laid-out files, then the upper bound. With a classic schedule of
// 515 * 24 = 12360 bytes, a file of 12000 is too short. Each reason begins with the name and a
// space, which CheckSeason cuts off again.
std::string ShortFileReason(const SeasonShape& shape, const std::string& name, int64_t size) {
  for (const Layout& l : LayoutsOf(shape))
    if (name == l.name && size < l.bytes)
      return name + " is " + std::to_string(size) + " bytes long; its layout (" + l.layout + ") needs " +
             std::to_string(l.bytes);
  // A negative bound means that the name has none.
  if (const int64_t largest = LargestSeasonFile(name); largest >= 0 && size > largest)
    return name + " is " + std::to_string(size) + " bytes long, more than its layout holds (" +
           std::to_string(largest) + ")";
  return "";
}

// Stops at the first damaged file, taking the three laid-out files before the bets and picks.
std::optional<DamagedFile> FindDamagedSeasonFile(const std::string& dir, const SeasonShape& shape) {
  for (const Layout& l : LayoutsOf(shape)) {
    // Read whole, opened once: a file that cannot be read (an I/O error)
    // would read as blanks and zeros.
    std::vector<uint8_t> bytes;
    bool missing = false;
    std::string error;
    if (!ReadRegularFile(Join(dir, l.name), bytes, missing, error, LargestSeasonFile(l.name))) {
      if (missing) continue;  // start-up says so itself
      // These two texts must be tested before the general "it is " below, which would otherwise
      // take them for a length message.
      if (error.rfind("it is a directory", 0) == 0 || error.rfind("it is not a regular file", 0) == 0)
        return DamagedFile{l.name, l.name + " is not a regular file"};
      // Dropping "it" leaves " is N bytes long, ...", which reads on from the file name.
      if (error.rfind("it is ", 0) == 0) return DamagedFile{l.name, l.name + error.substr(2)};  // too long
      return DamagedFile{l.name, "cannot read " + l.name + ": " + error};
    }
    const std::string why = ShortFileReason(shape, l.name, static_cast<int64_t>(bytes.size()));
    if (!why.empty()) return DamagedFile{l.name, why};
  }
  // The bets and picks, which the program reads whole, may be absent, but
  // not larger than any season's layout (the totals lines and the settings
  // are read only as far as their layouts go).
  for (const std::string& name : {shape.BetsFile(), shape.PicksFile()}) {
    struct stat st {};
    // The size alone is wanted, so the file is not opened. A missing or special file is passed
    // over here.
    if (::stat(Join(dir, name).c_str(), &st) != 0 || !S_ISREG(st.st_mode)) continue;
    // Neither name has an entry in LayoutsOf, so only the upper bound can give a reason.
    if (const std::string why = ShortFileReason(shape, name, st.st_size); !why.empty()) return DamagedFile{name, why};
  }
  return std::nullopt;
}

std::string ProblemText(const SeasonProblem& p) {
  std::string s = p.file + ": ";
  if (p.record > 0) {
    // Byte positions count from 0 and both ends are included: record 3 of 22 bytes is shown as
    // bytes 44..65.
    const long first = static_cast<long>(p.record - 1) * p.recordLength;
    s += "record " + std::to_string(p.record) + " (bytes " + std::to_string(first) + ".." +
         std::to_string(first + p.recordLength - 1) + "): ";
  }
  if (!p.field.empty()) s += p.field + " = " + p.value + ": ";
  return s + p.what;
}

// Never stops at a bad file: each name gets an entry, so that CheckSeason can report on all of
// them.
SeasonBytes ReadSeasonBytes(const std::string& dir, const SeasonShape& shape) {
  SeasonBytes season;
  season.shape = shape;
  for (const std::string& name : SeasonFilesOf(shape)) {
    std::vector<uint8_t> bytes;
    bool missing = false;
    std::string error;
    if (ReadRegularFile(Join(dir, name), bytes, missing, error, LargestSeasonFile(name))) {
      season.files[name] = std::move(bytes);
    } else {
      // Both a missing and an unreadable file are stored as nothing; only the entry in readErrors
      // tells them apart.
      season.files[name] = std::nullopt;
      if (!missing) season.readErrors[name] = error;
    }
  }
  return season;
}

// Works on the bytes in memory alone. Each file is first tested for presence and length, then
// handed to its own checker, and all of them append to the same list.
std::vector<SeasonProblem> CheckSeason(const SeasonBytes& season) {
  std::vector<SeasonProblem> out;
  const SeasonShape& shape = season.shape;
  for (const std::string& name : SeasonFilesOf(shape)) {
    auto it = season.files.find(name);
    const bool optional =
        name == shape.BetsFile() || name == shape.PicksFile() || name == kConfigFile || name == shape.LinesFile();
    // Must come before the test for a missing file: an unreadable file also has no bytes and would
    // be reported as missing, or not at all if it is optional.
    if (auto e = season.readErrors.find(name); e != season.readErrors.end()) {
      // "it is a directory" shares the beginning, so the words "bytes long" are needed to
      // recognise a length message. Its "it " is then cut off, because ProblemText puts the file
      // name in front.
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
    const std::string shortReason = ShortFileReason(shape, name, static_cast<int64_t>(bytes.size()));
    // A short file is not given up: the checkers still go through the records that fit in it.
    if (!shortReason.empty()) f.Whole(shortReason.substr(name.size() + 1));  // "is N bytes long; ..."
    if (name == shape.ScheduleFile()) {
      CheckSchedule(f, bytes, shape);
    } else if (name == shape.LastSeasonFile()) {
      CheckTeamBlocks(f, bytes, shape, true);
    } else if (name == shape.TeamsFile()) {
      CheckTeams(f, shape);
    } else if (name == shape.BetsFile()) {
      CheckBets(f, bytes.size(), shape);
    } else if (name == kConfigFile) {
      CheckSettings(f, bytes.size());
    } else if (name == shape.LinesFile()) {
      const auto sched = season.files.find(shape.ScheduleFile());
      // The totals lines are paired with the help of the schedule's bytes; a null pointer tells
      // the checker that there are none.
      CheckTotalsLines(f, bytes, sched != season.files.end() && sched->second ? &*sched->second : nullptr, shape);
    } else if (name == shape.PicksFile()) {
      CheckPicks(f, bytes.size(), shape);
    }  // the help index and the opening screen are taken as they stand
  }
  return out;
}

}  // namespace lm
