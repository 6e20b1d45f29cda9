// Season shapes: record numbers, file names and the shape record.
#include "records/season_shape.h"

#include <cstdio>
#include <cstring>

#include "common/little_endian.h"
#include "platform/directory_list.h"
#include "platform/record_file.h"

namespace lm {

namespace {

constexpr char kShapeMagic[] = "LMSHAPE1";  // 8 bytes, no terminator stored

// The shape record after its magic: 16-bit little-endian numbers, each once.
struct ShapeField {
  int offset;
  int SeasonShape::*member;
};
// Encoding and decoding both walk this table, so a changed offset changes the file format for both
// at once. The seven numbers fill bytes 8 to 21 without a gap, right behind the magic.
constexpr ShapeField kShapeFields[] = {
    {8, &SeasonShape::teams},
    {10, &SeasonShape::divisions},
    {12, &SeasonShape::slots},
    {14, &SeasonShape::regularWeeks},
    {16, &SeasonShape::wildCardGames},
    {18, &SeasonShape::lastSlots},
    {20, &SeasonShape::lastRegularWeeks},
};
// Kept out of the table because its member is a bool and the table points to int members.
constexpr int kHasGamesOffset = 22;  // lastSeasonHasGames: 1 or 0
static_assert(kHasGamesOffset + 2 == kShapeRecordLength);

// The second remainder keeps the number in 00..99 even for a negative year, where % alone gives a
// negative result. The year 2000 gives "00", and its last season, 1999, gives "99".
std::string FileName(const char* kind, int year) {
  char text[16];
  std::snprintf(text, sizeof text, "%s%02dP.DAT", kind, ((year % 100) + 100) % 100);
  return text;
}

// The first length-6 record of the week dates, after the home-field values
// (two bytes a team): 10 for 30 teams, as the classic header has it.
int DateBase(int teams) { return (2 * teams + 5) / 6; }

}  // namespace

// The year is not compared. The answer decides whether a shape record is written and whether the
// teams file has room for codes.
bool SeasonShape::IsClassic() const {
  return teams == 30 && divisions == 6 && slots == 16 && regularWeeks == 17 && wildCardGames == 4 &&
         lastSlots == 16 && lastRegularWeeks == 17 && lastSeasonHasGames;
}

int SeasonShape::PlayoffGames(int week) const {
  switch (PlayoffRound(week)) {
    case 1: return wildCardGames;
    case 2: return 4;
    case 3: return 2;
    case 4: return 1;
    default: return 0;
  }
}

// Round 2 starts right after the wild-card games, round 3 four slots later and round 4 six later.
// In the classic shape, game 2 of week 20 is in round 3: 4 + 4 + 2 - 1 = slot 9. Games count from
// 1 and are not range-checked; a week outside the playoffs gives -1.
int SeasonShape::PlayoffSlot(int week, int game) const {
  static constexpr int kAfterWildCard[] = {0, 0, 0, 4, 6};
  const int round = PlayoffRound(week);
  if (round == 0) return -1;
  return (round == 1 ? 0 : wildCardGames + kAfterWildCard[round]) + game - 1;
}

std::string SeasonShape::ScheduleFile() const { return FileName("SCHED", year); }
std::string SeasonShape::LastSeasonFile() const { return FileName("STATS", year - 1); }
std::string SeasonShape::TeamsFile() const { return FileName("TEAMS", year); }
std::string SeasonShape::BetsFile() const { return FileName("BETS", year); }
std::string SeasonShape::PicksFile() const { return FileName("PICKS", year); }
std::string SeasonShape::LinesFile() const { return FileName("LINES", year); }

std::vector<std::string> SeasonShape::FileNames() const {
  return {ScheduleFile(), LastSeasonFile(), TeamsFile(), BetsFile(), PicksFile(), LinesFile()};
}

// Teams count from 1 and slots from 0. In the classic shape the games run from record 13 to 12 +
// 16 * 29 + 15 + 1 = 492.
int SeasonShape::GameRecordNumber(int team, int slot) const { return kHeaderRecords + slots * (team - 1) + slot + 1; }

// The six records in front are 144 bytes, enough for the 6-byte dates of 22 weeks (132 bytes).
int SeasonShape::LastSeasonRecordNumber(int team, int slot) const { return 6 + lastSlots * (team - 1) + slot + 1; }

// The first + 1 steps over the spare record. In the classic shape that is 493, the captions are
// 494..504 and the playoff games 505..515. Pass only playoff weeks: the slot -1 of another week
// would land on the spare record.
int SeasonShape::PlayoffCaptionRecord(int week, int game) const {
  return kHeaderRecords + teams * slots + 1 + PlayoffSlot(week, game) + 1;
}

int SeasonShape::PlayoffGameRecord(int week, int game) const {
  return kHeaderRecords + teams * slots + 1 + PlayoffSlots() + PlayoffSlot(week, game) + 1;
}

// The home-field bytes are rounded up to whole 6-byte records. For 32 teams they take 64 bytes,
// DateBase gives 69 / 6 = 11, and week 1 is record 12.
int SeasonShape::ScheduleWeekDateRecord(int week) const { return week + DateBase(teams); }

int SeasonShape::ScheduleRecords() const { return kHeaderRecords + teams * slots + 1 + 2 * PlayoffSlots(); }

int SeasonShape::LastSeasonRecords() const { return 6 + teams * lastSlots; }

int SeasonShape::TeamsFileBytesWithoutCodes() const { return 13 * (6 + teams); }

// A season that differs from the classic shape in anything but the year has 4 bytes more a team:
// 32 teams give 13 * 38 + 128 = 622 bytes.
int SeasonShape::TeamsFileBytes() const { return TeamsFileBytesWithoutCodes() + (IsClassic() ? 0 : 4 * teams); }

SeasonShape ClassicShape(int year) {
  SeasonShape s;
  s.year = year;
  return s;
}

int FullYear(int twoDigits) { return twoDigits >= 95 ? 1900 + twoDigits : 2000 + twoDigits; }

// The year is not stored; decoding gets it from its caller. The numbers are not checked here, so a
// shape must pass IsKeptShape for its record to decode again.
std::vector<uint8_t> EncodeShapeRecord(const SeasonShape& shape) {
  std::vector<uint8_t> b(kShapeRecordLength, 0);
  if (shape.IsClassic()) return b;
  std::memcpy(b.data(), kShapeMagic, 8);
  for (const ShapeField& f : kShapeFields)
    PutInt16(&b[static_cast<size_t>(f.offset)], static_cast<int16_t>(shape.*f.member));
  PutInt16(&b[kHasGamesOffset], shape.lastSeasonHasGames ? int16_t{1} : int16_t{0});
  return b;
}

// The result is set to the classic shape first, so it holds that shape after a failure too. The
// size test comes before memcmp, which therefore reads no short buffer; a short or foreign record
// passes only when its bytes are all zero.
bool DecodeShapeRecord(const uint8_t* bytes, size_t size, int year, SeasonShape* shape, std::string* error) {
  *shape = ClassicShape(year);
  if (size < kShapeRecordLength || std::memcmp(bytes, kShapeMagic, 8) != 0) {
    bool zero = true;
    for (size_t i = 0; i < size; ++i) zero = zero && bytes[i] == 0;
    if (zero) return true;
    if (error) *error = "its shape record is damaged";
    return false;
  }
  // Filled apart from *shape, which takes these numbers only after all checks have passed.
  SeasonShape s;
  s.year = year;
  for (const ShapeField& f : kShapeFields) s.*f.member = GetInt16(bytes + f.offset);
  const int hasGames = GetInt16(bytes + kHasGamesOffset);
  s.lastSeasonHasGames = hasGames == 1;
  std::string why;
  // The flag is tested as a number because the bool would hide a value such as 2. In that case
  // IsKeptShape is not called, and the message has no reason in brackets.
  if ((hasGames != 0 && hasGames != 1) || !IsKeptShape(s, &why)) {
    if (error) *error = "its shape record is damaged" + (why.empty() ? std::string() : " (" + why + ")");
    return false;
  }
  *shape = s;
  return true;
}

bool IsKeptShape(const SeasonShape& s, std::string* why) {
  auto no = [&](const std::string& text) {
    if (why) *why = text;
    return false;
  };
  if (s.teams < 28 || s.teams > kMaxTeams) return no(std::to_string(s.teams) + " teams, not 28 to 32");
  if (s.divisions != 6 && s.divisions != 8) return no(std::to_string(s.divisions) + " divisions, not 6 or 8");
  // This season and last season pass the same tests. Since 17 slots need 18 weeks, the kept pairs
  // are 16/17, 16/18 and 17/18.
  for (const auto& [slots, weeks] : {std::pair{s.slots, s.regularWeeks}, std::pair{s.lastSlots, s.lastRegularWeeks}}) {
    if (slots != 16 && slots != 17) return no(std::to_string(slots) + " games a team, not 16 or 17");
    if (weeks != 17 && weeks != 18) return no(std::to_string(weeks) + " regular weeks, not 17 or 18");
    if (slots >= weeks) return no(std::to_string(slots) + " games in " + std::to_string(weeks) + " weeks");
  }
  if (s.wildCardGames != 4 && s.wildCardGames != 6)
    return no(std::to_string(s.wildCardGames) + " wild-card games, not 4 or 6");
  return true;
}

// The length is tested first: the kind, two digits and the five characters of P.DAT. Letter case
// counts.
int SeasonYearOfFileName(const std::string& name) {
  static constexpr const char* kKinds[] = {"SCHED", "STATS", "TEAMS", "BETS", "PICKS", "LINES"};
  for (const char* kind : kKinds) {
    const size_t n = std::strlen(kind);
    if (name.size() != n + 7 || name.compare(0, n, kind) != 0 || name.compare(n + 2, 5, "P.DAT") != 0) continue;
    const char a = name[n];
    const char b = name[n + 1];
    if (a < '0' || a > '9' || b < '0' || b > '9') return -1;
    const int yy = (a - '0') * 10 + (b - '0');
    // STATS95P.DAT belongs to season 96, and STATS99P.DAT wraps round to 0.
    return std::strcmp(kind, "STATS") == 0 ? (yy + 1) % 100 : yy;
  }
  return -1;
}

bool IsSeasonFileName(const std::string& name) { return SeasonYearOfFileName(name) >= 0; }

bool LocateSeason(const std::string& dir, SeasonShape* shape, std::string* error) {
  std::vector<std::string> names;
  if (!ListDirectory(dir, &names, error)) return false;
  std::vector<std::string> schedules;
  std::vector<int> years;
  for (const std::string& n : names) {
    const int yy = SeasonYearOfFileName(n);
    if (yy < 0) continue;
    if (n.compare(0, 5, "SCHED") == 0) schedules.push_back(n);
    bool known = false;
    for (int y : years) known = known || y == yy;
    if (!known) years.push_back(yy);
  }
  const std::string where = dir.empty() ? "." : dir;
  if (schedules.empty()) {
    if (error) *error = where + " holds no season (no SCHEDyyP.DAT)";
    return false;
  }
  // A single schedule is not enough: a stray file of another season also fails. SCHED96P.DAT goes
  // with STATS95P.DAT, as both count as 96, but not with STATS96P.DAT, which counts as 97.
  if (schedules.size() > 1 || years.size() > 1) {
    std::string list;
    for (const std::string& n : names)
      if (IsSeasonFileName(n)) list += (list.empty() ? "" : ", ") + n;
    if (error) *error = where + " holds the files of more than one season (" + list + "); keep one season a directory";
    return false;
  }
  const std::string& schedule = schedules.front();
  // Both characters are known to be digits, as the name has passed SeasonYearOfFileName.
  const int year = FullYear((schedule[5] - '0') * 10 + (schedule[6] - '0'));
  // A schedule that cannot be opened or read is taken as of the classic
  // shape: its readers then open it themselves and name the fault.
  *shape = ClassicShape(year);
  RecordFile f;
  if (!f.Open(JoinPath(dir, schedule), FileAccess::kRead, schedule)) return true;
  const std::vector<uint8_t> record = f.Read(kShapeRecordLength, kShapeRecordNumber, 1);
  if (!f.error().empty()) return true;
  std::string why;
  if (!DecodeShapeRecord(record.data(), record.size(), year, shape, &why)) {
    if (error) *error = schedule + " is damaged: " + why;
    return false;
  }
  return true;
}

}  // namespace lm
