// Start-up of the program on the scripted console, up to the greeting
// window's key wait, on the shipped season.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "database/shipped_season.h"
#include "platform/scripted_console.h"
#include "shell/run_program.h"

namespace {

void BM_StartUpToGreeting(benchmark::State& st) {
  const std::string dir =
      (std::filesystem::temp_directory_path() / ("lm_bench_season_" + std::to_string(getpid()))).string();
  std::filesystem::remove_all(dir);
  std::string error;
  if (!lm::WriteShippedSeason(dir, &error)) {
    st.SkipWithError(error.c_str());
    return;
  }
  for (auto _ : st) {
    lm::ScriptedConsole con;  // no keys: the run ends in the greeting's key wait
    lm::ProgramState state(con);
    state.options.dataDir = dir;
    state.options.today = lm::DateTime{1996, 9, 10, 10, 0, 0};
    benchmark::DoNotOptimize(lm::RunProgram(state));
  }
  std::filesystem::remove_all(dir);
}
BENCHMARK(BM_StartUpToGreeting)->Unit(benchmark::kMillisecond);

}  // namespace
