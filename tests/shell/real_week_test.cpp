// A real week entered through the screens: the 1996 season imported with
// results through week 4, then every team of week 5 entered team by team
// from the box scores in data/, the stored copies compared field by field
// with the CSV, and the bets and picks placed on the week graded as the real
// scores say.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "support/classic_season.h"
#include "database/import.h"
#include "database/week_schedule.h"
#include "program_fixture.h"
#include "records/season_files.h"
#include "support/bet_and_pick_files.h"
#include "support/records.h"
#include "support/sample_season.h"

namespace lm::test {
namespace {

// Results are imported only up to the week before this one, and the count of 13 games asserted in
// the test belongs to it, so the two change together.
constexpr int kWeek = 5;

struct CsvGame {
  int visitor = 0, home = 0;
  int vPts = 0, vRush = 0, vPass = 0, vTo = 0;
  int hPts = 0, hRush = 0, hPass = 0, hTo = 0;
  double spread = 0, total = 0;
};

std::vector<CsvGame> GamesOfWeek(int season, int week) {
  std::ifstream in(std::string(LM_SAMPLE_DATA_DIR) + "/games-1995-1996.csv");
  std::vector<CsvGame> games;
  std::string line;
  std::getline(in, line);  // the header
  while (std::getline(in, line)) {
    std::vector<std::string> f;
    std::stringstream ss(line);
    for (std::string cell; std::getline(ss, cell, ',');) f.push_back(cell);
    // The length test comes first because the columns up to f[16] are read below. A row whose last
    // cell is empty splits into one cell fewer and is skipped as well.
    if (f.size() < 17 || std::stoi(f[0]) != season || std::stoi(f[1]) != week) continue;
    CsvGame g;
    g.visitor = std::stoi(f[3]), g.home = std::stoi(f[5]);
    g.vPts = std::stoi(f[7]), g.vRush = std::stoi(f[8]), g.vPass = std::stoi(f[9]), g.vTo = std::stoi(f[10]);
    g.hPts = std::stoi(f[11]), g.hRush = std::stoi(f[12]), g.hPass = std::stoi(f[13]), g.hTo = std::stoi(f[14]);
    g.spread = std::stod(f[15]), g.total = std::stod(f[16]);
    games.push_back(g);
  }
  return games;
}

// Lines are stored in tenths of a point, so -3.5 becomes -35. Rounding keeps a product just short
// of a whole number from losing a tenth.
int16_t Tenths(double points) { return static_cast<int16_t>(std::lround(points * 10)); }

// Won -1, lost 1, push 2 from a margin in points.
BetResult Result(double margin) {
  return margin > 0 ? BetResult::kWon : margin < 0 ? BetResult::kLost : BetResult::kPush;
}

TEST(RealWeek, EnteredTeamByTeamAndGraded) {
  TempDir tmp;
  const std::string dir = tmp.path() + "/season";
  ASSERT_TRUE(ImportSampleSeason(dir, kWeek - 1));
  const std::vector<CsvGame> games = GamesOfWeek(1996, kWeek);
  // Stops the test if the sample data yields a different week, since the loops below would pass
  // without checking anything on an empty list.
  ASSERT_EQ(games.size(), 13u);

  // The bets: both sides at the closing spread and both totals bets, for
  // every game; one of another week and a deleted one, never graded.
  std::vector<BetRecord> bets;
  for (const CsvGame& g : games) {
    const auto v = static_cast<int16_t>(g.visitor), h = static_cast<int16_t>(g.home);
    // The base for the game's other three bets, which replace only the fields they name. The order
    // home, visitor, under, over is relied on when the records are read back.
    const BetRecord onHome = Bet({.week = kWeek,
                                  .betType = BetType::kTeam,
                                  .team1 = h,
                                  .team2 = v,
                                  .team1Home = Team1Home::kHome,
                                  .line = Tenths(g.spread),
                                  .amount = 100,
                                  .vig = 100});
    bets.push_back(onHome);
    // The visitor's line is the home line with its sign turned: home -3.5 is visitor +3.5.
    bets.push_back(Bet(
        onHome, {.team1 = v, .team2 = h, .team1Home = Team1Home::kVisitor, .line = Tenths(-g.spread), .amount = 200}));
    bets.push_back(Bet(
        onHome, {.betType = BetType::kUnder, .team1Home = Team1Home::kTotals, .line = Tenths(g.total), .amount = 300}));
    bets.push_back(Bet(
        onHome, {.betType = BetType::kOver, .team1Home = Team1Home::kTotals, .line = Tenths(g.total), .amount = 400}));
  }
  const BetRecord lastWeeks = Bet({.week = kWeek - 1,
                                   .betType = BetType::kTeam,
                                   .team1 = games[0].home,
                                   .team2 = games[0].visitor,
                                   .team1Home = Team1Home::kHome,
                                   .line = -30,
                                   .amount = 50,
                                   .vig = 100});
  bets.push_back(lastWeeks);
  // This one is in the entered week, so only its deleted type can keep it from being graded, while
  // the bet before it differs by week alone. Both must stay last, as they are compared by
  // position.
  bets.push_back(Bet(lastWeeks, {.week = kWeek, .betType = BetType::kDeleted, .amount = 60}));
  std::vector<PickRecord> picks;
  for (size_t i = 0; i < games.size(); ++i) {  // home and visitor picked in turn
    const CsvGame& g = games[i];
    const bool home = i % 2 == 0;
    picks.push_back(Pick({.week = kWeek,
                          .pickSide = home ? PickSide::kHome : PickSide::kVisitor,
                          .pickedTeam = home ? g.home : g.visitor,
                          .otherTeam = home ? g.visitor : g.home,
                          .line = Tenths(home ? g.spread : -g.spread),
                          .gamesUsed = 8}));
  }
  // The schedule as it stood before any typing, indexed by team number from 1 and then by slot. It
  // is the reference for everything the entry must leave alone.
  TeamSlots before{};
  {
    // The block ends the life of the SeasonFile before the program starts on the same directory.
    WriteBets(dir, bets);
    WritePicks(dir, picks);
    SeasonFile s;
    ASSERT_TRUE(s.Open(dir, kScheduleFile, false));
    for (int t = 1; t <= kTeams; ++t) before[t] = ReadTeamSlots(s, kClassicShape, t);
  }

  // Every team of the week through the screens, each from its own side.
  Program prog(dir);
  // Start queues the greeting key itself, so it has to run before the keys below are added.
  ASSERT_TRUE(prog.Start());
  ScriptedConsole& con = prog.con;
  con.Named("Right");
  for (const CsvGame& g : games) {
    // Each game is entered twice, first as the visitor's and then as the home team's, so the
    // second entry must agree with what the first one stored.
    for (const bool home : {false, true}) {
      const int team = home ? g.home : g.visitor;
      const std::vector<int> own =
          home ? std::vector<int>{g.hRush, g.hPass, g.hPts, g.hTo} : std::vector<int>{g.vRush, g.vPass, g.vPts, g.vTo};
      const std::vector<int> opp =
          home ? std::vector<int>{g.vRush, g.vPass, g.vPts, g.vTo} : std::vector<int>{g.hRush, g.hPass, g.hPts, g.hTo};
      con.Named("Enter");  // "Data Entry..." (the menu stays open on it)
      con.Named("Home");
      // Home puts the selection on the first team whatever was chosen before, so team t is t - 1
      // steps down: team 3 takes two.
      for (int i = 1; i < team; ++i) con.Named("Down");
      con.Named("Enter").Named("Enter");  // the team; its first week without results
      // The fields run own rush and pass, opponent's rush and pass, then points and turnovers in
      // own and opponent pairs. With own and opp swapped for the home team, the same order serves
      // both sides.
      for (int v : {own[0], own[1], opp[0], opp[1], own[2], opp[2], own[3], opp[3]})
        con.Type(std::to_string(v)).Named("Enter");
      con.Type("y");
    }
  }
  // The script for all 26 entries is queued by now and is played in this single run of the main
  // loop.
  prog.Loop();
  // Keys left unread would mean the screens took another path than the one scripted.
  EXPECT_TRUE(con.ScriptDone());

  SeasonFile s;
  ASSERT_TRUE(s.Open(dir, kScheduleFile, false));
  for (const CsvGame& g : games) {
    SCOPED_TRACE(std::to_string(g.visitor) + " at " + std::to_string(g.home));
    // Each team has its own copy of the game, and both must hold visitor and home figures in the
    // same places, whichever side was typed as own.
    for (const int team : {g.visitor, g.home}) {
      const auto slots = ReadTeamSlots(s, kClassicShape, team);
      const int slot = FindGameSlot(slots, kWeek);
      ASSERT_GE(slot, 0);
      const GameRecord& r = slots[static_cast<size_t>(slot)];
      EXPECT_EQ(r.week, kWeek);
      EXPECT_EQ(r.visitor, g.visitor);
      EXPECT_EQ(r.home, g.home);
      EXPECT_EQ(r.visitorPoints, g.vPts);
      EXPECT_EQ(r.visitorRushYards, g.vRush);
      EXPECT_EQ(r.visitorPassYards, g.vPass);
      EXPECT_EQ(r.visitorTurnovers, g.vTo);
      EXPECT_EQ(r.homePoints, g.hPts);
      EXPECT_EQ(r.homeRushYards, g.hRush);
      EXPECT_EQ(r.homePassYards, g.hPass);
      EXPECT_EQ(r.homeTurnovers, g.hTo);
      // The spread is not among the numbers typed, so it must still be the imported one.
      EXPECT_EQ(r.homeSpread, before[team][static_cast<size_t>(slot)].homeSpread);
    }
  }
  // Nothing else of the schedule changed.
  for (int t = 1; t <= kTeams; ++t) {
    const auto slots = ReadTeamSlots(s, kClassicShape, t);
    for (int sl = 0; sl < kSlots; ++sl) {
      // The week's own slots were checked above; every other slot must equal its earlier copy as a
      // whole record.
      if (slots[static_cast<size_t>(sl)].week == kWeek) continue;
      EXPECT_EQ(slots[static_cast<size_t>(sl)], before[t][static_cast<size_t>(sl)]) << t << "/" << sl;
    }
  }

  SeasonFile b;
  ASSERT_TRUE(b.Open(dir, kBetsFile, false));
  // Grading may neither add nor drop records: 13 games with four bets each plus the two extra ones
  // make 54.
  ASSERT_EQ(BetCount(b), static_cast<int>(bets.size()));
  for (size_t i = 0; i < games.size(); ++i) {
    const CsvGame& g = games[i];
    SCOPED_TRACE(std::to_string(g.visitor) + " at " + std::to_string(g.home));
    // Record numbers start at 1 and each game takes four: game 0 has bets 1 to 4, game 12 has 49
    // to 52.
    const int n = static_cast<int>(4 * i) + 1;
    const BetRecord onHome = b.ReadBet(n), onVisitor = b.ReadBet(n + 1), under = b.ReadBet(n + 2),
                    over = b.ReadBet(n + 3);
    // The line is added to the bettor's own score. With the home team winning 20 to 17 at -3.5,
    // this margin is -0.5, a loss, and the visitor's below is +0.5, a win.
    EXPECT_EQ(onHome.result, Result(g.hPts + g.spread - g.vPts));
    EXPECT_EQ(onHome.team1Score, g.hPts);
    EXPECT_EQ(onHome.team2Score, g.vPts);
    EXPECT_EQ(onVisitor.result, Result(g.vPts - g.spread - g.hPts));
    EXPECT_EQ(onVisitor.team1Score, g.vPts);
    EXPECT_EQ(onVisitor.team2Score, g.hPts);
    // With a total of 41.5 and 37 points scored, the under has a margin of 4.5 and wins while the
    // over has -4.5 and loses. A score equal to the total is a push for both.
    EXPECT_EQ(under.result, Result(g.total - (g.vPts + g.hPts)));
    EXPECT_EQ(over.result, Result(g.vPts + g.hPts - g.total));
    // Totals bets inherit the home team as team1 from the base bet, so the home score comes first
    // here too.
    EXPECT_EQ(over.team1Score, g.hPts);
    EXPECT_EQ(over.team2Score, g.vPts);
    EXPECT_EQ(onHome.amount, 100);  // the rest of the bet as placed
    EXPECT_EQ(over.line, Tenths(g.total));
  }
  // Record 53 is bets[52], the other week's bet, and record 54 the deleted one. Comparing whole
  // records shows that neither result nor scores were filled in.
  EXPECT_EQ(b.ReadBet(static_cast<int>(bets.size()) - 1), bets[bets.size() - 2]);
  EXPECT_EQ(b.ReadBet(static_cast<int>(bets.size())), bets.back());

  SeasonFile p;
  ASSERT_TRUE(p.Open(dir, kPicksFile, false));
  for (size_t i = 0; i < games.size(); ++i) {
    const PickRecord r = p.ReadPick(static_cast<int>(i) + 1);
    const bool home = i % 2 == 0;
    // Scores follow the side picked, not home and visitor: for odd i the visitor was picked, so
    // its points are the picked score.
    EXPECT_EQ(r.pickedScore, home ? games[i].hPts : games[i].vPts) << i;
    EXPECT_EQ(r.otherScore, home ? games[i].vPts : games[i].hPts) << i;
  }
}

}  // namespace
}  // namespace lm::test
