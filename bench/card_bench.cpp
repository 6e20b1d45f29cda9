// `linemaker card` for a week of a season imported from the sample data
// (results and lines through week 9), as a whole process with its sheet sent
// to /dev/null, beside /bin/true, the yardstick of the command-line tools
// (card and backtest --by-edge: at most 3 times it).
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "imported_season.h"
#include "process_runs.h"

namespace {

void TrueProcess(benchmark::State& state) { lm::bench::RunProcessEachIteration(state, {"/bin/true"}); }
BENCHMARK(TrueProcess)->Unit(benchmark::kMillisecond);

void CardProcess(benchmark::State& state) {
  static const lm::bench::ImportedSeason season(9);
  lm::bench::RunProcessEachIteration(state, {std::string(LM_BINARY_DIR) + "/linemaker", "card", "--data", season.path(), "--week", "9"});
}
BENCHMARK(CardProcess)->Unit(benchmark::kMillisecond);

}  // namespace
