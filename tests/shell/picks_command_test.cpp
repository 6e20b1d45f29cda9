// "Picks..." run as a whole program on the scripted console: the game window
// with the worked example of the ratings, the entry answers, the bets, the
// files written and their failures, a playoff week's team entry, and a real
// week of 1996 typed in game by game.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include "support/classic_season.h"
#include "support/file_size_limit.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "cli/card_command.h"
#include "database/import.h"
#include "database/totals_lines.h"
#include "picks/team_statistics.h"
#include "program_fixture.h"
#include "records/season_files.h"
#include "support/bet_and_pick_files.h"
#include "support/records.h"
#include "support/season_fixture.h"

namespace lm::test {
namespace {

// Rows of the screen as text (trailing blanks removed) at one snapshot.
std::string RowOf(const Shot& s, int row) {
  ScriptedConsole c;
  c.cells = s.cells;
  return Row(c, row);
}

// The text at (row, col) as long as want, for comparing with want.
std::string At(const Shot& s, int row, int col, const std::string& want) {
  return s.Text(row, col, static_cast<int>(want.size()));
}
#define EXPECT_SHOWS(shot, row, col, want) EXPECT_EQ(At((shot), (row), (col), (want)), (want))

// Alt+A, Enter: "Picks..." from the Analysis menu.
void OpenPicks(ScriptedConsole& con) { con.Alt('a').Named("Enter"); }

// The figures of one game: spread, totals line, vig (manual vig), then Y.
void Figures(ScriptedConsole& con, const std::string& spread, const std::string& totals,
             const std::string& vig = "10") {
  TypeNumber(con, spread);
  TypeNumber(con, totals);
  TypeNumber(con, vig);
  con.Type("y");
}

GameRecord GameAt(const std::string& dir, int recNo) {
  SeasonFile f;
  EXPECT_TRUE(f.Open(dir, kScheduleFile, false));
  return f.ReadGame(recNo);
}

// The worked example of the ratings (home team 5, home-field 3, visitor 10,
// four games each in weeks 1..4, their game in week 5) in a season the
// program starts on, with names "Team N" and the fixture's week dates.
struct WorkedSeason {
  SeasonDir season;
  WorkedSeason() {
    SeasonFixture f = WorkedExample();
    for (int t = 1; t <= 30; ++t) f.TeamName(t, FixtureTeamName(t));
    for (int w = 1; w <= 21; ++w) f.WeekDate(w, std::to_string(FixtureWeekDates()[static_cast<size_t>(w)]));
    // The week's game without a line yet, as a schedule holds it before the
    // lines are out: the window offers nothing.
    FixtureGame thisWeek = Spoiler(5, 5, 10);
    thisWeek.homeSpread = kNoLineSpread;
    f.Game(5, 4, thisWeek);
    f.Game(10, 4, thisWeek);
    f.WriteTo(season.dir);
  }
  std::string dir() const { return season.path(); }
};

// A program on the season in week 5, four games used, last season off, manual vig.
struct WeekFive {
  explicit WeekFive(const std::string& dir) : p(dir) {
    ok = p.Start();
    p.state.season.CurrentWeek = 5;
    p.state.settings.PreviousGamesUsed = 4;
    p.state.season.UseLastYearStats = false;
    p.state.settings.AutoVig = false;
  }
  Program p;
  bool ok = false;
};

const std::string kZero(1, '\0');  // the sign cell of a value that is not positive

// A list item: the visitor as stored, the home team in capitals, the spread text.
std::string Item(int visitor, int home, const std::string& spreadText) {
  std::string h = FixtureTeamName(home);
  for (char& c : h) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return FixtureTeamName(visitor) + " vs. " + h + " " + spreadText;
}

TEST(PicksCommand, TheWorkedExampleThroughTheScreen) {
  WorkedSeason w;
  WeekFive r(w.dir());
  ASSERT_TRUE(r.ok);
  ScriptedConsole& con = r.p.con;
  std::vector<std::vector<PickRecord>> picksAt;  // PICKS96P.DAT at each snapshot
  std::vector<int16_t> spreadsAt;
  std::vector<std::pair<int16_t, int16_t>> linesAt;  // LINES96P.DAT: both copies of the game
  std::vector<std::string> cardAt;                   // the game's row of `card --csv` for week 5
  con.onSnap = [&](ScriptedConsole& c) {
    r.p.shots.push_back(r.p.Now());
    (void)c;
    picksAt.push_back(ReadPicks(w.dir()));
    spreadsAt.push_back(GameAt(w.dir(), GameRecordNumber(10, 4)).homeSpread);
    TotalsLines lines;
    std::string error;
    EXPECT_TRUE(ReadTotalsLines(w.dir(), kClassicShape, &lines, &error)) << error;
    linesAt.push_back({lines.OfSlot(kClassicShape, 10, 4), lines.OfSlot(kClassicShape, 5, 4)});
    std::ostringstream out, err;
    const std::string csv = w.season.dir.File("card.csv");
    EXPECT_EQ(RunCard({"--data", w.dir(), "--week", "5", "--csv", csv}, out, err, 960901), 0) << err.str();
    const std::string text = w.season.dir.Read("card.csv");
    const size_t row = text.find("\r\n5,");
    cardAt.push_back(row == std::string::npos ? "" : text.substr(row + 2, text.find('\r', row + 2) - row - 2));
  };
  OpenPicks(con);
  con.Snap();  // 0: the list
  const char* spreads[] = {"-3", "-12", "-13", "-3"};
  const bool bigMove[] = {false, true, false, true};  // asked "Replace ... With ...?", answered Y
  const char* totals[] = {"44.5", "47", "47.5", ""};
  for (int i = 0; i < 4; ++i) {
    con.Named("Enter");
    TypeNumber(con, spreads[i]);
    if (bigMove[i]) con.Type("y");
    if (*totals[i] == '\0') con.Named("Backspace");  // the stored line taken away: no line
    TypeNumber(con, totals[i]);
    TypeNumber(con, "10");
    con.Type("y");
    con.Snap();  // 1, 3, 5, 7: the ratings, "Place A Bet?"
    con.Type("n");
    con.Snap();  // 2, 4, 6, 8: the list again
  }
  // The last game has no totals line: one bet, a team bet, asked without the bet type.
  // Its stored spread is kept with Enter; the stored no line offers nothing.
  con.Named("Enter");
  Figures(con, "", "");
  con.Type("y").Snap();  // 9
  con.Named("Esc").Type("n").Named("Esc");
  r.p.Loop();
  const auto& shots = r.p.shots;
  ASSERT_EQ(shots.size(), 10u);

  EXPECT_EQ(shots[0].Text(4, 33, 38), Item(10, 5, "  NL  "));

  // Name (13), then the figures right-aligned in 7, 12, 12 and 12 cells.
  const std::string visitorRow =
      "Team 10      "
      "     20"
      "          21"
      "           4"
      "          -2";
  const std::string homeRow =
      "TEAM 5       "
      "     33"
      "          32"
      "           4"
      "           6";
  const std::string heading = "  Team           Pts/Yd     Sum/Avg       #GMS       Net TO";
  for (int i : {1, 3, 5, 7}) {
    const Shot& s = shots[static_cast<size_t>(i)];
    EXPECT_EQ(s.Text(13, 11, static_cast<int>(heading.size())), heading) << i;
    EXPECT_EQ(s.Text(15, 11, static_cast<int>(visitorRow.size())), visitorRow) << i;
    EXPECT_EQ(s.Text(16, 11, static_cast<int>(homeRow.size())), homeRow) << i;
    EXPECT_EQ(shots[static_cast<size_t>(i)].Text(23, 8, 19), "Place A Bet?  (Y/N)") << i;
  }
  // The window's separators, in the frame's colours.
  const std::string rule = "\xC7" + std::string(67, '\xC4') + "\xB6";
  for (int row : {6, 22}) {
    EXPECT_EQ(shots[1].Text(row, 6, 69), rule) << row;
    EXPECT_EQ(shots[1].At(row, 40).attr, r.p.state.display.ColourSet.boxAttr) << row;
  }
  EXPECT_SHOWS(shots[1], 7, 8, " Gm Date:  09/29/96" + std::string(20, ' ') + "Week #:  5");
  EXPECT_EQ(shots[1].At(7, 8).attr, r.p.state.display.ColourSet.textAttr);
  // -3: both methods for the home team.
  EXPECT_EQ(shots[1].Text(18, 11, 47), "Play:  TEAM 5 " + kZero + "-3" + std::string(22, ' ') + "PSR: ???");
  EXPECT_EQ(shots[1].Text(20, 11, 46), " U/O:  47    (Play Over) " + std::string(14, ' ') + "HFA:  3");
  EXPECT_EQ(
      picksAt[1],
      (std::vector<PickRecord>{Pick(
          {.week = 5, .pickSide = PickSide::kHome, .pickedTeam = 5, .otherTeam = 10, .line = -30, .gamesUsed = 4})}));
  EXPECT_EQ(spreadsAt[1], -30);
  EXPECT_EQ(shots[2].Text(4, 33, 38), Item(10, 5, "  -3.0"));
  // -12: the methods disagree; the pick is withdrawn.
  EXPECT_EQ(shots[3].Text(18, 11, 47), "Play:  None                            PSR:  0 ");
  EXPECT_EQ(shots[3].Text(20, 11, 22), " U/O:  47    (No Play)");
  EXPECT_EQ(picksAt[3], (std::vector<PickRecord>{Pick({.week = 5,
                                                       .pickSide = PickSide::kWithdrawn,
                                                       .pickedTeam = 5,
                                                       .otherTeam = 10,
                                                       .line = -120,
                                                       .gamesUsed = 4})}));
  EXPECT_EQ(spreadsAt[3], -120);
  // -13: a projected margin of exactly 0 counts for the visitor.
  EXPECT_EQ(shots[5].Text(18, 11, 47), "Play:  Team 10 + 13" + std::string(20, ' ') + "PSR: ???");
  EXPECT_EQ(shots[5].Text(20, 11, 25), " U/O:  47    (Play Under)");
  EXPECT_EQ(picksAt[5], (std::vector<PickRecord>{Pick({.week = 5,
                                                       .pickSide = PickSide::kVisitor,
                                                       .pickedTeam = 10,
                                                       .otherTeam = 5,
                                                       .line = 130,
                                                       .gamesUsed = 4})}));
  // -3 again without a totals line: the one record is replaced once more.
  EXPECT_EQ(shots[7].Text(9, 8, 18), "U/O Line:  No Line");
  EXPECT_EQ(shots[7].Text(20, 11, 22), " U/O:  47    (No Play)");
  EXPECT_EQ(
      picksAt[7],
      (std::vector<PickRecord>{Pick(
          {.week = 5, .pickSide = PickSide::kHome, .pickedTeam = 5, .otherTeam = 10, .line = -30, .gamesUsed = 4})}));
  EXPECT_EQ(shots[9].Text(23, 8, 41), "Select Your Team:  1=TEAM 5  2=Team 10   ");
  // The totals line is kept with the spread in both copies of the game
  // (none before the first game, 0 for no line), and `card` reads both back.
  const std::vector<std::pair<int16_t, int16_t>> lines = {{0, 0},     {445, 445}, {445, 445}, {470, 470}, {470, 470},
                                                          {475, 475}, {475, 475}, {0, 0},     {0, 0},     {0, 0}};
  EXPECT_EQ(linesAt, lines);
  EXPECT_EQ(cardAt[1].rfind("5,Team 10,Team 5,-3,", 0), 0u) << cardAt[1];
  const std::string home = "Team 5";
  EXPECT_NE(cardAt[1].find(",44.5,"), std::string::npos) << cardAt[1];
  EXPECT_NE(cardAt[5].find("," + home + ",-13,"), std::string::npos) << cardAt[5];
  EXPECT_NE(cardAt[5].find(",47.5,"), std::string::npos) << cardAt[5];
  EXPECT_NE(cardAt[7].find(",none,,,"), std::string::npos) << cardAt[7];  // no line: no totals play
  // Both copies of the game hold the spread, their results kept.
  const GameRecord homeCopy = GameAt(w.dir(), GameRecordNumber(5, 4));
  EXPECT_EQ(homeCopy.homeSpread, -30);
  EXPECT_EQ(homeCopy.homePoints, 600);
  EXPECT_EQ(GameAt(w.dir(), GameRecordNumber(10, 4)), homeCopy);
  EXPECT_TRUE(ReadBets(w.dir()).empty());
}

// The worked season with the week's game lined at -6.5 and 44.5 (both
// copies) and a bet of $110 on the home team already placed on it.
struct LinedSeason : WorkedSeason {
  LinedSeason() {
    SeasonFixture f = WorkedExample();
    for (int t = 1; t <= 30; ++t) f.TeamName(t, FixtureTeamName(t));
    for (int wk = 1; wk <= 21; ++wk) f.WeekDate(wk, std::to_string(FixtureWeekDates()[static_cast<size_t>(wk)]));
    FixtureGame thisWeek = Spoiler(5, 5, 10);
    thisWeek.homeSpread = -65;
    f.Game(5, 4, thisWeek);
    f.Game(10, 4, thisWeek);
    f.WriteTo(season.dir);
    TotalsLines lines;
    lines.stored[static_cast<size_t>(TotalsLineRecord(kClassicShape, 5, 4))] = 445;
    lines.stored[static_cast<size_t>(TotalsLineRecord(kClassicShape, 10, 4))] = 445;
    const std::vector<uint8_t> bytes = EncodeTotalsLines(kClassicShape, lines);
    season.dir.Write("LINES96P.DAT", std::string(bytes.begin(), bytes.end()));
    WriteBets(dir(), {Bet({.week = 5,
                           .betType = BetType::kTeam,
                           .team1 = 5,
                           .team2 = 10,
                           .team1Home = Team1Home::kHome,
                           .line = -65,
                           .amount = 110,
                           .vig = 100})});
  }
  // Every file of the season, to see that nothing changed.
  std::string Files() const {
    return season.dir.Read(kScheduleFile) + "|" + season.dir.Read("LINES96P.DAT") + "|" +
           season.dir.Read("BETS96P.DAT") + "|" + (std::filesystem::exists(season.File("PICKS96P.DAT"))
                                                        ? season.dir.Read("PICKS96P.DAT")
                                                        : std::string("none"));
  }
  int16_t StoredLine(int team) const {
    TotalsLines lines;
    std::string error;
    EXPECT_TRUE(ReadTotalsLines(dir(), kClassicShape, &lines, &error)) << error;
    return lines.OfSlot(kClassicShape, team, 4);
  }
};

TEST(PicksCommand, TheStoredLineIsOfferedAndEnterKeepsIt) {
  LinedSeason w;
  WeekFive r(w.dir());
  ASSERT_TRUE(r.ok);
  ScriptedConsole& con = r.p.con;
  OpenPicks(con);
  con.Named("Enter").Snap();  // 0: the spread field offers -6.5
  con.Named("Enter").Snap();  // 1: kept; the totals field offers 44.5
  con.Named("Enter");         // kept
  TypeNumber(con, "10");
  con.Type("y").Snap();               // 2: rated, "Place A Bet?"
  con.Type("y").Type("1").Type("2");  // $50 on the visitor: listed below the bet the game had
  TypeNumber(con, "50");
  con.Type("y").Snap();  // 3: "Another Bet?"
  con.Type("n").Named("Esc");
  r.p.Loop();
  const auto& shots = r.p.shots;
  ASSERT_EQ(shots.size(), 4u);
  EXPECT_EQ(shots[3].Text(10, 8, 31), "  Bet(s):  $ 110   TEAM 5 " + kZero + "-6.5");
  EXPECT_EQ(shots[3].Text(11, 8, 45), std::string(11, ' ') + "$ 50   Team 10 + 6.5" + std::string(14, ' '));
  EXPECT_EQ(shots[3].Text(9, 50, 11), "BTW:  $ 160");
  EXPECT_EQ(ReadBets(w.dir()).size(), 2u);
  EXPECT_EQ(shots[0].Text(23, 8, 35), "Enter The Spread For TEAM 5:  -6.5 ");
  EXPECT_EQ(shots[0].Text(10, 8, 31), "  Bet(s):  $ 110   TEAM 5 " + kZero + "-6.5");
  EXPECT_EQ(shots[1].Text(8, 19, 12), "TEAM 5 " + kZero + "-6.5");
  EXPECT_EQ(shots[1].Text(23, 8, 40), "Enter The Under/Over (Totals) Line: 44.5");
  EXPECT_EQ(shots[2].Text(9, 8, 15), "U/O Line:  44.5");
  EXPECT_EQ(shots[2].Text(23, 8, 19), "Place A Bet?  (Y/N)");
  EXPECT_EQ(GameAt(w.dir(), GameRecordNumber(5, 4)).homeSpread, -65);
  EXPECT_EQ(GameAt(w.dir(), GameRecordNumber(10, 4)).homeSpread, -65);
  EXPECT_EQ(w.StoredLine(5), 445);
  EXPECT_EQ(w.StoredLine(10), 445);
  EXPECT_EQ(ReadPicks(w.dir()).size(), 1u);
}

// More bets on the game than its two rows: the first, the second and how
// many more; a bet placed then goes on the last row, and the rows list the
// game's bets again once it is stored.
TEST(PicksCommand, TheGamesBetsListedAsManyAsFit) {
  LinedSeason w;
  const BetRecord onHome = Bet({.week = 5,
                                .betType = BetType::kTeam,
                                .team1 = 5,
                                .team2 = 10,
                                .team1Home = Team1Home::kHome,
                                .line = -65,
                                .amount = 110,
                                .vig = 100});
  BetRecord over = onHome;
  over.betType = BetType::kOver, over.team1Home = Team1Home::kTotals, over.line = 445, over.amount = 30;
  BetRecord otherGame = onHome;
  otherGame.team2 = 11;
  BetRecord deleted = over;
  deleted.betType = BetType::kDeleted;
  WriteBets(w.dir(), {over, otherGame, deleted, onHome});  // after the season's one bet on the game
  WeekFive r(w.dir());
  ASSERT_TRUE(r.ok);
  ScriptedConsole& con = r.p.con;
  OpenPicks(con);
  con.Named("Enter").Snap();  // 0: the window as it opens
  con.Named("Enter").Named("Enter");
  TypeNumber(con, "10");
  con.Type("y").Type("y").Type("2");  // an under bet
  TypeNumber(con, "20");
  con.Snap();            // 1: the bet placed, before it is confirmed
  con.Type("y").Snap();  // 2: stored
  con.Type("n").Named("Esc");
  r.p.Loop();
  const auto& shots = r.p.shots;
  ASSERT_EQ(shots.size(), 3u);
  EXPECT_EQ(shots[0].Text(10, 8, 45), "  Bet(s):  $ 110   TEAM 5 " + kZero + "-6.5" + std::string(14, ' '));
  EXPECT_EQ(shots[0].Text(11, 8, 45), std::string(11, ' ') + "$ 30   Over  44.5  and 1 more" + std::string(5, ' '));
  EXPECT_EQ(shots[1].Text(11, 19, 40), "$ 20   Under  44.5" + std::string(22, ' '));
  EXPECT_EQ(shots[2].Text(11, 8, 45), std::string(11, ' ') + "$ 30   Over  44.5  and 2 more" + std::string(5, ' '));
}

// A new spread typed over the stored one: a small move is stored at once; a
// big one asks, Y stores it, N offers the stored line again (and Esc then
// leaves every file as it was).
TEST(PicksCommand, ANewSpreadReplacesTheStoredOneAndABigMoveAsks) {
  struct Case {
    const char* typed;
    const char* answer;    // to the question, or "" when none is asked
    const char* question;  // the prompt row after the spread, or the totals prompt
    int16_t stored;        // the spread stored after the game (or kept)
  };
  const Case cases[] = {
      {"-5", "", "Enter The Under/Over (Totals) Line:", -50},
      {"-9", "", "Enter The Under/Over (Totals) Line:", -90},
      {"6.5", "y", "Replace TEAM 5 -6.5 With +6.5? (Y/N)", 65},
      {"-10", "y", "Replace TEAM 5 -6.5 With -10? (Y/N)", -100},
      {"6.5", "n", "Replace TEAM 5 -6.5 With +6.5? (Y/N)", -65},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.typed) + " " + c.answer);
    LinedSeason w;
    const std::string before = w.Files();
    WeekFive r(w.dir());
    ASSERT_TRUE(r.ok);
    ScriptedConsole& con = r.p.con;
    OpenPicks(con);
    con.Named("Enter");
    TypeNumber(con, c.typed);
    con.Snap();  // 0: the question, or the totals line's prompt
    const bool refused = std::string(c.answer) == "n";
    if (*c.answer != '\0') con.Type(c.answer);
    if (refused) {
      con.Snap();        // 1: the stored line offered again
      con.Named("Esc");  // the command ends
    } else {
      con.Named("Enter");  // the stored totals line kept
      TypeNumber(con, "10");
      con.Type("y").Type("n").Named("Esc");
    }
    r.p.Loop();
    const std::string question = c.question;
    EXPECT_EQ(r.p.shots[0].Text(23, 8, static_cast<int>(question.size())), question);
    if (refused) {
      EXPECT_EQ(r.p.shots[1].Text(23, 8, 35), "Enter The Spread For TEAM 5:  -6.5 ");
      EXPECT_EQ(w.Files(), before);
    }
    EXPECT_EQ(GameAt(w.dir(), GameRecordNumber(5, 4)).homeSpread, c.stored);
    EXPECT_EQ(GameAt(w.dir(), GameRecordNumber(10, 4)).homeSpread, c.stored);
  }
}

