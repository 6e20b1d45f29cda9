// `linemaker import`: the real 1995 and 1996 seasons imported and read back
// through the record layer, an existing season kept without --force, and
// bad usage.
#include "support/classic_season.h"
#include "cli/import_command.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <span>
#include <string>
#include <vector>

#include "database/import.h"
#include "database/shipped_season.h"
#include "database/totals_lines.h"
#include "records/season_files.h"
#include "support/sample_season.h"
#include "support/screen_assert.h"

namespace lm {
namespace {

using test::HasRealData;
using test::kGamesCsv;
using test::kTeamsCsv;
using test::TempDir;

std::string ReadFile(const std::string& path) { return test::ReadWholeFile(path); }

TEST(Import, RealSeasonsThroughTheRecordLayer) {
  if (!HasRealData()) GTEST_SKIP() << "no real season data beside the checkout";
  TempDir dir;
  ASSERT_EQ(ImportCommand({kGamesCsv, "--teams", kTeamsCsv, "--into", dir.path(), "--results-through", "5"}), 0);

  SeasonFile sched, last, teams;
  ASSERT_TRUE(sched.Open(dir.path(), kScheduleFile, false));
  ASSERT_TRUE(last.Open(dir.path(), kLastSeasonFile, false));
  ASSERT_TRUE(teams.Open(dir.path(), kTeamsFile, false));

  // Week 5 of 1996: St. Louis at Arizona, 28 to 31, Arizona favoured by 1.
  const int slot = FindGameSlot(sched, kClassicShape, 1, 5);
  ASSERT_GE(slot, 0);
  const GameRecord g = sched.ReadGame(GameRecordNumber(1, slot));
  EXPECT_EQ(g.visitor, 28);
  EXPECT_EQ(g.home, 1);
  const TeamGameView az = TeamView(g, 1);
  EXPECT_EQ(az.ownPoints, 31);
  EXPECT_EQ(az.ownRush, 150);
  EXPECT_EQ(az.ownPass, 348);
  EXPECT_EQ(az.ownTurnovers, 1);
  EXPECT_EQ(az.oppPoints, 28);
  EXPECT_FLOAT_EQ(az.spread, -1.0f);
  EXPECT_FALSE(az.opponentIsHome);
  EXPECT_FLOAT_EQ(AgainstSpreadMargin(az), 2.0f);
  // The same game in St. Louis's block.
  const int stl = FindGameSlot(sched, kClassicShape, 28, 5);
  ASSERT_GE(stl, 0);
  EXPECT_EQ(sched.ReadGame(GameRecordNumber(28, stl)), g);
  // Its closing totals line, 38.5, in both copies of LINES96P.DAT; week 7
  // (after the results taken) has none, and neither has the playoff area.
  TotalsLines lines;
  std::string error;
  ASSERT_TRUE(ReadTotalsLines(dir.path(), kClassicShape, &lines, &error)) << error;
  EXPECT_EQ(lines.OfSlot(kClassicShape, 1, slot), 385);
  EXPECT_EQ(lines.OfSlot(kClassicShape, 28, stl), 385);
  EXPECT_EQ(lines.OfSlot(kClassicShape, 1, FindGameSlot(sched, kClassicShape, 1, 1)), 380);
  EXPECT_EQ(lines.OfSlot(kClassicShape, 1, FindGameSlot(sched, kClassicShape, 1, 7)), 0);
  EXPECT_EQ(lines.At(PlayoffGameRecord(18, 1)), 0);
  int kept = 0;
  for (int t = 1; t <= kTeams; ++t)
    for (int s = 0; s < kSlots; ++s) kept += lines.OfSlot(kClassicShape, t, s) != 0;
  EXPECT_EQ(kept, 2 * 69);  // every game of weeks 1..5, twice
  EXPECT_EQ(ReadFile(dir.File(kTotalsLinesFile)).size(), 515u * 2);
  // Week 1: Arizona at Indianapolis, the line -8.5 from the home side.
  const TeamGameView w1 = TeamView(sched.ReadGame(GameRecordNumber(1, FindGameSlot(sched, kClassicShape, 1, 1))), 1);
  EXPECT_FLOAT_EQ(w1.spread, 8.5f);
  EXPECT_TRUE(w1.opponentIsHome);
  EXPECT_EQ(w1.ownPoints, 13);
  // Arizona's bye is week 6; week 7 (after the results taken) has teams only,
  // without a line ("NL"), not a pick'em.
  EXPECT_EQ(FindGameSlot(sched, kClassicShape, 1, 6), -1);
  const GameRecord w7 = sched.ReadGame(GameRecordNumber(1, FindGameSlot(sched, kClassicShape, 1, 7)));
  EXPECT_EQ(w7.home, 8);
  EXPECT_FALSE(HasResults(w7));
  EXPECT_EQ(w7.homeSpread, kNoLineSpread);

  // Last season, week 1: Arizona at Washington, 7 to 27, Washington getting 3.
  const auto before = ReadTeamSlots(last, kClassicShape, 1, true);
  EXPECT_EQ(before[0].week, 1);
  EXPECT_EQ(before[0].home, 30);
  EXPECT_EQ(before[0].visitorPoints, 7);
  EXPECT_EQ(before[0].homePoints, 27);
  EXPECT_EQ(before[0].homeSpread, 30);
  for (int t = 1; t <= kTeams; ++t) {
    const TeamBlock lastSlots = ReadTeamSlots(last, kClassicShape, t, true);
    for (const GameRecord& lg : std::span(lastSlots).first(kSlots)) EXPECT_TRUE(HasResults(lg)) << t;
  }

  // Week dates: the day most games were played; playoffs from their rows.
  EXPECT_EQ(sched.ReadText(6, ScheduleWeekDateRecord(1)), "960901");
  EXPECT_EQ(sched.ReadText(6, ScheduleWeekDateRecord(18)), "961228");  // two games each on 28th and 29th
  EXPECT_EQ(sched.ReadText(6, ScheduleWeekDateRecord(21)), "970126");
  EXPECT_EQ(last.ReadText(6, LastSeasonWeekDateRecord(1)), "950903");
  EXPECT_EQ(last.ReadText(6, LastSeasonWeekDateRecord(17)), "951224");

  EXPECT_EQ(teams.ReadText(13, TeamNameRecord(3)), "Baltimore    ");
  EXPECT_EQ(teams.ReadInt(DivisionRecord(3)), 2);
  EXPECT_EQ(sched.ReadInt(HomeFieldRecord(17)), 3);
  EXPECT_EQ(sched.ReadGame(PlayoffGameRecord(21, 1)).visitor, 0);
  EXPECT_EQ(sched.ReadText(24, PlayoffCaptionRecord(20, 2)), "National Championship   ");
  for (const char* name : {kHelpTextFile, kHelpIndexFile, kOpeningScreenFile}) {
    const ShippedFile* f = FindShippedFile(name);
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(dir.Read(name), std::string(reinterpret_cast<const char*>(f->data), f->size)) << name;
  }
}

TEST(Import, ExistingSeasonNeedsForce) {
  if (!HasRealData()) GTEST_SKIP() << "no real season data beside the checkout";
  TempDir dir;
  dir.Write("SCHED96P.DAT", "mine");
  std::string error;
  EXPECT_FALSE(ImportSeason(kGamesCsv, kTeamsCsv, dir.path(), 0, false, &error));
  EXPECT_NE(error.find("SCHED96P.DAT already exists"), std::string::npos) << error;
  EXPECT_EQ(dir.Read("SCHED96P.DAT"), "mine");
  EXPECT_FALSE(std::filesystem::exists(dir.File("TEAMS96P.DAT")));
  EXPECT_EQ(ImportCommand({kGamesCsv, "--teams", kTeamsCsv, "--into", dir.path()}), 1);

  EXPECT_EQ(ImportCommand({kGamesCsv, "--teams", kTeamsCsv, "--into", dir.path(), "--force"}), 0);
  SeasonFile sched;
  ASSERT_TRUE(sched.Open(dir.path(), kScheduleFile, false));
  EXPECT_EQ(sched.Size(), 515 * 24);
  EXPECT_FALSE(HasResults(sched.ReadGame(GameRecordNumber(1, 0))));  // no results without --results-through
  // Only the season's files are in the directory: no temporary files left.
  int count = 0;
  for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(dir.path())) ++count;
  EXPECT_EQ(count, 7);
}

TEST(Import, BadUsage) {
  const std::vector<std::vector<std::string>> cases = {
      {},
      {"g.csv"},
      {"g.csv", "--teams", "t.csv"},
      {"g.csv", "--into", "d"},
      {"--teams", "t.csv", "--into", "d"},
      {"g.csv", "--teams", "t.csv", "--into"},
      {"g.csv", "--teams", "t.csv", "--into", "d", "--results-through", "19"},
      {"g.csv", "--teams", "t.csv", "--into", "d", "--results-through", "x"},
      {"g.csv", "--teams", "t.csv", "--into", "d", "--colour"},
      {"g.csv", "h.csv", "--teams", "t.csv", "--into", "d"},
  };
  for (const auto& args : cases) {
    std::string line;
    for (const auto& a : args) line += a + " ";
    EXPECT_EQ(ImportCommand(args), 2) << line;
  }
}

}  // namespace
}  // namespace lm
