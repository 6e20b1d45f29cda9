// `linemaker card` for a week of a season imported from the sample data
// (results and lines through week 9), as a whole process with its sheet sent
// to /dev/null, beside /bin/true, the yardstick of the command-line tools
// (card and backtest --by-edge: at most 3 times it).
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "imported_season.h"

extern char** environ;

namespace {

void Spawn(benchmark::State& state, std::vector<std::string> args) {
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  for (auto _ : state) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    int status = 0;
    if (spawned != 0 || waitpid(pid, &status, 0) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
      state.SkipWithError((args[0] + " did not run").c_str());
      return;
    }
  }
}

void TrueProcess(benchmark::State& state) { Spawn(state, {"/bin/true"}); }
BENCHMARK(TrueProcess)->Unit(benchmark::kMillisecond);

void CardProcess(benchmark::State& state) {
  static const lm::bench::ImportedSeason season(9);
  Spawn(state, {std::string(LM_BINARY_DIR) + "/linemaker", "card", "--data", season.path(), "--week", "9"});
}
BENCHMARK(CardProcess)->Unit(benchmark::kMillisecond);

}  // namespace
