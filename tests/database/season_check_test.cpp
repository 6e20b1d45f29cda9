// The check and the start-up test of the season files' lengths: damage
// planted in the shipped season is found and named.
#include "support/classic_season.h"
#include "database/season_check.h"
#include "platform/season_file_limits.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>
#include <vector>

#include "database/import.h"
#include "database/shipped_season.h"
#include "records/season_files.h"
#include "support/sample_season.h"
#include "support/screen_assert.h"
#include "support/shipped.h"
#include "support/sound_season.h"

namespace lm {
namespace {

using test::ImportSampleSeason;
using test::PutWord;
using test::Shipped;
using test::TempDir;
using test::WriteSoundSeason;

// Reads the files of the directory in the classic shape, checks their bytes and keeps one text
// line per problem, in the order in which the check lists them. An empty result means a sound
// season. The order counts for the empty-directory test, which compares the whole list.
std::vector<std::string> Problems(const TempDir& dir) {
  std::vector<std::string> out;
  for (const SeasonProblem& p : CheckSeason(ReadSeasonBytes(dir.path(), kClassicShape))) out.push_back(ProblemText(p));
  return out;
}

// Ends each line with a newline, so no problems give exactly "". The sound-season tests compare
// with that, and a failure then prints the problems themselves rather than a count.
std::string Joined(const std::vector<std::string>& lines) {
  std::string s;
  for (const std::string& l : lines) s += l + "\n";
  return s;
}

// A game field of SCHED96P.DAT (or of STATS95P.DAT): its byte offset.
size_t GameField(int recordNumber, int offset) { return static_cast<size_t>(recordNumber - 1) * 24 + offset; }

TEST(SeasonCheck, TheShippedAndAnImportedSeasonAreSound) {
  TempDir dir;
  WriteSoundSeason(dir);
  EXPECT_EQ(Joined(Problems(dir)), "");

  TempDir imported;
  // Fatal on purpose: after a failed import the check below would only list files that were never
  // written, hiding the real cause.
  ASSERT_TRUE(ImportSampleSeason(imported.path(), 17));
  EXPECT_EQ(Joined(Problems(imported)), "");
}

TEST(SeasonCheck, FindsEachPlantedDamage) {
  // Team 1's first game in the shipped schedule, and its opponent's copy.
  const std::string sched = Shipped(kScheduleFile);
  // Record 13 holds team 1's first slot. GameField(13, 0) is 12 * 24 = 288, the start of the range
  // "bytes 288..311" in the texts expected below. Records count from 1, offsets within a record
  // from 0.
  const GameRecord first = DecodeGame(reinterpret_cast<const uint8_t*>(sched.data()) + GameField(13, 0));
  const int opponent = OpponentOf(first, 1);
  // The search below reads the opponent's own slots, so it needs a real team other than team 1.
  ASSERT_GT(opponent, 1);
  int opponentRecord = 0;
  // Each regular game is stored twice, once in the slots of either team. A team plays at most once
  // a week, so the slot with the same week is the other copy; its record number goes into the text
  // expected for the homeSpread case.
  for (int s = 0; s < kSlots; ++s) {
    const GameRecord g =
        DecodeGame(reinterpret_cast<const uint8_t*>(sched.data()) + GameField(GameRecordNumber(opponent, s), 0));
    if (g.week == first.week) opponentRecord = GameRecordNumber(opponent, s);
  }
  // Record numbers start at 1, so 0 means that no slot of the opponent had the week.
  ASSERT_GT(opponentRecord, 0);

  struct Case {
    const char* file;
    size_t at;  // byte offset of the 16-bit field planted
    int value;
    // Compared as a whole line, not as a part of one: file, record, byte range, field name, value
    // and expected range must all agree.
    std::string problem;  // the line the check must list
  };
  // The home-field values are single 16-bit records, so byte 58 is record 58 / 2 + 1 = 30; a game
  // takes 24 bytes, so record 34 starts at 33 * 24 = 792. Several values lie just outside their
  // range, such as 31 for a team, 1000 and -100 for a result and 22 for a week, to pin the bounds.
  // In record 505 only a visitor is planted, and the problem named is the home team still at 0.
  const Case cases[] = {
      {kScheduleFile, 4, 12,
       "SCHED96P.DAT: record 3 (bytes 4..5): HomeFieldValue = 12: expected home-field points 0..9"},
      {kScheduleFile, 58, -1,
       "SCHED96P.DAT: record 30 (bytes 58..59): HomeFieldValue = -1: expected home-field points 0..9"},
      {kScheduleFile, GameField(13, 2), 31,
       "SCHED96P.DAT: record 13 (bytes 288..311): visitor = 31: expected a team 1..30"},
      {kScheduleFile, GameField(13, 12), 0,
       "SCHED96P.DAT: record 13 (bytes 288..311): home = 0: expected a team 1..30"},
      {kScheduleFile, GameField(34, 0), 0,
       "SCHED96P.DAT: record 34 (bytes 792..815): week = 0: expected a regular-season week 1..17"},
      {kScheduleFile, GameField(34, 0), 32767,
       "SCHED96P.DAT: record 34 (bytes 792..815): week = 32767: expected a regular-season week 1..17"},
      {kScheduleFile, GameField(100, 14), 1000,
       "SCHED96P.DAT: record 100 (bytes 2376..2399): homePoints = 1000: expected a result -99..999"},
      {kScheduleFile, GameField(100, 8), -100,
       "SCHED96P.DAT: record 100 (bytes 2376..2399): visitorPassYards = -100: expected a result -99..999"},
      {kScheduleFile, GameField(13, 22), first.homeSpread + 5,
       "SCHED96P.DAT: record 13 (bytes 288..311): homeSpread = " + std::to_string(first.homeSpread + 5) + ": team " +
           std::to_string(opponent) + "'s copy (record " + std::to_string(opponentRecord) + ") holds " +
           std::to_string(first.homeSpread)},
      {kScheduleFile, GameField(505, 2), 5,
       "SCHED96P.DAT: record 505 (bytes 12096..12119): home = 0: expected a team 1..30"},
      {kLastSeasonFile, GameField(LastSeasonRecordNumber(30, 15), 2), -1,
       "STATS95P.DAT: record 486 (bytes 11640..11663): visitor = -1: expected a team 1..30"},
      {kLastSeasonFile, GameField(LastSeasonRecordNumber(2, 0), 20), 1234,
       "STATS95P.DAT: record 23 (bytes 528..551): homeTurnovers = 1234: expected a result -99..999"},
      {kTeamsFile, 2, 7, "TEAMS96P.DAT: record 2 (bytes 2..3): division = 7: expected a division 1..6"},
      {kBetsFile, 6, 0, "BETS96P.DAT: record 1 (bytes 0..21): team1 = 0: expected a team 1..30"},
      {kBetsFile, 0, 22, "BETS96P.DAT: record 1 (bytes 0..21): week = 22: expected a week 1..21"},
      {kBetsFile, 2, 5,
       "BETS96P.DAT: record 1 (bytes 0..21): betType = 5: expected -1 (team), 1 (under), 2 (over) or 0 (deleted)"},
      {kBetsFile, 18, 32767, "BETS96P.DAT: record 1 (bytes 0..21): amount = 32767: expected an amount 0..32750"},
      {kBetsFile, 18, -5, "BETS96P.DAT: record 1 (bytes 0..21): amount = -5: expected an amount 0..32750"},
      {kBetsFile, 20, 32767,
       "BETS96P.DAT: record 1 (bytes 0..21): vig = 32767: expected a vig 0..1000 (tenths of a percent)"},
      {kBetsFile, 20, -21949,
       "BETS96P.DAT: record 1 (bytes 0..21): vig = -21949: expected a vig 0..1000 (tenths of a percent)"},
      {kBetsFile, 16, -12778,
       "BETS96P.DAT: record 1 (bytes 0..21): line = -12778: expected a spread -999..999 (tenths of a point) or 1000 "
       "(no line)"},
      {kPicksFile, 8, 4000,
       "PICKS96P.DAT: record 1 (bytes 0..19): line = 4000: expected a spread -999..999 (tenths of a point) or 1000 "
       "(no line)"},
      {kPicksFile, 6, 99, "PICKS96P.DAT: record 1 (bytes 0..19): otherTeam = 99: expected a team 1..30"},
      {kPicksFile, 2, 3,
       "PICKS96P.DAT: record 1 (bytes 0..19): pickSide = 3: expected -1 (home), 0 (visitor) or 1 (withdrawn)"},
      {"CONFIG.DAT", 0, 0, "CONFIG.DAT: record 1 (bytes 0..1): ColourScheme = 0: expected a colour scheme 1..7"},
      {"CONFIG.DAT", 2, 95,
       "CONFIG.DAT: record 2 (bytes 2..3): VigRate = 95: expected 100, 90, 80, 70, 60, 50 or 0 (tenths of a percent)"},
      {"CONFIG.DAT", 4, 1, "CONFIG.DAT: record 3 (bytes 4..5): AutoVig = 1: expected -1 (automatic) or 0 (manual)"},
      {"CONFIG.DAT", 6, 0, "CONFIG.DAT: record 4 (bytes 6..7): PreviousGamesUsed = 0: expected 4..11 games"},
      {"CONFIG.DAT", 8, 2, "CONFIG.DAT: record 5 (bytes 8..9): DeleteImportFile = 2: expected -1 (on) or 0 (off)"},
  };
  // Each case starts from a new sound season, so one planted value can't add to the problems of
  // the next.
  for (const Case& c : cases) {
    TempDir dir;
    WriteSoundSeason(dir);
    std::string bytes = dir.Read(c.file);
    // Changes one field in a copy of the file and writes the whole file back, so its length stays
    // right and only the value can be at fault.
    PutWord(bytes, c.at, c.value);
    dir.Write(c.file, bytes);
    const std::vector<std::string> found = Problems(dir);
    EXPECT_NE(std::find(found.begin(), found.end(), c.problem), found.end()) << "want: " << c.problem << "\ngot:\n"
                                                                             << Joined(found);
    // Two lines are allowed because a regular game has two copies: a changed field can be out of
    // range and also disagree with the opponent's copy.
    EXPECT_LE(found.size(), 2u) << Joined(found);  // the damage, not a flood
  }
}

TEST(SeasonCheck, FindsDamagedWholeFiles) {
  struct Case {
    const char* what;
    // A plain function pointer, so the lambdas below can't capture; whatever they need comes
    // through the directory.
    void (*plant)(const TempDir&);
    std::string problem;
  };
  // The short schedule is cut at 12000 = 500 * 24 bytes, a record boundary, so looking for a
  // partial record would not find it; the length must be held against all 515 records. The bets
  // and picks files have no fixed length, and there the odd bytes at the end are what counts: one
  // byte after the single 22-byte bet is a partial record 2.
  const Case cases[] = {
      {"short schedule", [](const TempDir& d) { d.Write(kScheduleFile, d.Read(kScheduleFile).substr(0, 12000)); },
       "SCHED96P.DAT: is 12000 bytes long; its layout (515 records of 24 bytes) needs 12360"},
      {"empty teams", [](const TempDir& d) { d.Write(kTeamsFile, ""); },
       "TEAMS96P.DAT: is 0 bytes long; its layout (30 divisions and 30 names) needs 468"},
      {"no last season", [](const TempDir& d) { std::filesystem::remove(d.File(kLastSeasonFile)); },
       "STATS95P.DAT: is missing"},
      {"schedule a directory",
       [](const TempDir& d) {
         // The file has to go first, as a directory can't be made under a name that a file still
         // holds.
         std::filesystem::remove(d.File(kScheduleFile));
         std::filesystem::create_directory(d.File(kScheduleFile));
       },
       "SCHED96P.DAT: cannot be read: it is a directory, not a file"},
      {"teams a FIFO",
       [](const TempDir& d) {
         std::filesystem::remove(d.File(kTeamsFile));
         // Opening a FIFO for reading blocks while nobody writes to it, so a check that opened the
         // file before looking at its type would hang here instead of failing. A failed ASSERT
         // leaves only this lambda; the case itself runs on.
         ASSERT_EQ(::mkfifo(d.File(kTeamsFile).c_str(), 0644), 0);
       },
       "TEAMS96P.DAT: cannot be read: it is not a regular file"},
      {"partial bet", [](const TempDir& d) { d.Write(kBetsFile, d.Read(kBetsFile) + "x"); },
       "BETS96P.DAT: ends in a partial record 2 of 1 bytes (records are 22 bytes)"},
      {"partial pick", [](const TempDir& d) { d.Write(kPicksFile, d.Read(kPicksFile).substr(0, 7)); },
       "PICKS96P.DAT: ends in a partial record 1 of 7 bytes (records are 20 bytes)"},
      {"short settings", [](const TempDir& d) { d.Write("CONFIG.DAT", std::string("\x03\x00\x64", 3)); },
       "CONFIG.DAT: holds 3 bytes; the five settings take 10"},
      {"settings a directory",
       [](const TempDir& d) {
         std::filesystem::remove(d.File("CONFIG.DAT"));
         std::filesystem::create_directory(d.File("CONFIG.DAT"));
       },
       "CONFIG.DAT: cannot be read: it is a directory, not a file"},
  };
  for (const Case& c : cases) {
    TempDir dir;
    WriteSoundSeason(dir);
    c.plant(dir);
    const std::vector<std::string> found = Problems(dir);
    EXPECT_NE(std::find(found.begin(), found.end(), c.problem), found.end())
        << c.what << ": want " << c.problem << "\ngot:\n"
        << Joined(found);
  }
  // Without bets, picks and settings the season is still sound: they are made when first used.
  TempDir fresh;
  WriteSoundSeason(fresh);
  std::filesystem::remove(fresh.File(kBetsFile));
  std::filesystem::remove(fresh.File(kPicksFile));
  std::filesystem::remove(fresh.File("CONFIG.DAT"));
  EXPECT_EQ(Joined(Problems(fresh)), "");
}

TEST(SeasonCheck, StartUpLengthTest) {
  TempDir dir;
  WriteSoundSeason(dir);
  // The baseline: without damage the start-up test finds nothing, so the findings below come from
  // the changed lengths.
  EXPECT_FALSE(FindDamagedSeasonFile(dir.path(), kClassicShape).has_value());
  struct Case {
    const char* name;
    size_t length;
    std::string reason;
  };
  // The lengths needed are 515 * 24 = 12360, 486 * 24 = 11664 and 468. Three cases are one byte
  // short of them, the tightest length that must still be refused.
  const Case cases[] = {
      {kScheduleFile, 0, "SCHED96P.DAT is 0 bytes long; its layout (515 records of 24 bytes) needs 12360"},
      {kScheduleFile, 12359, "SCHED96P.DAT is 12359 bytes long; its layout (515 records of 24 bytes) needs 12360"},
      {kLastSeasonFile, 11663, "STATS95P.DAT is 11663 bytes long; its layout (486 records of 24 bytes) needs 11664"},
      {kTeamsFile, 467, "TEAMS96P.DAT is 467 bytes long; its layout (30 divisions and 30 names) needs 468"},
  };
  for (const Case& c : cases) {
    TempDir d;
    WriteSoundSeason(d);
    // Replaces the whole content with zeros, since only the length matters to this test.
    d.Write(c.name, std::string(c.length, '\0'));
    const auto damaged = FindDamagedSeasonFile(d.path(), kClassicShape);
    ASSERT_TRUE(damaged.has_value()) << c.name;
    EXPECT_EQ(damaged->name, c.name);
    EXPECT_EQ(damaged->reason, c.reason);
  }
  // Exactly the layout's length is enough; more is allowed up to the
  // largest any season's layout takes, and beyond it the file is damaged.
  for (const auto& [name, length] :
       {std::pair<const char*, size_t>{kScheduleFile, 12360}, {kLastSeasonFile, kLargestScheduleFile}}) {
    TempDir d;
    WriteSoundSeason(d);
    d.Write(name, std::string(length, '\0'));
    // Both files are all zeros, with week 0 and team 0 throughout, and still pass: the start-up
    // test judges lengths and leaves the values to CheckSeason.
    EXPECT_FALSE(FindDamagedSeasonFile(d.path(), kClassicShape).has_value()) << name;
  }
  TempDir d;
  WriteSoundSeason(d);
  // One byte over the limit of 1024, so the reason must be the one for a file too long, not the
  // one for a file too short.
  d.Write(kTeamsFile, std::string(kLargestTeamsFile + 1, '\0'));
  const auto damaged = FindDamagedSeasonFile(d.path(), kClassicShape);
  ASSERT_TRUE(damaged.has_value());
  EXPECT_EQ(damaged->reason, "TEAMS96P.DAT is 1025 bytes long, more than its layout holds (1024)");
}

TEST(SeasonCheck, AnEmptyDirectoryLacksEveryFileStartUpNeeds) {
  TempDir dir;
  // Comparing the complete list also proves that the bets, picks and settings files are not
  // reported, as a season may lack them.
  EXPECT_EQ(Problems(dir),
            (std::vector<std::string>{"SCHED96P.DAT: is missing", "STATS95P.DAT: is missing", "LMK.IDX: is missing",
                                      "LMK_OPN.DAT: is missing", "TEAMS96P.DAT: is missing"}));
}

}  // namespace
}  // namespace lm
