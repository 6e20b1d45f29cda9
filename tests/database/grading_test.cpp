// Grading bets and picks from a team's stored copy of a game, and saving a
// team's entered game.
#include "support/classic_season.h"
#include "database/grading.h"
#include "support/records.h"

#include <gtest/gtest.h>

#include <cstring>

#include <sys/stat.h>
#include <unistd.h>
#include "platform/transaction.h"
#include "support/bet_and_pick_files.h"
#include "support/file_size_limit.h"

#include <filesystem>
#include <vector>

#include "support/screen_assert.h"

namespace lm {
namespace {

using test::Bet;
using test::Game;
using test::Pick;
using test::Scored;

using test::TempDir;

// Team 7 at home to team 3 in week 4, backed at -3.5 for $110 at 10%.
const BetRecord kHomeBet = Bet({.week = 4,
                                .betType = BetType::kTeam,
                                .team1 = 7,
                                .team2 = 3,
                                .team1Home = Team1Home::kHome,
                                .line = -35,
                                .amount = 110,
                                .vig = 100});

// One bet on the game of team 3 at team 7, its final score and the grade expected. The score
// appears twice, by visitor and home and again in the bet's own order of teams, so a swap of the
// two shows up.
struct BetCase {
  const char* name;
  BetType type;
  Team1Home team1Home;  // team bets back team1: the home team (7) or the visitor (3)
  // In tenths of a point: the spread of team1 for a team bet, where -35 is -3.5, or the total for
  // an over or under, where 410 is 41.0.
  int line;
  int visitorPoints, homePoints;
  BetResult result;
  int team1Score, team2Score;
};

TEST(GradeBet, ByMarginInTenthsAndExcessOverTheTotal) {
  // A team bet goes by team1's margin plus its line, in tenths: 24-20 at -3.5 is 40 - 35 = 5, won;
  // at -4.0 it is 0, a push; at -4.5 it is -5, lost. An over or under sets the points of both
  // teams against the line, so 20 + 21 at 41.0 is 410 against 410, a push.
  const BetCase cases[] = {
      {"home -3.5 wins 24-20", BetType::kTeam, Team1Home::kHome, -35, 20, 24, BetResult::kWon, 24, 20},
      {"home -4.0 pushes 24-20", BetType::kTeam, Team1Home::kHome, -40, 20, 24, BetResult::kPush, 24, 20},
      {"home -4.5 loses 24-20", BetType::kTeam, Team1Home::kHome, -45, 20, 24, BetResult::kLost, 24, 20},
      {"visitor +4.5 covers 20-24", BetType::kTeam, Team1Home::kVisitor, 45, 20, 24, BetResult::kWon, 20, 24},
      {"visitor +4.0 pushes 20-24", BetType::kTeam, Team1Home::kVisitor, 40, 20, 24, BetResult::kPush, 20, 24},
      {"visitor -2.5 loses 20-24", BetType::kTeam, Team1Home::kVisitor, -25, 20, 24, BetResult::kLost, 20, 24},
      {"pick'em 17-17 pushes", BetType::kTeam, Team1Home::kHome, 0, 17, 17, BetResult::kPush, 17, 17},
      {"all zero at a line of 0 pushes", BetType::kTeam, Team1Home::kVisitor, 0, 0, 0, BetResult::kPush, 0, 0},
      {"under 41.0 at 41 pushes", BetType::kUnder, Team1Home::kTotals, 410, 20, 21, BetResult::kPush, 21, 20},
      {"under 41.0 at 40 wins", BetType::kUnder, Team1Home::kTotals, 410, 20, 20, BetResult::kWon, 20, 20},
      {"over 41.0 at 41 pushes", BetType::kOver, Team1Home::kTotals, 410, 20, 21, BetResult::kPush, 21, 20},
      {"over 41.0 at 40 loses", BetType::kOver, Team1Home::kTotals, 410, 20, 20, BetResult::kLost, 20, 20},
      {"over 40.5 at 41 wins", BetType::kOver, Team1Home::kTotals, 405, 20, 21, BetResult::kWon, 21, 20},
      {"under 40.5 at 41 loses", BetType::kUnder, Team1Home::kTotals, 405, 20, 21, BetResult::kLost, 21, 20},
  };
  for (const BetCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Only a team bet on the visitor puts team 3 first. Totals bets keep the home team as team1,
    // so their scores are expected home first.
    const bool homeBacked = c.type != BetType::kTeam || c.team1Home != Team1Home::kVisitor;
    BetRecord b = Bet(kHomeBet, {.betType = c.type,
                                 .team1 = homeBacked ? 7 : 3,
                                 .team2 = homeBacked ? 3 : 7,
                                 .team1Home = c.team1Home,
                                 .line = c.line});
    const BetRecord before = b;
    ASSERT_TRUE(GradeBet(b, Scored(Game(4, 3, 7), c.visitorPoints, c.homePoints)));
    EXPECT_EQ(b.result, c.result);
    EXPECT_EQ(b.team1Score, c.team1Score);
    EXPECT_EQ(b.team2Score, c.team2Score);
    // Nothing else of the bet changes.
    b.result = before.result, b.team1Score = before.team1Score, b.team2Score = before.team2Score;
    // With the three graded fields put back, comparing the whole record catches a change to any
    // other field.
    EXPECT_EQ(b, before);
  }
}

TEST(GradeBet, OnlyBetsOfTheWeekOnTheTeamsGameAreTouched) {
  // A bet is matched by its week and one team number, and either of its two teams will do,
  // whichever of them was backed.
  EXPECT_TRUE(BetOnGame(kHomeBet, 4, 7));
  EXPECT_TRUE(BetOnGame(kHomeBet, 4, 3));
  EXPECT_TRUE(
      BetOnGame(Bet(kHomeBet, {.betType = BetType::kOver, .team1Home = Team1Home::kTotals, .line = 410}), 4, 3));
  EXPECT_FALSE(BetOnGame(Bet(kHomeBet, {.week = 5}), 4, 7));               // another week
  EXPECT_FALSE(BetOnGame(Bet(kHomeBet, {.team1 = 8, .team2 = 9}), 4, 7));  // another game
  EXPECT_FALSE(BetOnGame(Bet(kHomeBet, {.betType = BetType::kDeleted}), 4, 7));  // deleted
  // A type the files never hold is left alone.
  BetRecord odd = Bet(kHomeBet, {.betType = static_cast<BetType>(3), .team1Home = Team1Home::kTotals, .line = 410});
  const BetRecord before = odd;
  EXPECT_FALSE(GradeBet(odd, Scored(Game(4, 3, 7), 20, 21)));
  // The whole record is compared, so the two scores must stay as they were, not only the result.
  EXPECT_EQ(odd, before);
}

// A pick gets no result here, only the two scores, turned to the side that was picked. In the same
// 20-24 game the home pick stores 24 and 20, and the visitor pick 20 and 24.
TEST(GradePick, ScoresFromThePickedSide) {
  PickRecord home = Pick({.week = 4,
                          .pickSide = PickSide::kHome,
                          .pickedTeam = 7,
                          .otherTeam = 3,
                          .line = -35,
                          .lastYearStats = LastYearStats::kOn,
                          .gamesUsed = 8});
  PickRecord visitor =
      Pick({.week = 4, .pickSide = PickSide::kVisitor, .pickedTeam = 3, .otherTeam = 7, .line = 35, .gamesUsed = 11});
  GradePick(home, Scored(Game(4, 3, 7), 20, 24));
  GradePick(visitor, Scored(Game(4, 3, 7), 20, 24));
  EXPECT_EQ(home.pickedScore, 24);
  EXPECT_EQ(home.otherScore, 20);
  EXPECT_EQ(visitor.pickedScore, 20);
  EXPECT_EQ(visitor.otherScore, 24);
  EXPECT_FALSE(PickOnGame(
      Pick({.week = 4, .pickSide = PickSide::kWithdrawn, .pickedTeam = 7, .otherTeam = 3, .gamesUsed = 8}), 4,
      7));  // withdrawn
  EXPECT_FALSE(PickOnGame(home, 5, 7));
  EXPECT_FALSE(PickOnGame(home, 4, 9));
  EXPECT_TRUE(PickOnGame(home, 4, 3));
}

// The record must be a valid game and must also include the team asked about. A bad number on
// either side voids it: team 7 is in the last record, but its opponent is -3.
TEST(IsTeamGame, DamagedRecordsAreNoGame) {
  EXPECT_TRUE(IsTeamGame(Scored(Game(4, 3, 7), 0, 0), 3));
  EXPECT_TRUE(IsTeamGame(Scored(Game(21, 3, 7), 0, 0), 7));
  EXPECT_FALSE(IsTeamGame(Scored(Game(4, 3, 7), 0, 0), 8));  // not the team's game
  EXPECT_FALSE(IsTeamGame(Scored(Game(0, 3, 7), 0, 0), 3));  // week outside 1..22, any season's
  EXPECT_FALSE(IsTeamGame(Scored(Game(23, 3, 7), 0, 0), 3));
  EXPECT_FALSE(IsTeamGame(Scored(Game(4, 33, 7), 0, 0), 7));  // team number outside 1..32
  EXPECT_FALSE(IsTeamGame(Scored(Game(4, 7, 7), 0, 0), 7));   // a team against itself
  EXPECT_FALSE(IsTeamGame(Scored(Game(4, -3, 7), 0, 0), 7));
}

// A season directory with SCHED96P.DAT holding one game of week 4, team 3
// at team 7, in both teams' blocks (team 3 slot 3, team 7 slot 2).
struct SaveTest : ::testing::Test {
  TempDir dir;
  GameRecord game = Scored(Game(4, 3, 7), 0, 0);
  void SetUp() override {
    // Stored before any save, so that a save which copies more than the results can be caught
    // overwriting it.
    game.homeSpread = -35;
    // All zero bytes, so a record reads as week 0 with teams 0, which is no game, until one is
    // written to it.
    dir.Write(kScheduleFile, std::string(515 * 24, '\0'));
    SeasonFile f;
    ASSERT_TRUE(f.Open(dir.path(), kScheduleFile, true));
    GameRecord opponentsCopy = game;
    // A game is stored twice, once in each team's block. The two copies differ on purpose: had
    // they been equal, a save that wrote to the wrong one could pass unseen.
    opponentsCopy.visitorPoints = 99;  // what the other team entered
    ASSERT_TRUE(f.WriteGame(GameRecordNumber(3, 3), game));
    ASSERT_TRUE(f.WriteGame(GameRecordNumber(7, 2), opponentsCopy));
  }
  void WriteBets(const std::vector<BetRecord>& bets) const { test::WriteBets(dir.path(), bets); }
  void WritePicks(const std::vector<PickRecord>& picks) const { test::WritePicks(dir.path(), picks); }
  std::vector<BetRecord> Bets() const { return test::ReadBets(dir.path()); }
  // Opens the file anew on each call, so the tests see what is on the disk. The open is checked
  // with EXPECT because gtest's ASSERT macros cannot be used in a function that returns a value.
  GameRecord Stored(int team, int slot) {
    SeasonFile f;
    EXPECT_TRUE(f.Open(dir.path(), kScheduleFile, false));
    return f.ReadGame(GameRecordNumber(team, slot));
  }
};

TEST_F(SaveTest, WritesTheTeamsOwnCopyAndGradesItsBetsAndPicks) {
  const std::vector<BetRecord> bets = {
      kHomeBet,                                       // graded: home -3.5, 24-20
      Bet(kHomeBet, {.betType = BetType::kDeleted}),  // deleted
      Bet(kHomeBet, {.week = 3}),                     // another week
      Bet(kHomeBet, {.team1 = 8, .team2 = 9}),        // another game
      Bet(kHomeBet,
          {.betType = BetType::kUnder, .team1Home = Team1Home::kTotals, .line = 440}),  // graded: under 44, total 44
  };
  WriteBets(bets);
  WritePicks(
      {Pick({.week = 4, .pickSide = PickSide::kVisitor, .pickedTeam = 3, .otherTeam = 7, .line = 35, .gamesUsed = 8}),
       Pick(
           {.week = 4, .pickSide = PickSide::kWithdrawn, .pickedTeam = 7, .otherTeam = 3, .line = -35, .gamesUsed = 8}),
       Pick({.week = 4, .pickSide = PickSide::kHome, .pickedTeam = 9, .otherTeam = 8, .line = -35, .gamesUsed = 8})});
  GameRecord entered = game;
  entered.visitorPoints = 20, entered.visitorRushYards = 101, entered.visitorPassYards = 202,
  entered.visitorTurnovers = 3;
  entered.homePoints = 24, entered.homeRushYards = 111, entered.homePassYards = 222, entered.homeTurnovers = 1;
  entered.homeSpread = 77;  // not a result field: the stored spread stays

  // Saves slot 3 of team 3, the visitor. The bet backs team 7, yet it is graded too, because bets
  // are found by either team of the game.
  const SaveOutcome out = SaveTeamGame(dir.path(), kClassicShape, 3, 3, entered);
  EXPECT_TRUE(out.saved);
  EXPECT_TRUE(out.graded) << out.error;
  // The first and last of the five bets. A push counts as graded.
  EXPECT_EQ(out.betsGraded, 2);
  EXPECT_EQ(out.picksGraded, 1);

  GameRecord want = entered;
  want.homeSpread = -35;
  EXPECT_EQ(Stored(3, 3), want);
  EXPECT_EQ(Stored(7, 2).visitorPoints, 99);  // the opponent's copy is its own
  EXPECT_EQ(Stored(7, 2).homePoints, 0);

  const std::vector<BetRecord> after = Bets();
  ASSERT_EQ(after.size(), bets.size());
  // Won by half a point: the home side is 4 ahead and gives 3.5.
  EXPECT_EQ(after[0].result, BetResult::kWon);
  EXPECT_EQ(after[0].team1Score, 24);
  EXPECT_EQ(after[4].result, BetResult::kPush);
  // Equal in the whole record, so a bet that was passed over has neither a result nor scores.
  for (size_t i : {1u, 2u, 3u}) EXPECT_EQ(after[i], bets[i]) << i;

  SeasonFile picks;
  ASSERT_TRUE(picks.Open(dir.path(), kPicksFile, false));
  // Picks are numbered from 1, unlike the vector they were written from. The first one is on the
  // visitor, so its own score is 20.
  EXPECT_EQ(picks.ReadPick(1).pickedScore, 20);
  EXPECT_EQ(picks.ReadPick(1).otherScore, 24);
  EXPECT_EQ(picks.ReadPick(2).pickedScore, 0);  // withdrawn
  EXPECT_EQ(picks.ReadPick(3).pickedScore, 0);  // another game

  // The second team's save (or a correction) grades again; the last save wins.
  entered.homePoints = 23;
  // Grading starts afresh from the entered score: with 23 points the home margin falls to 3 and
  // the total to 43, so both graded bets change their result.
  EXPECT_TRUE(SaveTeamGame(dir.path(), kClassicShape, 3, 3, entered).graded);
  EXPECT_EQ(Bets()[0].result, BetResult::kLost);  // 23-20 does not cover -3.5
  EXPECT_EQ(Bets()[0].team1Score, 23);
  EXPECT_EQ(Bets()[4].result, BetResult::kWon);  // 43 is under 44
}

TEST_F(SaveTest, AFailedWriteIsReportedAndNothingIsGraded) {
  WriteBets({kHomeBet});
  const std::string schedBefore = dir.Read(kScheduleFile), betsBefore = dir.Read(kBetsFile);
  ::chmod(dir.File(kScheduleFile).c_str(), 0444);
  GameRecord entered = game;
  // 24-0 would win the bet at -3.5, so a grading that went ahead despite the failed write would
  // change the bets file.
  entered.homePoints = 24;
  const SaveOutcome out = SaveTeamGame(dir.path(), kClassicShape, 3, 3, entered);
  ::chmod(dir.File(kScheduleFile).c_str(), 0644);
  EXPECT_FALSE(out.saved);
  EXPECT_FALSE(out.graded);
  EXPECT_EQ(out.error, "Cannot write SCHED96P.DAT: the file is read-only");
  EXPECT_EQ(dir.Read(kScheduleFile), schedBefore);
  EXPECT_EQ(dir.Read(kBetsFile), betsBefore);

  // A full disk.
  SaveOutcome full;
  {
    // The limit lasts to the closing brace, so it covers the save alone. The outcome is declared
    // outside the braces to outlive it.
    const test::FileSizeLimit noRoom(0);
    full = SaveTeamGame(dir.path(), kClassicShape, 3, 3, entered);
  }
  EXPECT_FALSE(full.saved);
  // Going over a file size limit fails with EFBIG, which stands in for the full disk. The system's
  // own text is looked for, since its wording differs between platforms.
  EXPECT_NE(full.error.find(std::strerror(EFBIG)), std::string::npos) << full.error;
  EXPECT_EQ(dir.Read(kBetsFile), betsBefore);
}

TEST_F(SaveTest, AReadOnlyBetsFileFailsOnlyWhenABetIsGraded) {
  WriteBets({Bet(kHomeBet, {.week = 9})});  // of another week
  ::chmod(dir.File(kBetsFile).c_str(), 0444);
  // No bet is of week 4, so the bets file needs no write and its being read-only must not matter.
  const SaveOutcome quiet = SaveTeamGame(dir.path(), kClassicShape, 3, 3, game);
  EXPECT_TRUE(quiet.graded) << quiet.error;
  ::chmod(dir.File(kBetsFile).c_str(), 0644);
  WriteBets({kHomeBet});
  ::chmod(dir.File(kBetsFile).c_str(), 0444);
  GameRecord entered = game;
  entered.homePoints = 24;
  const std::string schedBefore = dir.Read(kScheduleFile);
  // Now a bet does need grading. The schedule file is writable, so what stops the results from
  // being stored is the bets file alone.
  const SaveOutcome out = SaveTeamGame(dir.path(), kClassicShape, 3, 3, entered);
  ::chmod(dir.File(kBetsFile).c_str(), 0644);
  // The results and their grading are one save: neither is stored.
  EXPECT_FALSE(out.saved);
  EXPECT_FALSE(out.graded);
  EXPECT_EQ(out.error, "Cannot write BETS96P.DAT: the file is read-only");
  EXPECT_EQ(dir.Read(kScheduleFile), schedBefore);
  // Missing bets and picks files: nothing to grade, no fault.
  std::filesystem::remove(dir.File(kBetsFile));
  EXPECT_TRUE(SaveTeamGame(dir.path(), kClassicShape, 3, 3, game).graded);
}

// Every disk call of the save fails in turn (an error, or a death after
// which nothing more reaches the disk); the next opener then finds the season
// wholly as before or wholly as after, and the outcome says which.
TEST_F(SaveTest, ACutAtAnyDiskCallLeavesTheSeasonWhollyBeforeOrAfter) {
  // The first bet is won and the last is a push, 20 + 24 against over 44.0; the one of week 5
  // stays as it is. Together with the pick below, this makes the save change all three files.
  WriteBets({kHomeBet, Bet(kHomeBet, {.week = 5}),
             Bet(kHomeBet, {.betType = BetType::kOver, .team1Home = Team1Home::kTotals, .line = 440})});
  WritePicks(
      {Pick({.week = 4, .pickSide = PickSide::kVisitor, .pickedTeam = 3, .otherTeam = 7, .line = 35, .gamesUsed = 8})});
  GameRecord entered = game;
  entered.visitorPoints = 20, entered.homePoints = 24, entered.visitorRushYards = 90;
  // The order matters: the checks below use 1 for the bets and 2 for the picks.
  const std::vector<std::string> names = {kScheduleFile, kBetsFile, kPicksFile};
  auto snapshot = [&] {
    std::vector<std::string> s;
    for (const std::string& n : names) s.push_back(dir.Read(n));
    return s;
  };
  const std::vector<std::string> before = snapshot();
  // A save without faults gives the state that counts as "after". The same entered game must be
  // used in the runs below, or their files could match neither state.
  ASSERT_TRUE(SaveTeamGame(dir.path(), kClassicShape, 3, 3, entered).graded);
  const std::vector<std::string> after = snapshot();
  ASSERT_NE(before, after);
  // Were the bets or picks equal before and after, a save that reached only some of the files
  // could pass for a whole one.
  ASSERT_NE(before[1], after[1]);
  ASSERT_NE(before[2], after[2]);

  // With false, call n returns an error and the save can still clean up. With true, nothing from
  // that call on reaches the disk, as if the program had died there.
  for (const bool die : {false, true}) {
    for (const int err : {EIO, ENOSPC}) {
      int sawBefore = 0, sawAfter = 0;
      // n is the disk call that fails. The loop has no upper bound of its own: it ends at the
      // first n beyond the number of calls the save makes.
      for (int n = 1;; ++n) {
        // Puts back all three files, since the round before may have left them in the state after
        // the save.
        for (size_t i = 0; i < names.size(); ++i) dir.Write(names[i], before[i]);
        DiskFaults faults;
        faults.failAt = n;
        faults.die = die;
        faults.error = err;
        const SaveOutcome out = SaveTeamGame(dir.path(), kClassicShape, 3, 3, entered, &faults);
        // No call was made to fail, so n has passed the last one and the save must have succeeded
        // in full.
        if (!faults.fired) {
          EXPECT_TRUE(out.graded);
          break;
        }
        std::string why;
        // Plays the part of the next opener, which settles whatever the cut left in the journal.
        // The files are compared only after this, because until then they may be half written.
        ASSERT_NE(ReplayJournal(dir.path(), nullptr, &why), ReplayResult::kFailed) << why;
        const std::vector<std::string> now = snapshot();
        // The three files are compared as one set: a new schedule beside old bets equals neither
        // state and fails the test.
        const bool isBefore = now == before, isAfter = now == after;
        ASSERT_TRUE(isBefore || isAfter) << "die " << die << " call " << n;
        sawBefore += isBefore;
        sawAfter += isAfter;
        // After a death there would be no caller left to read the outcome, so only the files are
        // judged then.
        if (!die) {
          // What the save said is what the files hold.
          // A fault the save got over (a write done again) needs no word.
          EXPECT_EQ(out.saved, isAfter) << "call " << n << ": " << out.error;
          if (!out.saved) {
            EXPECT_FALSE(out.error.empty()) << "call " << n;
          }
        }
        // Once replayed, the journal must be gone. A leftover one could be applied again over the
        // files restored for the next round.
        EXPECT_FALSE(std::filesystem::exists(dir.File(kJournalFile)));
      }
      // Guards against an empty success: the faults must have struck both before and after the
      // point from which the save goes through.
      EXPECT_GT(sawBefore, 0);
      EXPECT_GT(sawAfter, 0);
    }
  }
}

}  // namespace
}  // namespace lm
