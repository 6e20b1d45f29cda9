// Saving one team's game from the entry screen: its copy written into
// SCHED96P.DAT, then BETS96P.DAT (1,000 bets) and PICKS96P.DAT (240 picks)
// read in one pass each and the records on that game graded and written,
// all in one transaction.
// The season is the real one imported from data/ with results through week 4.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>

#include "database/grading.h"
#include "imported_season.h"
#include "records/season_files.h"

namespace {

// The sample season of 1996 has the classic shape.
const lm::SeasonShape kClassic = lm::ClassicShape(1996);

constexpr int kBets = 1000;
constexpr int kPicks = 240;
constexpr int kTeam = 30;  // Washington, home to the N.Y. Jets (19) in week 5
constexpr int kWeek = 5;

class SeasonDir {
 public:
  // onGameEvery: every so many bets is on the game (1: all of them).
  explicit SeasonDir(int onGameEvery = 83) : season_(kWeek - 1), path_(season_.path()) {
    // Bets spread over the season's weeks and teams; a dozen on the game.
    lm::SeasonFile bets, picks;
    if (!bets.Open(path_, kClassic.BetsFile(), true, true) || !picks.Open(path_, kClassic.PicksFile(), true, true)) std::abort();
    for (int n = 0; n < kBets; ++n) {
      const bool onGame = n % onGameEvery == 0;
      lm::BetRecord b{static_cast<int16_t>(onGame ? kWeek : 1 + n % 17),
                      n % 3 == 0   ? lm::BetType::kTeam
                      : n % 2 == 0 ? lm::BetType::kUnder
                                   : lm::BetType::kOver,
                      lm::BetResult::kNotGraded,
                      static_cast<int16_t>(onGame ? kTeam : 1 + n % 29),
                      0,
                      static_cast<int16_t>(onGame ? 19 : 2 + n % 28),
                      0,
                      lm::Team1Home::kHome,
                      -35,
                      100,
                      100};
      if (!bets.AppendBet(b)) std::abort();
    }
    for (int n = 0; n < kPicks; ++n) {
      lm::PickRecord p{static_cast<int16_t>(1 + n / 15),
                       lm::PickSide::kHome,
                       static_cast<int16_t>(1 + 2 * (n % 15)),
                       static_cast<int16_t>(2 + 2 * (n % 15)),
                       -30,
                       0,
                       lm::LastYearStats::kOff,
                       8,
                       0,
                       0};
      if (n == 70) p.pickedTeam = kTeam, p.otherTeam = 19, p.week = kWeek;
      if (!picks.AppendPick(p)) std::abort();
    }
    lm::SeasonFile sched;
    if (!sched.Open(path_, kClassic.ScheduleFile(), false)) std::abort();
    slot_ = lm::FindGameSlot(sched, kClassic, kTeam, kWeek);
    game_ = sched.ReadGame(kClassic.GameRecordNumber(kTeam, slot_));
  }
  const std::string& path() const { return path_; }
  int slot() const { return slot_; }
  lm::GameRecord game() const { return game_; }

 private:
  lm::bench::ImportedSeason season_;
  std::string path_;
  int slot_ = -1;
  lm::GameRecord game_;
};

void SaveAndGradeTeamGame(benchmark::State& state) {
  static const SeasonDir dir;
  lm::GameRecord g = dir.game();
  g.visitorPoints = 30, g.visitorRushYards = 156, g.visitorPassYards = 287, g.visitorTurnovers = 1;
  g.homePoints = 31, g.homeRushYards = 139, g.homePassYards = 257, g.homeTurnovers = 0;
  int graded = 0;
  for (auto _ : state) {
    const lm::SaveOutcome out = lm::SaveTeamGame(dir.path(), kClassic, kTeam, dir.slot(), g);
    if (!out.graded) state.SkipWithError(out.error.c_str());
    graded = out.betsGraded + out.picksGraded;
    benchmark::DoNotOptimize(graded);
  }
  state.counters["records_graded"] = graded;
}
BENCHMARK(SaveAndGradeTeamGame)->Unit(benchmark::kMillisecond);

// The same save with all 1,000 bets on the game: every one of them graded and
// written, in one transaction (syncs and writes of the save counted).
void SaveAndGradeGameOf1000Bets(benchmark::State& state) {
  static const SeasonDir dir(1);
  lm::GameRecord g = dir.game();
  g.visitorPoints = 30, g.visitorRushYards = 156, g.visitorPassYards = 287, g.visitorTurnovers = 1;
  g.homePoints = 31, g.homeRushYards = 139, g.homePassYards = 257, g.homeTurnovers = 0;
  int graded = 0;
  lm::DiskFaults count;
  for (auto _ : state) {
    count = lm::DiskFaults{};
    const lm::SaveOutcome out = lm::SaveTeamGame(dir.path(), kClassic, kTeam, dir.slot(), g, &count);
    if (!out.graded) state.SkipWithError(out.error.c_str());
    graded = out.betsGraded + out.picksGraded;
    benchmark::DoNotOptimize(graded);
  }
  state.counters["records_graded"] = graded;
  state.counters["syncs"] = count.syncs;
  state.counters["writes"] = count.writes;
}
BENCHMARK(SaveAndGradeGameOf1000Bets)->Unit(benchmark::kMillisecond);

}  // namespace
