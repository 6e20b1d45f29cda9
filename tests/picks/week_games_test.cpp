// The week's game list of the Picks command and its item texts.
#include "support/classic_season.h"
#include "picks/week_games.h"

#include <gtest/gtest.h>

#include "support/season_fixture.h"

namespace lm {
namespace {

std::vector<std::string> Names() {
  std::vector<std::string> names(31);
  for (int t = 1; t <= 30; ++t) {
    names[static_cast<size_t>(t)] = "Team" + std::to_string(t);
    names[static_cast<size_t>(t)].resize(13, ' ');
  }
  return names;
}

test::FixtureGame Fixture(int week, int visitor, int home, int spread) {
  test::FixtureGame g;
  g.week = week, g.visitor = visitor, g.home = home, g.homeSpread = spread;
  return g;
}

std::vector<WeekGame> ListOf(const test::SeasonFixture& f, int week) {
  test::TempDir dir;
  f.WriteTo(dir);
  SeasonFile sched;
  EXPECT_TRUE(sched.Open(dir.path(), kScheduleFile, false));
  return WeekGameList(sched, kClassicShape, Names(), week);
}

TEST(SpreadItemText, NoLinePickAndPoints) {
  struct Case {
    int16_t spread;
    const char* text;
  } cases[] = {{1000, "  NL"},   {-1000, "  NL"}, {0, "  Pick"}, {-35, "  -3.5"},
               {-120, " -12.0"}, {70, "  +7.0"},  {5, "  +0.5"}};
  for (const Case& c : cases) EXPECT_EQ(SpreadItemText(c.spread), c.text) << c.spread;
}

TEST(GameItemText, VisitorAsStoredHomeInCapitalsThenTheSpread) {
  EXPECT_EQ(GameItemText("Dallas       ", "Green Bay    ", -35), "Dallas        vs. GREEN BAY       -3.5");
  EXPECT_EQ(GameItemText("Dallas       ", "Green Bay    ", -35).size(), 38u);
  EXPECT_EQ(GameItemText("Dallas", "Green Bay", 1000, false), "Dallas        vs. GREEN BAY    ");
  // After the game: the teams and the new spread; a pick'em game shows "Pick".
  EXPECT_EQ(EnteredItemText("Dallas        vs. GREEN BAY         NL", -35), "Dallas        vs. GREEN BAY       -3.5");
  EXPECT_EQ(EnteredItemText("Dallas        vs. GREEN BAY         NL", 0), "Dallas        vs. GREEN BAY       Pick");
  EXPECT_EQ(EnteredItemText("Dallas        vs. GREEN BAY    ", 30), "Dallas        vs. GREEN BAY       +3.0");
  // A spread typed as 100 (or -100) is shown as typed, the way every other spread is.
  EXPECT_EQ(EnteredItemText("Dallas        vs. GREEN BAY       Pick", 1000), "Dallas        vs. GREEN BAY     +100.0");
  EXPECT_EQ(EnteredItemText("Dallas        vs. GREEN BAY       Pick", -1000), "Dallas        vs. GREEN BAY     -100.0");
}

TEST(WeekGameList, OneEntryPerGameInTheVisitorsOrderWithByesLeftOut) {
  // Week 3: 13 games among teams 1..26; teams 27..30 have their bye. Each
  // game sits in both teams' blocks, in different slots; the visitors are
  // numbered out of order against the homes.
  test::SeasonFixture f;
  std::vector<std::pair<int, int>> games;                                  // visitor, home
  for (int i = 0; i < 13; ++i) games.push_back({26 - 2 * i, 25 - 2 * i});  // 26 at 25, 24 at 23, ...
  for (const auto& [v, h] : games) {
    f.Game(v, 2, Fixture(3, v, h, -10 * v));
    f.Game(h, v % 3 + 1, Fixture(3, v, h, -10 * v));  // another slot in the home team's block
  }
  for (int t = 27; t <= 30; ++t) f.Game(t, 2, Fixture(4, t, t == 30 ? 27 : t + 1, 0));  // week 4, not 3
  const std::vector<WeekGame> list = ListOf(f, 3);
  ASSERT_EQ(list.size(), 13u);
  for (size_t i = 0; i < list.size(); ++i) {
    const int v = 2 + 2 * static_cast<int>(i), h = v - 1;  // ascending visitor numbers
    EXPECT_EQ(list[i].visitor, v);
    EXPECT_EQ(list[i].home, h);
    EXPECT_EQ(list[i].homeSpread, -10 * v);
    EXPECT_EQ(list[i].visitorSlot, 2);
    EXPECT_EQ(list[i].homeSlot, v % 3 + 1);
    EXPECT_FALSE(list[i].teamsUnset);
  }
  EXPECT_EQ(list[0].itemText, "Team2         vs. TEAM1           -2.0");
}

TEST(WeekGameList, TheFirstSlotOfTheWeekCounts) {
  // A damaged block with two games in the same week: the first slot is the one used.
  test::SeasonFixture f;
  f.Game(1, 0, Fixture(2, 1, 2, -30));
  f.Game(1, 1, Fixture(2, 1, 3, -70));
  f.Game(2, 5, Fixture(2, 1, 2, -30));
  const std::vector<WeekGame> list = ListOf(f, 2);
  ASSERT_EQ(list.size(), 1u);
  EXPECT_EQ(list[0].home, 2);
  EXPECT_EQ(list[0].visitorSlot, 0);
  EXPECT_EQ(list[0].homeSlot, 5);
}

TEST(WeekGameList, PlayoffWeeksListEverySlotWithItsCaption) {
  test::SeasonFixture f;
  f.PlayoffGame(19, 2, Fixture(19, 7, 8, 1000));
  f.PlayoffGame(19, 4, Fixture(19, 9, 10, -25));
  test::TempDir dir;
  f.WriteTo(dir);
  SeasonFile sched;
  ASSERT_TRUE(sched.Open(dir.path(), kScheduleFile, true));
  for (int g = 1; g <= 4; ++g)
    ASSERT_TRUE(sched.WriteText(24, PlayoffCaptionRecord(19, g), "Divisional Game " + std::to_string(g)));
  const std::vector<WeekGame> list = WeekGameList(sched, kClassicShape, Names(), 19);
  ASSERT_EQ(list.size(), 4u);
  EXPECT_TRUE(list[0].teamsUnset);
  EXPECT_EQ(list[0].itemText, "Divisional Game 1");
  EXPECT_EQ(list[0].caption, "Divisional Game 1");
  EXPECT_EQ(list[0].playoffGame, 1);
  EXPECT_FALSE(list[1].teamsUnset);
  EXPECT_EQ(list[1].itemText, "Team7         vs. TEAM8           NL");
  EXPECT_EQ(list[1].caption, "Divisional Game 2");
  EXPECT_EQ(list[3].itemText, "Team9         vs. TEAM10          -2.5");
  EXPECT_EQ(list[3].playoffGame, 4);
  // The conference round has two games and the final one; a slot stored
  // without a caption is still named in the list.
  const std::vector<WeekGame> conference = WeekGameList(sched, kClassicShape, Names(), 20);
  ASSERT_EQ(conference.size(), 2u);
  EXPECT_EQ(conference[1].itemText, "Playoff Game 2");
  EXPECT_EQ(WeekGameList(sched, kClassicShape, Names(), 21).size(), 1u);
}

TEST(PlayoffPairAllowed, DifferentTeamsNotAlreadyPlayingThatWeek) {
  GameRecord set;
  set.week = 18, set.visitor = 3, set.home = 4;
  GameRecord damaged;  // a pairing that is no pair: asked for afresh, it holds no team
  damaged.week = 18, damaged.visitor = 400, damaged.home = 5;
  const std::vector<GameRecord> week = {GameRecord{}, set, damaged, GameRecord{}};
  struct Case {
    int visitor, home;
    bool allowed;
  } cases[] = {{5, 6, true},  {6, 5, true},  {5, 5, false}, {3, 6, false}, {5, 3, false},
               {4, 6, false}, {6, 4, false}, {0, 6, false}, {31, 6, false}};
  for (const Case& c : cases)
    EXPECT_EQ(PlayoffPairAllowed(kClassicShape, c.visitor, c.home, week), c.allowed) << c.visitor << " at " << c.home;
}

}  // namespace
}  // namespace lm
