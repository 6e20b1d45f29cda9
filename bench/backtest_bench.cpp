// The backtest of the whole 1996 season for the eight settings 4..11 games
// (1,920 ratings): the season read from the sample CSV files and built in
// memory once, every game rated from memory, the table made. And the whole
// process as a user runs it, `linemaker backtest ... --games 4-11` and
// `linemaker backtest ... --by-edge`, with its table sent to /dev/null.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "database/import.h"
#include "picks/backtest.h"
#include "picks/multi_season_backtest.h"
#include "process_runs.h"
#include "reports/backtest_table.h"
#include "reports/multi_season_output.h"

namespace {

const std::string kGames = std::string(LM_SAMPLE_DATA_DIR) + "/games-1995-1996.csv";
const std::string kTeams = std::string(LM_SAMPLE_DATA_DIR) + "/teams-1996.csv";

void BacktestInProcess(benchmark::State& state) {
  lm::BacktestOptions options;
  options.firstGamesUsed = 4;
  options.lastGamesUsed = 11;
  size_t games = 0;
  for (auto _ : state) {
    lm::ImportInput in;
    in.gamesName = kGames;
    in.teamsName = kTeams;
    std::string error;
    lm::BacktestSeason season;
    if (!lm::ReadInputFile(kGames, in.gamesText, &error) || !lm::ReadInputFile(kTeams, in.teamsText, &error) ||
        !lm::BuildBacktestSeason(in, &season, &error)) {
      state.SkipWithError(error.c_str());
      return;
    }
    const lm::BacktestResult result = lm::RunBacktest(season, options);
    std::string table = lm::BacktestTable(season, options, result);
    benchmark::DoNotOptimize(table);
    games = result.games.size();
  }
  state.counters["ratings"] = static_cast<double>(games);
}
BENCHMARK(BacktestInProcess)->Unit(benchmark::kMillisecond);

// The same eight settings over 2003-2023 (5,423 games, 43,384 ratings): at
// most 25 times the 1996 backtest above.
void BacktestTwentyOneSeasonsInProcess(benchmark::State& state) {
  lm::BacktestOptions options;
  options.firstGamesUsed = 4;
  options.lastGamesUsed = 11;
  options.lastWeek = lm::kMaxRegularWeeks;
  const std::string games = std::string(LM_SAMPLE_DATA_DIR) + "/games-2002-2023.csv";
  const std::string teams = std::string(LM_SAMPLE_DATA_DIR) + "/teams-2002-2023.csv";
  size_t ratings = 0;
  for (auto _ : state) {
    lm::ImportInput in;
    in.gamesName = games;
    in.teamsName = teams;
    std::string error;
    lm::MultiSeasonResult result;
    if (!lm::ReadInputFile(games, in.gamesText, &error) || !lm::ReadInputFile(teams, in.teamsText, &error) ||
        !lm::RunSeasons(in, lm::SeasonsWithOneBefore(lm::SeasonsOfGamesFile(in.gamesText)), options, &result,
                        &error)) {
      state.SkipWithError(error.c_str());
      return;
    }
    std::string table = lm::MultiSeasonTable(result, options);
    benchmark::DoNotOptimize(table);
    ratings = 0;
    for (const lm::SeasonResult& s : result.seasons) ratings += s.result.games.size();
  }
  state.counters["ratings"] = static_cast<double>(ratings);
}
BENCHMARK(BacktestTwentyOneSeasonsInProcess)->Unit(benchmark::kMillisecond);

const std::string kProgram = std::string(LM_BINARY_DIR) + "/linemaker";

void BacktestProcess(benchmark::State& state) {
  lm::bench::RunProcessEachIteration(state, {kProgram, "backtest", kGames, "--teams", kTeams, "--games", "4-11"});
}
BENCHMARK(BacktestProcess)->Unit(benchmark::kMillisecond);

// The target: at most 3 times /bin/true (TrueProcess, in card_bench.cpp).
void BacktestByEdgeProcess(benchmark::State& state) {
  lm::bench::RunProcessEachIteration(state, {kProgram, "backtest", kGames, "--teams", kTeams, "--by-edge"});
}
BENCHMARK(BacktestByEdgeProcess)->Unit(benchmark::kMillisecond);

}  // namespace
