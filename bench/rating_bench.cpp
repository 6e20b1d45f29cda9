// Rating every game of a week from a season directory, as `linemaker rate
// --all` and the picks screen do: the week's game list, then each game rated
// with its files opened and closed for the call.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "cli/rate_command.h"
#include "database/shipped_season.h"
#include "database/week_schedule.h"
#include "picks/team_statistics.h"

namespace {

// The sample season of 1996 has the classic shape.
const lm::SeasonShape kClassic = lm::ClassicShape(1996);

class SeasonDir {
 public:
  SeasonDir() {
    std::string tmpl = (std::filesystem::temp_directory_path() / "lmbench.XXXXXX").string();
    if (mkdtemp(tmpl.data()) == nullptr) std::abort();
    root_ = tmpl;
    path_ = root_ + "/season";
    std::string error;
    if (!lm::WriteShippedSeason(path_, &error)) std::abort();
  }
  ~SeasonDir() {
    std::error_code ec;
    std::filesystem::remove_all(root_, ec);
  }
  const std::string& path() const { return path_; }

 private:
  std::string root_, path_;
};

void RateWeek(benchmark::State& state) {
  static const SeasonDir dir;  // made once for all runs of the benchmark
  const int week = static_cast<int>(state.range(0));
  const lm::RatingInputs inputs{week, 11, week < 6};
  int games = 0;
  for (auto _ : state) {
    lm::SeasonFile schedule;
    if (!schedule.Open(dir.path(), kClassic.ScheduleFile(), false)) {
      state.SkipWithError("cannot open the schedule");
      return;
    }
    const auto list = lm::GamesOfWeek(schedule, kClassic, week);
    schedule.Close();
    games = 0;
    for (const lm::GameRecord& g : list) {
      auto r = lm::RateMatchup(dir.path(), kClassic, g.home, g.visitor, inputs);
      benchmark::DoNotOptimize(r);
      ++games;
    }
  }
  state.counters["games"] = games;
}
// Week 3 tops every team up from last season; week 12 uses this season only.
BENCHMARK(RateWeek)->Arg(3)->Arg(12)->Unit(benchmark::kMicrosecond);

}  // namespace
