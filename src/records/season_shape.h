// The shape of a season: its year, how many teams and divisions it has, how
// many game slots a team has and how many regular-season weeks, and how many
// wild-card games open its playoffs; the same for last season's file. Every
// record number of the season files follows from the shape.
//
// The shape is kept in the schedule file itself: bytes 264..287 of its
// header (record 12 at length 24) hold a shape record, "LMSHAPE1" and eight
// 16-bit little-endian numbers (teams, divisions, slots, regular weeks,
// wild-card games, last season's slots and regular weeks, and 1 when last
// season's file has games). A schedule without the record has the classic
// shape: 30 teams in 6 divisions, 16 slots, 17 + 4 weeks, 4 wild-card games,
// a last season of the same shape. The classic files carry no record, so a
// classic season's files are the same bytes as they always were.
//
// The year is the file names' two-digit year: 95..99 are 1995..1999, 00..94
// are 2000..2094.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace lm {

// The largest shape any season has; fixed tables are this big.
constexpr int kMaxTeams = 32;
constexpr int kMaxDivisions = 8;
constexpr int kMaxSlots = 17;
constexpr int kMaxRegularWeeks = 18;
constexpr int kMaxWeeks = kMaxRegularWeeks + 4;
constexpr int kMaxPlayoffSlots = 6 + 4 + 2 + 1;
constexpr int kPlayoffRounds = 4;

struct SeasonShape {
  int year = 1996;
  int teams = 30;
  int divisions = 6;
  int slots = 16;
  int regularWeeks = 17;
  int wildCardGames = 4;
  int lastSlots = 16;
  int lastRegularWeeks = 17;
  bool lastSeasonHasGames = true;

  bool operator==(const SeasonShape&) const = default;

  // 30 teams, 6 divisions, 16 slots, 17 + 4 weeks, 4 wild-card games: the
  // shape of a schedule file without a shape record.
  bool IsClassic() const;

  int Weeks() const { return regularWeeks + kPlayoffRounds; }
  int LastYear() const { return year - 1; }
  bool IsTeam(int team) const { return team >= 1 && team <= teams; }
  bool IsWeek(int week) const { return week >= 1 && week <= Weeks(); }
  bool IsRegularWeek(int week) const { return week >= 1 && week <= regularWeeks; }
  bool IsPlayoffWeek(int week) const { return week > regularWeeks && week <= Weeks(); }
  // 1 wild card, 2 divisional, 3 conference, 4 final; 0 for a regular week.
  int PlayoffRound(int week) const { return IsPlayoffWeek(week) ? week - regularWeeks : 0; }
  int FinalWeek() const { return Weeks(); }
  // The number of games of a playoff week (0 for any other week).
  int PlayoffGames(int week) const;
  int PlayoffSlots() const { return wildCardGames + 4 + 2 + 1; }
  // The playoff slot (0..) of game g of a playoff week.
  int PlayoffSlot(int week, int game) const;

  // ---- File names: two-digit year and the league letter ----
  std::string ScheduleFile() const;    // SCHEDyyP.DAT
  std::string LastSeasonFile() const;  // STATSyyP.DAT, last season's year
  std::string TeamsFile() const;       // TEAMSyyP.DAT
  std::string BetsFile() const;        // BETSyyP.DAT
  std::string PicksFile() const;       // PICKSyyP.DAT
  std::string LinesFile() const;       // LINESyyP.DAT
  // The six above, in that order.
  std::vector<std::string> FileNames() const;

  // ---- Record numbers (from 1) ----
  int GameRecordNumber(int team, int slot) const;        // schedule, length 24
  int LastSeasonRecordNumber(int team, int slot) const;  // last season, length 24
  int PlayoffCaptionRecord(int week, int game) const;    // schedule, length 24
  int PlayoffGameRecord(int week, int game) const;       // schedule, length 24
  int ScheduleWeekDateRecord(int week) const;            // schedule, length 6
  int LastSeasonWeekDateRecord(int week) const { return week; }  // last season, length 6
  int HomeFieldRecord(int team) const { return team; }           // schedule, length 2
  int DivisionRecord(int team) const { return team; }            // teams file, length 2
  int TeamNameRecord(int team) const { return team + 6; }        // teams file, length 13

  // ---- File sizes ----
  int ScheduleRecords() const;  // length 24: header, games, a spare record, captions, playoff games
  int LastSeasonRecords() const;
  int TeamsFileBytes() const;  // divisions, names, and the team codes when codes are kept
  int TeamsFileBytesWithoutCodes() const;
};

inline constexpr int kShapeRecordLength = 24;
inline constexpr int kShapeRecordNumber = 12;  // schedule file, length 24
inline constexpr int kHeaderRecords = 12;      // schedule header, length 24

SeasonShape ClassicShape(int year = 1996);

// The four-digit year of a two-digit one: 95..99 are 19xx, 00..94 are 20xx.
int FullYear(int twoDigits);

// The shape record's 24 bytes; a classic shape has none (all zero bytes).
std::vector<uint8_t> EncodeShapeRecord(const SeasonShape& shape);
// The shape of a schedule file of that year from its header's shape record
// (24 bytes; fewer or zero bytes: the classic shape). False with *error when
// the record is there but its numbers are no shape this program keeps.
bool DecodeShapeRecord(const uint8_t* bytes, size_t size, int year, SeasonShape* shape, std::string* error);

// Whether the numbers are a shape this program keeps: 28..32 teams, 6 or 8
// divisions, 16 or 17 slots in 17 or 18 weeks (more weeks than slots), 4 or
// 6 wild-card games; the same bounds for last season.
bool IsKeptShape(const SeasonShape& shape, std::string* why = nullptr);

// The two-digit year of a season file name of one of the six kinds
// (SCHED, STATS, TEAMS, BETS, PICKS, LINES, two digits, P.DAT), or -1. For
// STATS the year is that of the season it belongs to (the file's year + 1).
int SeasonYearOfFileName(const std::string& name);
bool IsSeasonFileName(const std::string& name);

// Finds the season in dir by its schedule file. Exactly one SCHEDyyP.DAT
// (and no season file of another year) gives that year's shape, read from
// the file. False with one line in *error: no season there, the files of
// two or more years (naming them), or a shape record this program does not
// keep. A schedule that cannot be opened or read is taken as of the classic
// shape (its readers name the fault). A directory without a schedule
// is "DIR holds no season (no SCHEDyyP.DAT)".
bool LocateSeason(const std::string& dir, SeasonShape* shape, std::string* error);

}  // namespace lm
