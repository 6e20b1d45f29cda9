// The Data menu on the scripted console: weekly data entry with its week
// list, prompts, corrections, saving and grading; "Missing Data..."; team
// schedules for both seasons; the database view; the turnover table.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <string>
#include <vector>

#include "support/classic_season.h"
#include "program_fixture.h"
#include "records/season_files.h"
#include "screens/data/missing_data.h"
#include "support/bet_and_pick_files.h"
#include "support/records.h"
#include "ui/screen.h"

namespace lm::test {
namespace {

constexpr char kCheck = static_cast<char>(251);

// $100 on team 7 at home to team 3 at -3.5 in week 4, at 10%.
const BetRecord kHomeBet = Bet({.week = 4,
                                .betType = BetType::kTeam,
                                .team1 = 7,
                                .team2 = 3,
                                .team1Home = Team1Home::kHome,
                                .line = -35,
                                .amount = 100,
                                .vig = 100});

// A season directory with games written into the teams' blocks.
struct Season {
  SeasonDir dir;
  SeasonFile Open(const char* name, bool create = false) {
    SeasonFile f;
    EXPECT_TRUE(f.Open(dir.path(), name, true, create)) << f.error();
    return f;
  }
  void Put(int team, int slot, const GameRecord& g) { Open(kScheduleFile).WriteGame(GameRecordNumber(team, slot), g); }
  // The game in both teams' blocks.
  void Both(int visitorSlot, int homeSlot, const GameRecord& g) {
    Put(g.visitor, visitorSlot, g);
    Put(g.home, homeSlot, g);
  }
  GameRecord Stored(int team, int slot) { return Open(kScheduleFile).ReadGame(GameRecordNumber(team, slot)); }
  void Bets(const std::vector<BetRecord>& bets) const { WriteBets(dir.path(), bets); }
  BetRecord Bet(int n) { return Open(kBetsFile, true).ReadBet(n); }
  void Division(int team, int division) {
    Open(kTeamsFile).WriteInt(DivisionRecord(team), static_cast<int16_t>(division));
  }
};

ScriptedConsole& Keys(ScriptedConsole& con, std::initializer_list<const char*> names) {
  for (const char* n : names) con.Named(n);
  return con;
}
// From the bar on "F1=Help": the Data menu's item (1..5).
ScriptedConsole& DataItem(ScriptedConsole& con, int item) {
  con.Named("Right");
  for (int i = 1; i < item; ++i) con.Named("Down");
  return con.Named("Enter");
}
ScriptedConsole& Team(ScriptedConsole& con, int team) {
  con.Named("Home");
  for (int i = 1; i < team; ++i) con.Named("Down");
  return con.Named("Enter");
}
ScriptedConsole& Values(ScriptedConsole& con, const std::vector<int>& values) {
  for (int v : values) con.Type(std::to_string(v)).Named("Enter");
  return con;
}

std::string Blanks(int n) { return std::string(static_cast<size_t>(n), ' '); }

struct DataEntry : ::testing::Test {
  Season season;
  Program p{season.dir.path()};
  const lm::ColourSet& colours() { return p.state.display.ColourSet; }
  void SetUp() override {
    // Team 3: weeks 1..5 with its bye in week 2; weeks 1 and 3 entered.
    season.Both(0, 0, Played(Game(1, 3, 9), 10, 100, 200, 1, 20, 120, 220, 2));
    season.Both(0, 1, Played(Game(3, 11, 3), 13, 90, 150, 0, 27, 140, 210, 1));
    season.Both(2, 0, Game(4, 3, 7, -35));  // team 7's slot 0
    season.Both(3, 0, Game(5, 3, 12));
    ASSERT_TRUE(p.Start());
  }
};

TEST_F(DataEntry, WeekListMarksInitialWeekAndTheRefusedBye) {
  p.con.Named("Right").Snap().Named("Enter");
  Team(p.con, 3).Snap();
  Keys(p.con, {"Up", "Up", "Enter"}).Snap();  // week 2, the bye: the list stays
  Keys(p.con, {"Esc"}).Snap();
  p.Loop();
  ASSERT_EQ(p.shots.size(), 4u);
  const Shot& list = p.shots[1];
  EXPECT_EQ(list.Text(4, 58, 5), std::string("1   ") + kCheck);
  EXPECT_EQ(list.Text(5, 58, 5), "2   -");
  EXPECT_EQ(list.Text(6, 58, 5), std::string("3   ") + kCheck);
  EXPECT_EQ(list.Text(7, 58, 5), std::string("4   ") + '\0');
  EXPECT_EQ(list.Text(8, 58, 5), std::string("5   ") + '\0');
  EXPECT_EQ(list.Text(9, 58, 5), "6   -");
  EXPECT_EQ(list.Text(20, 58, 5), "17  -");
  EXPECT_EQ(list.At(7, 58).attr, colours().highlightAttr);  // opens on week 4
  EXPECT_EQ(p.shots[2].Text(5, 58, 5), "2   -");
  EXPECT_EQ(p.shots[2].At(5, 58).attr, colours().highlightAttr);
  EXPECT_EQ(p.shots[2].Text(8, 10, 6), p.shots[1].Text(8, 10, 6));  // no entry window
  // Esc: the week list and the team list are gone, the screen as before.
  EXPECT_EQ(p.shots[3].cells, p.shots[0].cells);
  EXPECT_EQ(season.Stored(3, 2), Game(4, 3, 7, -35));
}

struct SideCase {
  const char* name;
  int team;  // 3 (the visitor) or 7 (the home team)
};

class EntrySide : public DataEntry, public ::testing::WithParamInterface<SideCase> {};

TEST_P(EntrySide, OwnValuesGoToTheTeamsHalf) {
  const SideCase& c = GetParam();
  season.Bets({kHomeBet,
               Bet(kHomeBet, {.betType = BetType::kOver, .team1Home = Team1Home::kTotals, .line = 410, .amount = 50})});
  DataItem(p.con, 1);
  Team(p.con, c.team);
  p.con.Named("Enter");  // the initial week, 4
  Values(p.con, {120, 230, 90, 180, 24, 17, 1, 3}).Snap();
  p.con.Wait(18).Snap().Type("y").Snap();
  p.Loop();
  ASSERT_EQ(p.shots.size(), 3u);
  const Shot& s = p.shots[0];
  const int opponent = 10 - c.team;
  EXPECT_EQ(s.Text(8, 10, 54),
            "Week # 4  Data For:  " + FixtureTeamName(c.team) + "  vs.  " + FixtureTeamName(opponent));
  EXPECT_EQ(s.Text(10, 10, 31), "Yards Rushing Offense [0] ?    ");
  EXPECT_EQ(s.Text(10, 41, 3), "120");
  EXPECT_EQ(s.At(10, 41).attr, colours().boxAttr);
  EXPECT_EQ(s.Text(17, 10, 23), "Turnovers - Takeaways [");
  EXPECT_EQ(s.Text(18, 31, 19), "Data Correct? (Y/N)");
  // The clock at row 24, column 70, a second further after 18 ticks.
  const int clockAttr = colours().barAttr / 16 + 8;
  EXPECT_EQ(s.At(24, 70).attr, clockAttr);
  EXPECT_EQ(s.Text(24, 72, 1), ":");
  EXPECT_NE(p.shots[1].Text(24, 70, 11), s.Text(24, 70, 11));
  // Leaving: clock off, its cells blanked in its attribute, window closed.
  const Shot& after = p.shots[2];
  EXPECT_EQ(after.Text(24, 70, 11), Blanks(11));
  EXPECT_EQ(after.At(24, 80).attr, clockAttr);
  EXPECT_FALSE(p.state.kit.clockOn);
  EXPECT_NE(after.Text(8, 10, 4), "Week");

  const GameRecord own = season.Stored(c.team, c.team == 3 ? 2 : 0);
  const GameRecord other = season.Stored(opponent, opponent == 3 ? 2 : 0);
  if (c.team == 3) {  // the visitor
    EXPECT_EQ(own, Played(Game(4, 3, 7, -35), 24, 120, 230, 1, 17, 90, 180, 3));
  } else {
    EXPECT_EQ(own, Played(Game(4, 3, 7, -35), 17, 90, 180, 3, 24, 120, 230, 1));
  }
  EXPECT_EQ(other, Game(4, 3, 7, -35));  // the opponent's copy is untouched
  // The bets on the game are graded from the copy just written.
  const bool homeWon = c.team == 7;  // 24-17 for the team entered
  const BetRecord home = season.Bet(1);
  EXPECT_EQ(home.result, homeWon ? BetResult::kWon : BetResult::kLost);
  EXPECT_EQ(home.team1Score, homeWon ? 24 : 17);
  EXPECT_EQ(season.Bet(2).result, BetResult::kPush);  // over 41.0, and 24 + 17 is 41: a push
}

INSTANTIATE_TEST_SUITE_P(Sides, EntrySide, ::testing::Values(SideCase{"Visitor", 3}, SideCase{"Home", 7}),
                         [](const ::testing::TestParamInfo<SideCase>& i) { return std::string(i.param.name); });

TEST_F(DataEntry, EnterKeepsValuesAndCorrectionsWrapAround) {
  // Week 1, already entered (team 3 the visitor: own 10 100 200 1, opponent's 20 120 220 2).
  DataItem(p.con, 1);
  Team(p.con, 3);
  Keys(p.con, {"Home", "Enter"});
  for (int i = 0; i < 8; ++i) p.con.Named("Enter");
  p.con.Snap();
  p.con.Type("x").Type("N").Snap();    // other keys are ignored
  Keys(p.con, {"Up"}).Snap();          // from row 10 up to row 17
  Keys(p.con, {"Enter"}).Snap();       // the marked row opens
  p.con.Type("5").Named("Enter").Snap();
  p.con.Type("n");
  for (int i = 0; i < 8; ++i) p.con.Named("Down");                // 10 -> 17 -> 10
  p.con.Snap().Named("Down").Named("Enter").Named("Esc").Snap();  // row 11 kept
  p.con.Type("Y");
  p.Loop();
  ASSERT_EQ(p.shots.size(), 7u);
  const uint8_t text = colours().textAttr, box = colours().boxAttr;
  const uint8_t hidden = static_cast<uint8_t>(text / 16 * 17);
  const Shot& kept = p.shots[0];
  EXPECT_EQ(kept.Text(10, 10, 30), "Yards Rushing Offense [100] ? ");
  EXPECT_EQ(kept.Text(10, 41, 3), "100");
  EXPECT_EQ(kept.Text(16, 41, 3), "  1");
  EXPECT_EQ(kept.At(16, 43).attr, box);
  EXPECT_EQ(kept.Text(15, 10, 27), "Points Scored Against [20] ");

  const Shot& marked = p.shots[1];
  EXPECT_EQ(marked.Text(18, 31, 19), "Make Corrections...");
  EXPECT_EQ(marked.At(10, 40).ch, 16);
  EXPECT_EQ(marked.At(10, 44).ch, 17);
  EXPECT_EQ(marked.At(10, 40).attr, text);
  const Shot& wrapped = p.shots[2];
  EXPECT_EQ(wrapped.At(17, 40).attr, text);
  EXPECT_EQ(wrapped.At(17, 44).attr, text);
  EXPECT_EQ(wrapped.At(10, 40).attr, hidden);
  EXPECT_EQ(wrapped.At(10, 44).attr, hidden);
  EXPECT_EQ(p.shots[3].Text(17, 40, 5), "\x10   \x11");
  const Shot& corrected = p.shots[4];
  EXPECT_EQ(corrected.Text(17, 41, 3), "  5");
  EXPECT_EQ(corrected.At(17, 40).attr, hidden);
  EXPECT_EQ(corrected.Text(18, 31, 19), "Data Correct? (Y/N)");
  EXPECT_EQ(p.shots[5].At(10, 40).attr, text);  // eight times down: back on row 10
  EXPECT_EQ(p.shots[5].At(17, 40).attr, hidden);
  EXPECT_EQ(p.shots[6].Text(11, 41, 3), "200");  // Esc kept row 11
  EXPECT_EQ(season.Stored(3, 0), Played(Game(1, 3, 9), 10, 100, 200, 1, 20, 120, 220, 5));
}

TEST_F(DataEntry, EscDuringTheEntryWritesNothing) {
  season.Bets({kHomeBet});
  const std::string sched = season.dir.dir.Read(kScheduleFile), bets = season.dir.dir.Read(kBetsFile);
  DataItem(p.con, 1);
  Team(p.con, 3).Named("Enter");
  Values(p.con, {120, 230}).Type("9").Named("Esc").Snap();
  p.Loop();
  ASSERT_EQ(p.shots.size(), 1u);
  EXPECT_EQ(p.shots[0].Text(24, 70, 11), Blanks(11));
  EXPECT_FALSE(p.state.kit.clockOn);
  EXPECT_EQ(season.dir.dir.Read(kScheduleFile), sched);
  EXPECT_EQ(season.dir.dir.Read(kBetsFile), bets);
}

TEST_F(DataEntry, AFailedWriteIsShownAndNothingIsGraded) {
  season.Bets({kHomeBet});
  const std::string sched = season.dir.dir.Read(kScheduleFile), bets = season.dir.dir.Read(kBetsFile);
  ::chmod(season.dir.File(kScheduleFile).c_str(), 0444);
  DataItem(p.con, 1);
  Team(p.con, 3).Named("Enter");
  Values(p.con, {120, 230, 90, 180, 24, 17, 1, 3}).Type("y").Snap().Type("x").Snap();
  p.Loop();
  ::chmod(season.dir.File(kScheduleFile).c_str(), 0644);
  ASSERT_EQ(p.shots.size(), 2u);
  EXPECT_EQ(p.shots[0].Text(18, 10, 59), "Not Saved! Cannot write SCHED96P.DAT: the file is read-only");
  std::vector<int> tones;
  for (const SpeakerEvent& e : p.con.speaker)
    if (e.frequency != 0) tones.push_back(e.frequency);
  EXPECT_EQ(tones, (std::vector<int>{750, 480}));
  EXPECT_NE(p.shots[1].Text(8, 10, 4), "Week");  // a key closes the window
  EXPECT_EQ(season.dir.dir.Read(kScheduleFile), sched);
  EXPECT_EQ(season.dir.dir.Read(kBetsFile), bets);
}

TEST_F(DataEntry, ADamagedRecordIsNoGame) {
  GameRecord damaged = Game(4, 3, 45);
  damaged.visitorPoints = 7;
  season.Put(3, 2, damaged);
  GameRecord badWeek = Game(30, 3, 8);
  season.Put(3, 3, badWeek);
  DataItem(p.con, 1);
  Team(p.con, 3).Snap();
  Keys(p.con, {"Home", "Down", "Down", "Down", "Enter"}).Snap().Named("Esc");  // week 4: refused
  p.Loop();
  ASSERT_EQ(p.shots.size(), 2u);
  EXPECT_EQ(p.shots[0].Text(7, 58, 5), "4   -");
  EXPECT_EQ(p.shots[0].Text(8, 58, 5), "5   -");
  EXPECT_EQ(p.shots[0].At(4, 58).attr, colours().highlightAttr);  // every game entered: week 1
  EXPECT_EQ(p.shots[1].At(7, 58).attr, colours().highlightAttr);
  EXPECT_EQ(season.Stored(3, 2), damaged);
}

// F1 at each step of the entry opens help on that step's topic, and the
// step goes on afterwards.
TEST(DataEntryHelp, EachStepHasItsTopic) {
  struct Case {
    std::vector<const char*> keys;  // from the week list of team 3
    int topic;
  };
  const Case cases[] = {
      {{}, 37},
      {{"Enter"}, 160},
      {{"Enter", "Enter", "Enter", "Enter", "Enter", "Enter", "Enter", "Enter", "Enter"}, 200},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.topic);
    Season season;
    season.dir.topics = {{10, 3}, {20, 3}, {33, 3}, {37, 3}, {160, 3}, {200, 3}, {260, 3}};
    season.dir.WriteHelp();
    season.Both(0, 0, Game(4, 3, 7));
    Program p(season.dir.path());
    ASSERT_TRUE(p.Start());
    DataItem(p.con, 1);
    Team(p.con, 3);
    for (const char* k : c.keys) p.con.Named(k);
    p.con.Named("F1").Snap().Named("Esc").Snap();
    p.Loop();
    ASSERT_EQ(p.shots.size(), 2u);
    EXPECT_EQ(p.shots[0].Text(9, 6, static_cast<int>(TopicLine(c.topic, 1).size())), TopicLine(c.topic, 1));
    EXPECT_NE(p.shots[1].Text(9, 6, 5), "Topic");  // the help is gone, the step goes on
    EXPECT_EQ(p.state.ui.HelpTopic, c.topic);
  }
}

struct MissingData : ::testing::Test {
  Season season;
  Program p{season.dir.path()};
  void SetUp() override {
    season.Both(0, 0, Game(4, 3, 7));
    season.Both(0, 0, Played(Game(4, 12, 20), 3, 40, 50, 1, 0, 0, 0, 0));  // team 20 entered too
    season.Both(1, 1, Game(4, 25, 26));
    season.Put(25, 1, Played(Game(4, 25, 26), 10, 1, 1, 1, 3, 1, 1, 1));  // team 25's copy entered
    season.Both(1, 1, Game(5, 9, 10));
    ASSERT_TRUE(p.Start());
    p.state.season.CurrentWeek = 5;
  }
};

TEST_F(MissingData, ListsTheTeamsLackingLastWeeksResults) {
  DataItem(p.con, 2).Snap();
  Keys(p.con, {"Down", "Down", "Enter"}).Snap();  // Team 26
  p.Loop();
  ASSERT_EQ(p.shots.size(), 2u);
  EXPECT_EQ(p.shots[0].Text(4, 36, 13), FixtureTeamName(3));
  EXPECT_EQ(p.shots[0].Text(5, 36, 13), FixtureTeamName(7));
  EXPECT_EQ(p.shots[0].Text(6, 36, 13), FixtureTeamName(26));
  EXPECT_EQ(p.shots[0].At(7, 34).ch, 200);        // three entries: the frame's bottom on row 7
  EXPECT_EQ(p.shots[1].Text(4, 58, 5), "1   -");  // team 26's week list
  EXPECT_EQ(p.shots[1].At(7, 58).attr, p.state.display.ColourSet.highlightAttr);
  EXPECT_EQ(p.state.ui.SelectedTeam, 26);
}

TEST_F(MissingData, EnteringSetsTheSelectedTeamBackToOne) {
  DataItem(p.con, 2);
  Keys(p.con, {"Down", "Enter", "Enter"});  // team 7, week 4
  Values(p.con, {1, 2, 3, 4, 5, 6, 7, 8}).Type("y").Snap();
  p.Loop();
  EXPECT_EQ(p.state.ui.SelectedTeam, 1);
  EXPECT_EQ(season.Stored(7, 0), Played(Game(4, 3, 7), 6, 3, 4, 8, 5, 1, 2, 7));
}

TEST_F(MissingData, AllEnteredDimsTheItem) {
  struct Case {
    int currentWeek;
    const char* text;
  } cases[] = {{6, "All Data Entered For Week # 5"}, {1, "All Data Entered For Week # 0"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    // Week 5: team 9 and 10 entered.
    season.Both(1, 1, Played(Game(5, 9, 10), 3, 4, 5, 6, 7, 8, 9, 10));
    p.state.season.CurrentWeek = static_cast<int16_t>(c.currentWeek);
    EntryOf(p.state.ui.MenuDisabled, MenuItem::MissingData) = false;
    p.shots.clear();
    p.con.Snap().Type("x");
    RunMenuItem(p.state, MenuItem::MissingData);
    ASSERT_EQ(p.shots.size(), 1u);
    EXPECT_EQ(p.shots[0].Text(17, 25, 29), c.text);
    EXPECT_EQ(p.shots[0].At(16, 23).ch, 201);  // the window's corner
    EXPECT_TRUE(EntryOf(p.state.ui.MenuDisabled, MenuItem::MissingData));
  }
}

struct Views : ::testing::Test {
  Season season;
  Program p{season.dir.path()};
  void SetUp() override {
    // Team 5 this season: an away win at 9 (5 favoured by 3.5), a home tie at
    // a pick'em with 12, a game without a line, and one not played.
    GameRecord a = Played(Game(1, 5, 9, 35), 24, 120, 250, 2, 17, 95, 301, 0);
    season.Both(0, 0, a);
    season.Both(0, 1, Played(Game(2, 12, 5, 0), 17, 80, 200, 1, 17, 110, 190, 3));
    season.Both(2, 2, Played(Game(3, 5, 20, -1000), 10, 60, 150, 4, 27, 130, 240, 1));
    season.Both(3, 3, Game(4, 14, 5, -60));
    // Last season: its own dates and a loss at home.
    SeasonFile last = season.Open(kLastSeasonFile);
    last.WriteText(6, WeekDateRecord(1, true), "950903");
    last.WriteText(6, WeekDateRecord(2, true), "950910");
    last.WriteGame(LastSeasonRecordNumber(5, 0), Played(Game(2, 6, 5, -70), 21, 1, 1, 1, 14, 1, 1, 1));
    // Divisions: teams 5, 9, 12 in division 2.
    for (int t : {5, 9, 12}) season.Division(t, 2);
    ASSERT_TRUE(p.Start());
    p.state.season.CurrentWeek = 2;
  }
  const lm::ColourSet& colours() { return p.state.display.ColourSet; }
};

TEST_F(Views, TeamScheduleOfThisSeason) {
  p.con.Named("Right").Named("Down").Named("Down").Snap().Named("Enter").Snap();
  p.con.Named("Enter");  // "1996 Schedules"
  Team(p.con, 5).Snap().Type("x").Snap().Named("Esc").Snap();
  p.Loop();
  ASSERT_EQ(p.shots.size(), 5u);
  EXPECT_EQ(p.shots[1].Text(14, 8, 14), "1996 Schedules");
  EXPECT_EQ(p.shots[1].Text(15, 8, 14), "1995 Schedules");
  const Shot& s = p.shots[2];
  EXPECT_EQ(s.At(3, 34).ch, 181);
  EXPECT_EQ(s.At(3, 69).ch, 198);
  const std::string title = "1996 Schedule For Team 5";
  EXPECT_EQ(s.Text(3, 52 - static_cast<int>(title.size()) / 2, static_cast<int>(title.size())), title);
  EXPECT_EQ(s.At(3, 40).attr, colours().boxAttr);
  EXPECT_EQ(s.Text(4, 31, 7), "Record:");
  EXPECT_EQ(s.Text(4, 39, 15), " 1- 1- 1  (50%)");   // the game without a line counts here
  EXPECT_EQ(s.Text(5, 39, 16), " 1- 0- 1  (100%)");  // but not against the spread
  EXPECT_EQ(s.Text(4, 60, 13), "Total PF:  51");
  EXPECT_EQ(s.Text(5, 60, 13), "Total PA:  61");
  EXPECT_EQ(s.Text(6, 30, 44), "Date    Opponent      PF   PA   Spread   ATS");
  EXPECT_EQ(s.Text(8, 29, 43), "09/01  TEAM 9          24   17    -3.5    W");
  EXPECT_EQ(s.Text(9, 29, 44), "09/08  Team 12         17   17    Pick     T");
  EXPECT_EQ(s.Text(10, 29, 44), "09/15  TEAM 20         10   27      NL      ");
  EXPECT_EQ(s.Text(11, 29, 44), "09/22  Team 14          0    0      -6      ");
  EXPECT_EQ(s.At(8, 29).attr, colours().textAttr);
  // A key brings the team list back; Esc there ends the command and the
  // season list goes with it.
  EXPECT_EQ(p.shots[3].Text(8, 36, 13), FixtureTeamName(5));
  // (The Data menu itself, rows 2..10 up to column 31, is the menu bar's to redraw.)
  for (int r = 2; r <= 24; ++r)
    for (int col = r <= 10 ? 32 : 1; col <= 80; ++col)
      ASSERT_EQ(p.shots[4].At(r, col), p.shots[0].At(r, col)) << r << "," << col;
}

TEST_F(Views, TeamScheduleOfLastSeasonUsesItsOwnDates) {
  DataItem(p.con, 3).Named("Down").Named("Enter");
  Team(p.con, 5).Snap();
  p.Loop();
  ASSERT_EQ(p.shots.size(), 1u);
  const Shot& s = p.shots[0];
  EXPECT_EQ(s.Text(3, 40, 24), "1995 Schedule For Team 5");
  EXPECT_EQ(s.Text(8, 29, 45), "09/10  Team 6          14   21      -7      L");
  EXPECT_EQ(s.Text(4, 39, 13), " 0- 1- 0  (0%");
  EXPECT_EQ(s.Text(5, 39, 13), " 0- 1- 0  (0%");
}

TEST_F(Views, DatabaseViewShowsEveryStoredFigure) {
  DataItem(p.con, 5);
  Team(p.con, 5).Snap().Type("x").Named("Esc");
  p.Loop();
  ASSERT_EQ(p.shots.size(), 1u);
  const Shot& s = p.shots[0];
  EXPECT_EQ(s.Text(5, 25, 30), "\xB5 Database For " + FixtureTeamName(5) + " \xC6");
  EXPECT_EQ(s.Text(6, 9, 62), "Date    Opponent     Spread    PF-PA     Offense       Defense");
  EXPECT_EQ(s.Text(8, 8, 65), "09/01  TEAM 9          -3.5    24- 17   120- 250- 2    95- 301- 0");
  EXPECT_EQ(s.Text(9, 8, 65), "09/08  Team 12         Pick    17- 17   110- 190- 3    80- 200- 1");
  EXPECT_EQ(s.Text(10, 8, 65), "09/15  TEAM 20           NL    10- 27    60- 150- 4   130- 240- 1");
  EXPECT_EQ(s.Text(12, 8, 20), Blanks(20));  // slot 4 holds no game
}

// The team list of "Team Schedules..." and "View Database..." is the
// command's own list: F1 there gives the command's help topic, and Esc
// keeps the team last chosen, on which the next team list opens.
TEST(ViewsTeamList, KeepsTheTeamAndTheCommandsTopic) {
  struct Case {
    int item;
    std::vector<const char*> season;  // keys of the season list
    int topic;
  };
  const Case cases[] = {{3, {"Enter"}, 40}, {3, {"Down", "Enter"}, 40}, {5, {}, 60}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.item);
    Season season;
    season.dir.topics = {{10, 3}, {20, 3}, {33, 3}, {40, 3}, {60, 3}, {260, 3}};
    season.dir.WriteHelp();
    Program p(season.dir.path());
    ASSERT_TRUE(p.Start());
    DataItem(p.con, c.item);
    for (const char* k : c.season) p.con.Named(k);
    Team(p.con, 5).Type("x");  // the team's table, closed by a key
    p.con.Named("F1").Snap().Named("Esc").Named("Esc");
    p.con.Named("Home").Named("Enter").Snap().Named("Esc");  // "Data Entry..."'s team list
    p.Loop();
    ASSERT_EQ(p.shots.size(), 2u);
    EXPECT_EQ(p.shots[0].Text(9, 6, static_cast<int>(TopicLine(c.topic, 1).size())), TopicLine(c.topic, 1));
    EXPECT_EQ(p.shots[1].Text(8, 36, 13), FixtureTeamName(5));
    EXPECT_EQ(p.shots[1].At(8, 36).attr, p.state.display.ColourSet.highlightAttr);
  }
}

TEST_F(Views, TurnoverTableOfADivisionRemembersTheDivision) {
  DataItem(p.con, 4).Snap();
  Keys(p.con, {"Down", "Enter"}).Snap().Type("x");
  p.con.Named("Enter").Snap().Named("Esc");
  p.Loop();
  ASSERT_EQ(p.shots.size(), 3u);
  EXPECT_EQ(p.shots[0].Text(6, 36, 16), "American East   ");
  EXPECT_EQ(p.shots[0].Text(11, 36, 16), "National West   ");
  const Shot& s = p.shots[1];
  EXPECT_EQ(s.Text(9, 27, 27), "American Central Conference");
  EXPECT_EQ(s.Text(11, 15, 51), "Team            GA  TA   +/-  Gms   Avg GA   Avg TA");
  // Team 5: week 1 away (GA 2, TA 0), week 2 at home (GA 3, TA 1); week 3 is after the current week.
  EXPECT_EQ(s.Text(13, 15, 50), FixtureTeamName(5) + "    5   1    -4    2     2.5      0.5");
  EXPECT_EQ(s.Text(14, 15, 50), FixtureTeamName(9) + "    0   2    +2    1     0.0      2.0");
  EXPECT_EQ(s.Text(15, 15, 50), FixtureTeamName(12) + "    1   3    +2    1     1.0      3.0");
  EXPECT_EQ(s.At(13, 15).attr, colours().barAttr);
  EXPECT_EQ(s.Text(16, 15, 13), Blanks(13));
  // The next run opens on the division chosen.
  EXPECT_EQ(p.shots[2].At(7, 36).attr, colours().highlightAttr);
  EXPECT_EQ(p.state.ui.SelectedDivision, 2);
}

}  // namespace
}  // namespace lm::test