struct VigCase {
  const char* name;
  bool autoVig;
  int16_t vigRate;
  std::vector<const char*> keys;  // after the totals line, up to Y
  std::string shown;              // row 8 from column 55
  int16_t storedVig;
};

class PicksVig : public ::testing::TestWithParam<VigCase> {};

TEST_P(PicksVig, ShownAndCarriedByTheBet) {
  const VigCase& c = GetParam();
  WorkedSeason w;
  WeekFive r(w.dir());
  ASSERT_TRUE(r.ok);
  r.p.state.settings.AutoVig = c.autoVig;
  r.p.state.settings.VigRate = c.vigRate;
  ScriptedConsole& con = r.p.con;
  OpenPicks(con);
  con.Named("Enter");
  TypeNumber(con, "-3.5");
  TypeNumber(con, "41.5");
  for (const char* k : c.keys) con.Named(k);
  con.Snap();
  con.Type("y");
  con.Type("y").Type("2");    // an under bet
  TypeNumber(con, "");             // of 0 dollars
  con.Type("y").Type("n").Named("Esc");
  r.p.Loop();
  ASSERT_EQ(r.p.shots.size(), 1u);
  EXPECT_EQ(r.p.shots[0].Text(8, 55, static_cast<int>(c.shown.size())), c.shown);
  EXPECT_EQ(r.p.shots[0].Text(23, 8, 27), "Information Correct?  (Y/N)");
  const std::vector<BetRecord> bets = ReadBets(w.dir());
  ASSERT_EQ(bets.size(), 1u);
  EXPECT_EQ(bets[0].vig, c.storedVig);
  EXPECT_EQ(bets[0].betType, BetType::kUnder);
  EXPECT_EQ(bets[0].line, 415);
  EXPECT_EQ(bets[0].team1, 5);
  EXPECT_EQ(bets[0].team1Home, Team1Home::kTotals);
  EXPECT_EQ(bets[0].amount, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Vig, PicksVig,
    ::testing::Values(VigCase{"AutoVigAsksNothing", true, 100, {}, " 10%  (Auto Vig)", 100},
                      VigCase{"ManualVigTyped", false, 100, {"7", "Enter"}, " 7%  (Manual Vig)", 70},
                      VigCase{"ManualVigEmptyIsZero", false, 100, {"Enter"}, " 0%  (Manual Vig)", 0}),
    [](const ::testing::TestParamInfo<VigCase>& i) { return std::string(i.param.name); });

TEST(PicksCommand, NAsksAgainWithTheLinesClearedAndEscStoresNothing) {
  WorkedSeason w;
  WeekFive r(w.dir());
  ASSERT_TRUE(r.ok);
  const std::string before = w.season.dir.Read(kScheduleFile);
  ScriptedConsole& con = r.p.con;
  con.Alt('a').Snap().Named("Enter");  // 0: the menu, before the command
  con.Named("Enter");
  TypeNumber(con, "-3.5");
  TypeNumber(con, "41");
  TypeNumber(con, "10");
  con.Snap().Type("n").Snap();   // 1: the confirmation; 2: asked again
  con.Named("Esc").Snap();       // 3: the command has ended
  r.p.Loop();
  const auto& shots = r.p.shots;
  ASSERT_EQ(shots.size(), 4u);
  EXPECT_EQ(shots[1].Text(8, 8, 65),
            "  Spread:  TEAM 5 " + kZero + "-3.5" + std::string(19, ' ') + "Vig:  10%  (Manual Vig)");
  EXPECT_EQ(shots[1].Text(9, 8, 15), "U/O Line:  41  ");
  EXPECT_EQ(shots[2].Text(8, 8, 65), "  Spread:" + std::string(33, ' ') + "Vig:" + std::string(19, ' '));
  EXPECT_EQ(shots[2].Text(9, 8, 51), "U/O Line:  " + std::string(31, ' ') + "BTW:  $ 0");
  EXPECT_EQ(shots[2].Text(23, 8, 30), "Enter The Spread For TEAM 5:  ");
  EXPECT_EQ(shots[3].cells, shots[0].cells);  // the screen as the command found it
  EXPECT_EQ(w.season.dir.Read(kScheduleFile), before);
  EXPECT_TRUE(ReadPicks(w.dir()).empty());
}

TEST(PicksCommand, TwoBetsAfterTheRecordsThatWereThere) {
  WorkedSeason w;
  // Bets already placed: week 5 $100, a deleted week-5 bet of $400, week 4 $50.
  WriteBets(w.dir(), {Bet({.week = 5, .betType = BetType::kTeam, .amount = 100}),
                      Bet({.week = 5, .betType = BetType::kDeleted, .amount = 400}),
                      Bet({.week = 4, .betType = BetType::kOver, .amount = 50})});
  WeekFive r(w.dir());
  ASSERT_TRUE(r.ok);
  ScriptedConsole& con = r.p.con;
  OpenPicks(con);
  con.Named("Enter");
  Figures(con, "-3.5", "44.5", "9");
  con.Snap();                            // 0: "BTW:  $ 100"
  con.Type("y").Type("1").Type("2");     // a team bet on the visitor
  TypeNumber(con, "40000");                   // too much: asked again
  con.Snap();                            // 1
  TypeNumber(con, "250");
  con.Snap().Type("y").Snap();             // 2: the summary; 3: "Another Bet?"
  con.Type("y").Type("2").Named("Esc");    // under, then Esc at the amount
  con.Snap();                              // 4: back at "Another Bet?"
  con.Type("y").Named("Esc").Snap();       // 5: Esc at the bet type
  con.Type("y").Type("3");
  TypeNumber(con, "");
  con.Snap().Type("n").Snap();  // 6: an over bet of $0; 7: not confirmed
  con.Type("y").Type("2");
  TypeNumber(con, "75");
  con.Type("y").Snap();  // 8: the game has ended: the list
  con.Named("Esc");
  r.p.Loop();
  const auto& shots = r.p.shots;
  ASSERT_EQ(shots.size(), 9u);
  EXPECT_EQ(shots[0].Text(9, 50, 11), "BTW:  $ 100");
  EXPECT_EQ(shots[1].Text(23, 8, 37), "Enter Amount Bet On Team 10 + 3.5:  $");
  EXPECT_EQ(shots[2].Text(10, 19, 31), "$ 250   Team 10 + 3.5" + std::string(10, ' '));
  EXPECT_EQ(shots[3].Text(9, 50, 11), "BTW:  $ 350");
  EXPECT_EQ(shots[3].Text(23, 8, 19), "Another Bet?  (Y/N)");
  EXPECT_EQ(shots[4].Text(23, 8, 19), "Another Bet?  (Y/N)");
  EXPECT_EQ(shots[5].Text(23, 8, 19), "Another Bet?  (Y/N)");
  EXPECT_EQ(shots[6].Text(11, 19, 16), "$ 0   Over  44.5");
  EXPECT_EQ(shots[7].Text(11, 8, 45), std::string(45, ' '));
  EXPECT_EQ(shots[7].Text(10, 8, 32), "  Bet(s):  $ 250   Team 10 + 3.5");
  EXPECT_EQ(shots[8].Text(4, 33, 38), Item(10, 5, "  -3.5"));

  const std::vector<BetRecord> bets = ReadBets(w.dir());
  ASSERT_EQ(bets.size(), 5u);
  EXPECT_EQ(bets[3], Bet({.week = 5,
                          .betType = BetType::kTeam,
                          .team1 = 10,
                          .team2 = 5,
                          .team1Home = Team1Home::kVisitor,
                          .line = 35,
                          .amount = 250,
                          .vig = 90}));
  EXPECT_EQ(bets[4], Bet({.week = 5,
                          .betType = BetType::kUnder,
                          .team1 = 5,
                          .team2 = 10,
                          .team1Home = Team1Home::kTotals,
                          .line = 445,
                          .amount = 75,
                          .vig = 90}));
}

TEST(PicksCommand, AGameWithoutGamesToRateFromHasNoPlayAndNoPick) {
  WorkedSeason w;
  // Team 10 loses its earlier games; last season's are not used.
  {
    SeasonFile f;
    ASSERT_TRUE(f.Open(w.dir(), kScheduleFile, true));
    for (int s = 0; s < 4; ++s) ASSERT_TRUE(f.WriteGame(GameRecordNumber(10, s), GameRecord{}));
  }
  WeekFive r(w.dir());
  ASSERT_TRUE(r.ok);
  ScriptedConsole& con = r.p.con;
  OpenPicks(con);
  con.Named("Enter");
  Figures(con, "-3", "44.5");
  con.Snap().Type("n").Named("Esc");
  r.p.Loop();
  ASSERT_EQ(r.p.shots.size(), 1u);
  const Shot& s = r.p.shots[0];
  EXPECT_EQ(s.Text(15, 11, 13), "Team 10      ");
  EXPECT_EQ(s.Text(18, 11, 46), "Play:  None                            PSR:  0");
  EXPECT_NE(RowOf(s, 20).find("No Games To Rate From"), std::string::npos) << RowOf(s, 20);
  EXPECT_EQ(s.Text(23, 8, 19), "Place A Bet?  (Y/N)");
  EXPECT_TRUE(ReadPicks(w.dir()).empty());
  EXPECT_EQ(GameAt(w.dir(), GameRecordNumber(5, 4)).homeSpread, -30);
}

bool Heard(const ScriptedConsole& con, std::vector<int> tones) {
  std::vector<int> heard;
  for (const SpeakerEvent& e : con.speaker)
    if (e.frequency != 0) heard.push_back(e.frequency);
  return std::search(heard.begin(), heard.end(), tones.begin(), tones.end()) != heard.end();
}

TEST(PicksCommand, ASpreadThatCannotBeWrittenIsShownAndNotReportedAsStored) {
  WorkedSeason w;
  WeekFive r(w.dir());
  ASSERT_TRUE(r.ok);
  const std::string before = w.season.dir.Read(kScheduleFile);
  ScriptedConsole& con = r.p.con;
  int snaps = 0;
  con.onSnap = [&](ScriptedConsole&) {
    // The first: the file is made read-only while the program runs.
    if (snaps++ == 0) ::chmod(w.season.File(kScheduleFile).c_str(), 0444);
    r.p.shots.push_back(r.p.Now());
  };
  OpenPicks(con);
  con.Named("Enter");
  TypeNumber(con, "-3.5");
  TypeNumber(con, "41");
  TypeNumber(con, "10");
  con.Snap().Type("y").Snap();  // 1: the fault
  con.Type("x").Snap();         // 2: the list again
  con.Named("Esc");
  r.p.Loop();
  ::chmod(w.season.File(kScheduleFile).c_str(), 0644);
  ASSERT_EQ(r.p.shots.size(), 3u);
  const std::string fault = "Not Saved! Cannot write SCHED96P.DAT: " + std::string(std::strerror(EACCES));
  EXPECT_EQ(r.p.shots[1].Text(23, 8, static_cast<int>(fault.size())), fault);
  EXPECT_TRUE(Heard(con, {750, 480}));
  EXPECT_EQ(r.p.shots[2].Text(4, 33, 38), Item(10, 5, "  NL  "));
  EXPECT_EQ(w.season.dir.Read(kScheduleFile), before);
  EXPECT_TRUE(ReadPicks(w.dir()).empty());
}

TEST(PicksCommand, ATotalsLineThatCannotBeWrittenSavesNothingOfTheGame) {
  WorkedSeason w;
  WeekFive r(w.dir());
  ASSERT_TRUE(r.ok);
  w.season.dir.Write(kTotalsLinesFile, std::string(1030, '\0'));
  const std::string schedule = w.season.dir.Read(kScheduleFile);
  ScriptedConsole& con = r.p.con;
  int snaps = 0;
  con.onSnap = [&](ScriptedConsole&) {
    if (snaps++ == 0) ::chmod(w.season.File(kTotalsLinesFile).c_str(), 0444);
    r.p.shots.push_back(r.p.Now());
  };
  OpenPicks(con);
  con.Named("Enter");
  TypeNumber(con, "-3.5");
  TypeNumber(con, "41");
  TypeNumber(con, "10");
  con.Snap().Type("y").Snap();  // 1: the fault
  con.Type("x").Snap();         // 2: the list again
  con.Named("Esc");
  r.p.Loop();
  ::chmod(w.season.File(kTotalsLinesFile).c_str(), 0644);
  ASSERT_EQ(r.p.shots.size(), 3u);
  const std::string row = r.p.shots[1].Text(23, 8, 66);
  // The spread, the totals line and the pick are one save: none of it is kept.
  EXPECT_EQ(row.rfind("Not Saved! Cannot ", 0), 0u) << row;
  EXPECT_NE(row.find("LINES96P.DAT"), std::string::npos) << row;
  EXPECT_TRUE(Heard(con, {750, 480}));
  EXPECT_EQ(w.season.dir.Read(kTotalsLinesFile), std::string(1030, '\0'));
  EXPECT_EQ(w.season.dir.Read(kScheduleFile), schedule);
  EXPECT_TRUE(ReadPicks(w.dir()).empty());
}

TEST(PicksCommand, ABetThatCannotBeWrittenIsShownAndNotCounted) {
  WorkedSeason w;
  // A bets file of deleted bets that ends past the size limit below, which
  // the schedule and the picks file stay under: the new bet cannot be added.
  constexpr size_t kDeletedBets = 1000;
  w.season.dir.Write(kBetsFile, std::string(kDeletedBets * kBetRecordLength, '\0'));
  WeekFive r(w.dir());
  ASSERT_TRUE(r.ok);
  ScriptedConsole& con = r.p.con;
  OpenPicks(con);
  con.Named("Enter");
  Figures(con, "-3.5", "41");
  con.Type("y").Type("1").Type("1");
  TypeNumber(con, "100");
  con.Type("y").Snap();  // 0: the fault
  con.Type("x").Snap();  // 1: asked again, nothing counted
  con.Type("n").Named("Esc");
  {
    const test::FileSizeLimit limit(kDeletedBets * kBetRecordLength - 100);
    r.p.Loop();
  }
  ASSERT_EQ(r.p.shots.size(), 2u);
  const std::string fault = "Not Saved! Cannot write BETS96P.DAT: " + std::string(std::strerror(EFBIG));
  EXPECT_EQ(r.p.shots[0].Text(23, 8, static_cast<int>(fault.size())), fault);
  EXPECT_TRUE(Heard(con, {750, 480}));
  EXPECT_EQ(r.p.shots[1].Text(9, 50, 10), "BTW:  $ 0 ");
  EXPECT_EQ(r.p.shots[1].Text(10, 8, 45), "  Bet(s):" + std::string(36, ' '));
  EXPECT_EQ(r.p.shots[1].Text(23, 8, 19), "Place A Bet?  (Y/N)");
  // The pick was written all the same.
  EXPECT_EQ(ReadPicks(w.dir()).size(), 1u);
}

void Downs(ScriptedConsole& con, int n) {
  for (int i = 0; i < n; ++i) con.Named("Down");
}

// Week 18's four slots, "AFC Wild Card 1".."4"; the first holds team 3 at team 4.
void PlayoffSlots(const std::string& dir) {
  SeasonFile f;
  ASSERT_TRUE(f.Open(dir, kScheduleFile, true));
  for (int g = 1; g <= 4; ++g) {
    ASSERT_TRUE(f.WriteText(24, PlayoffCaptionRecord(18, g), "AFC Wild Card " + std::to_string(g)));
    GameRecord slot;
    slot.week = 18;
    if (g == 1) slot.visitor = 3, slot.home = 4, slot.homeSpread = 1000;
    ASSERT_TRUE(f.WriteGame(PlayoffGameRecord(18, g), slot));
  }
}

TEST(PicksCommand, APlayoffPairingThatCannotBeWrittenIsShownInTheTeamWindow) {
  WorkedSeason w;
  PlayoffSlots(w.dir());
  const std::string before = w.season.dir.Read(kScheduleFile);
  ASSERT_EQ(::chmod(w.season.File(kScheduleFile).c_str(), 0444), 0);
  WeekFive r(w.dir());
  ASSERT_TRUE(r.ok);
  r.p.state.season.CurrentWeek = 18;
  ScriptedConsole& con = r.p.con;
  OpenPicks(con);
  con.Named("Down").Named("Enter");
  Downs(con, 5);
  con.Named("Enter");
  Downs(con, 6);
  con.Named("Enter").Type("y").Snap();  // 0: the fault
  con.Type("x").Snap();                 // 1: the teams asked again
  con.Named("Esc");
  r.p.Loop();
  ::chmod(w.season.File(kScheduleFile).c_str(), 0644);
  ASSERT_EQ(r.p.shots.size(), 2u);
  // The window's 52 columns hold the file and the reason after "Not Saved! ".
  EXPECT_SHOWS(r.p.shots[0], 9, 15, "Not Saved! SCHED96P.DAT: " + std::string(std::strerror(EACCES)));
  EXPECT_SHOWS(r.p.shots[1], 7, 15, "Please Enter The Teams For The AFC Wild Card 2...");
  EXPECT_SHOWS(r.p.shots[1], 9, 15, std::string(52, ' '));
  EXPECT_TRUE(Heard(con, {750, 480}));
  EXPECT_EQ(w.season.dir.Read(kScheduleFile), before);
}

TEST(PicksCommand, ALongCaptionWidensTheTeamWindowInsteadOfWritingOverItsFrame) {
  WorkedSeason w;
  PlayoffSlots(w.dir());
  {
    SeasonFile f;
    ASSERT_TRUE(f.Open(w.dir(), kScheduleFile, true));
    ASSERT_TRUE(f.WriteText(24, PlayoffCaptionRecord(18, 2), "American Divisional 1"));
  }
  WeekFive r(w.dir());
  ASSERT_TRUE(r.ok);
  r.p.state.season.CurrentWeek = 18;
  ScriptedConsole& con = r.p.con;
  OpenPicks(con);
  con.Named("Down").Named("Enter").Snap();  // the second slot's team entry
  con.Named("Esc").Named("Esc");
  r.p.Loop();
  ASSERT_EQ(r.p.shots.size(), 1u);
  // 55 characters from column 15: the frame moves from column 68 to 71.
  EXPECT_SHOWS(r.p.shots[0], 7, 15, "Please Enter The Teams For The American Divisional 1...");
  EXPECT_EQ(r.p.shots[0].At(7, 71).ch, 186);  // the frame's side
  EXPECT_EQ(r.p.shots[0].At(6, 71).ch, 187);  // its corner
}

TEST(PicksCommand, APlayoffWeeksTeamEntryRefusesBadPairs) {
  WorkedSeason w;
  PlayoffSlots(w.dir());
  WeekFive r(w.dir());
  ASSERT_TRUE(r.ok);
  r.p.state.season.CurrentWeek = 18;
  ScriptedConsole& con = r.p.con;
  std::vector<int> topics;
  std::vector<GameRecord> slotAt;
  con.onSnap = [&](ScriptedConsole&) {
    r.p.shots.push_back(r.p.Now());
    topics.push_back(r.p.state.ui.HelpTopic);
    slotAt.push_back(GameAt(w.dir(), PlayoffGameRecord(18, 2)));
  };
  OpenPicks(con);
  con.Snap();                               // 0: the list
  con.Named("Down").Named("Enter").Snap();  // 1: the team entry
  Downs(con, 5);
  con.Named("Enter").Snap();  // 2: the visitor chosen
  Downs(con, 5);
  con.Named("Enter").Snap();  // 3: the same team twice
  con.Type("x");
  Downs(con, 2);
  con.Named("Enter");
  Downs(con, 6);
  con.Named("Enter").Snap();  // 4: team 3 plays game 1 already
  con.Type("x");
  Downs(con, 5);
  con.Named("Enter");
  Downs(con, 6);
  con.Named("Enter").Snap();  // 5: "Correct? (Y/N)"
  con.Type("n");
  Downs(con, 5);
  con.Named("Enter");
  Downs(con, 6);
  con.Named("Enter").Type("y").Snap();  // 6: the game window
  Figures(con, "-2.5", "", "");
  con.Snap().Type("n").Snap();  // 7: the ratings; 8: the list again
  con.Named("Esc");
  r.p.Loop();
  const auto& shots = r.p.shots;
  ASSERT_EQ(shots.size(), 9u);
  EXPECT_EQ(shots[0].Text(4, 33, 36), Item(3, 4, "  NL"));
  EXPECT_EQ(shots[0].Text(5, 33, 15), "AFC Wild Card 2");
  EXPECT_EQ(topics[0], 223);
  EXPECT_SHOWS(shots[1], 7, 15, "Please Enter The Teams For The AFC Wild Card 2...");
  EXPECT_EQ(topics[1], 225);
  EXPECT_EQ(shots[2].Text(9, 15, 18), FixtureTeamName(6) + "  at.");
  const std::string refused = "Team Entry Error!   < Press Any Key To Try Again >  ";
  EXPECT_EQ(shots[3].Text(9, 15, static_cast<int>(refused.size())), refused);
  EXPECT_EQ(topics[3], 227);
  EXPECT_EQ(shots[4].Text(9, 15, static_cast<int>(refused.size())), refused);
  EXPECT_SHOWS(shots[5], 9, 15, FixtureTeamName(6) + "  at.  " + FixtureTeamName(7) + "    Correct? (Y/N)");
  for (int i = 0; i <= 5; ++i) EXPECT_EQ(slotAt[static_cast<size_t>(i)].visitor, 0) << i;  // nothing written yet
  EXPECT_TRUE(Heard(con, {750, 480, 750, 480}));
  // The pairing is stored with no line; the game window opens on it.
  EXPECT_EQ(slotAt[6].visitor, 6);
  EXPECT_EQ(slotAt[6].home, 7);
  EXPECT_EQ(slotAt[6].homeSpread, 1000);
  EXPECT_EQ(slotAt[6].week, 18);
  EXPECT_SHOWS(shots[6], 5, 24, FixtureTeamName(6) + " vs. TEAM 7       ");
  EXPECT_EQ(shots[6].Text(7, 8, 50), " Gm Date:  AFC Wild Card 2" + std::string(13, ' ') + "Week #:  18");
  EXPECT_SHOWS(shots[7], 8, 8, "  Spread:  TEAM 7 " + kZero + "-2.5");
  EXPECT_EQ(topics[7], 190);
  EXPECT_EQ(shots[8].Text(5, 33, 38), Item(6, 7, "  -2.5"));
  EXPECT_EQ(GameAt(w.dir(), PlayoffGameRecord(18, 2)).homeSpread, -25);
  EXPECT_EQ(GameAt(w.dir(), PlayoffGameRecord(18, 1)).homeSpread, 1000);
}

// A slot whose stored pairing is not two different teams 1..30 (a damaged
// record) is listed by its caption and its teams are asked for, as for an
// empty slot; the teams given replace the damaged pair.
TEST(PicksCommand, ADamagedPlayoffPairingIsAskedForAfresh) {
  struct Case {
    const char* name;
    int16_t visitor, home;
  } cases[] = {{"VisitorOutOfRange", 400, 3}, {"HomeOutOfRange", 3, -7}, {"OneTeamTwice", 9, 9}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WorkedSeason w;
    PlayoffSlots(w.dir());
    {
      SeasonFile f;
      ASSERT_TRUE(f.Open(w.dir(), kScheduleFile, true));
      GameRecord slot = f.ReadGame(PlayoffGameRecord(18, 2));
      slot.visitor = c.visitor, slot.home = c.home, slot.homeSpread = 1000;
      ASSERT_TRUE(f.WriteGame(PlayoffGameRecord(18, 2), slot));
    }
    WeekFive r(w.dir());
    ASSERT_TRUE(r.ok);
    r.p.state.season.CurrentWeek = 18;
    ScriptedConsole& con = r.p.con;
    OpenPicks(con);
    con.Snap();                               // 0: the list
    con.Named("Down").Named("Enter").Snap();  // 1: the team entry
    Downs(con, 5);
    con.Named("Enter");
    Downs(con, 6);
    con.Named("Enter").Type("y").Snap();  // 2: the game window on the new pair
    con.Named("Esc");
    r.p.Loop();
    ASSERT_EQ(r.p.shots.size(), 3u);
    EXPECT_EQ(r.p.shots[0].Text(5, 33, 38), "AFC Wild Card 2" + std::string(23, ' '));
    EXPECT_SHOWS(r.p.shots[1], 7, 15, "Please Enter The Teams For The AFC Wild Card 2...");
    EXPECT_SHOWS(r.p.shots[2], 5, 24, FixtureTeamName(6) + " vs. TEAM 7       ");
    const GameRecord slot = GameAt(w.dir(), PlayoffGameRecord(18, 2));
    EXPECT_EQ(slot.visitor, 6);
    EXPECT_EQ(slot.home, 7);
  }
}

TEST(PicksCommand, AWeekWithoutGamesSaysSo) {
  SeasonDir season;  // a schedule without games
  WeekFive r(season.path());
  ASSERT_TRUE(r.ok);
  ScriptedConsole& con = r.p.con;
  con.Alt('a').Snap().Named("Enter").Snap();  // 0: the menu; 1: the message
  con.Type("x").Snap();                       // 2: back
  r.p.Loop();
  ASSERT_EQ(r.p.shots.size(), 3u);
  EXPECT_NE(RowOf(r.p.shots[1], 12).find("No Games Are Scheduled For Week 5"), std::string::npos)
      << RowOf(r.p.shots[1], 12);
  EXPECT_EQ(r.p.shots[2].cells, r.p.shots[0].cells);
  EXPECT_FALSE(season.Exists(kPicksFile));
}

}  // namespace
}  // namespace lm::test
