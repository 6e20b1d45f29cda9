// Seasons of today's shape beside the classic one: importing one season out
// of the 22-season file against the 1995-96 file (the same or faster), the
// card of a 16-game week as a whole process (at most 3x /bin/true), and
// start-up of a 32-team season against a 30-team one (within 10 %).
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "database/import.h"
#include "imported_season.h"
#include "process_runs.h"
#include "platform/scripted_console.h"
#include "shell/run_program.h"

namespace {

// The two CSV files read and the season built in memory, as import does
// before it writes.
void BuildSeason(benchmark::State& st, const std::string& games, const std::string& teams, int season) {
  const std::string data = LM_SAMPLE_DATA_DIR;
  for (auto _ : st) {
    lm::ImportInput in;
    in.gamesName = games;
    in.teamsName = teams;
    in.season = season;
    std::string error;
    std::vector<lm::OutputFile> files;
    if (!lm::ReadInputFile(data + "/" + games, in.gamesText, &error) ||
        !lm::ReadInputFile(data + "/" + teams, in.teamsText, &error) ||
        !lm::BuildImportedSeason(in, &files, &error)) {
      st.SkipWithError(error.c_str());
      return;
    }
    benchmark::DoNotOptimize(files);
  }
}

void BM_Import1996(benchmark::State& st) { BuildSeason(st, "games-1995-1996.csv", "teams-1996.csv", 0); }
BENCHMARK(BM_Import1996)->Unit(benchmark::kMillisecond);

void BM_Import2023OfTwentyTwo(benchmark::State& st) {
  BuildSeason(st, "games-2002-2023.csv", "teams-2002-2023.csv", 2023);
}
BENCHMARK(BM_Import2023OfTwentyTwo)->Unit(benchmark::kMillisecond);

// 2023's week 1: 16 games, each team topped up with last season's.
void BM_Card2023SixteenGames(benchmark::State& st) {
  static const lm::bench::ImportedSeason season(8, 2023);
  lm::bench::RunProcessEachIteration(st, {std::string(LM_BINARY_DIR) + "/linemaker", "card", "--data", season.path(), "--week", "1"});
}
BENCHMARK(BM_Card2023SixteenGames)->Unit(benchmark::kMillisecond);

void BM_RateAll2023SixteenGames(benchmark::State& st) {
  static const lm::bench::ImportedSeason season(8, 2023);
  lm::bench::RunProcessEachIteration(st, {std::string(LM_BINARY_DIR) + "/linemaker", "rate", "--data", season.path(), "--week", "1", "--all"});
}
BENCHMARK(BM_RateAll2023SixteenGames)->Unit(benchmark::kMillisecond);

void StartUp(benchmark::State& st, const lm::bench::ImportedSeason& season, int year) {
  for (auto _ : st) {
    lm::ScriptedConsole con;  // no keys: the run ends in the greeting's key wait
    lm::ProgramState state(con);
    state.options.dataDir = season.path();
    state.options.today = lm::DateTime{year, 10, 10, 10, 0, 0};
    benchmark::DoNotOptimize(lm::RunProgram(state));
  }
}

void BM_StartUp1996Season(benchmark::State& st) {
  static const lm::bench::ImportedSeason season(8);
  StartUp(st, season, 1996);
}
BENCHMARK(BM_StartUp1996Season)->Unit(benchmark::kMillisecond);

void BM_StartUp2023Season(benchmark::State& st) {
  static const lm::bench::ImportedSeason season(8, 2023);
  StartUp(st, season, 2023);
}
BENCHMARK(BM_StartUp2023Season)->Unit(benchmark::kMillisecond);

}  // namespace
