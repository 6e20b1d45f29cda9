// The week import of a whole week: `linemaker update` run as a process
// (start, the file read and checked, the 13 games' lines stored and rated,
// their 26 copies' results stored, the bets and picks graded, the one
// transaction committed with its syncs, exit), and the same import in the
// process (ImportWeekFile) without the start of a program.
//
// The season is the real 1996 one imported from data/ through week 7, with
// 1,000 bets on the season (100 of them on week 8) and a pick for every game
// of weeks 1 to 8; the file is week 8 cut from data/games-1995-1996.csv under
// its header. Each run starts from a fresh copy of that season (the copy is
// not timed). The season lives in the system's temporary directory: on a
// disk, not in memory, so that the syncs cost what they cost.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "imported_season.h"
#include "picks/week_import.h"
#include "records/season_files.h"

extern char** environ;

namespace {

// The sample season of 1996 has the classic shape.
const lm::SeasonShape kClassic = lm::ClassicShape(1996);

constexpr int kWeek = 8;
constexpr int kBets = 1000;
constexpr int kBetsOnTheWeek = 100;

class Season {
 public:
  Season() : master_(kWeek - 1), work_(master_.root() + "/work"), file_(master_.root() + "/week8.csv") {
    const std::string data = LM_SAMPLE_DATA_DIR;

    // The week's file, as grep cuts it.
    std::ifstream in(data + "/games-1995-1996.csv");
    std::ofstream out(file_);
    std::string line;
    std::getline(in, line);
    out << line << "\n";
    while (std::getline(in, line))
      if (line.rfind("1996,8,", 0) == 0) out << line << "\n";
    out.close();

    // Every game of weeks 1..8 from the schedule: a pick each, and the bets.
    lm::SeasonFile sched, bets, picks;
    if (!sched.Open(master_.path(), kClassic.ScheduleFile(), false) ||
        !bets.Open(master_.path(), kClassic.BetsFile(), true, true) ||
        !picks.Open(master_.path(), kClassic.PicksFile(), true, true))
      std::abort();
    std::vector<lm::GameRecord> games, weekGames;
    for (int t = 1; t <= kClassic.teams; ++t)
      for (const lm::GameRecord& g : lm::ReadTeamSlots(sched, kClassic, t))
        if (g.home == t) (g.week == kWeek ? weekGames : games).push_back(g);
    for (const std::vector<lm::GameRecord>* list : {&games, &weekGames})
      for (const lm::GameRecord& g : *list)
        if (g.week <= kWeek && !picks.AppendPick(lm::PickRecord{g.week, lm::PickSide::kHome, g.home, g.visitor, -30, 0,
                                                                lm::LastYearStats::kOff, 8, 0, 0}))
          std::abort();
    for (int n = 0; n < kBets; ++n) {
      const bool onWeek = n < kBetsOnTheWeek;
      const lm::GameRecord& g =
          onWeek ? weekGames[static_cast<size_t>(n) % weekGames.size()] : games[static_cast<size_t>(n) % games.size()];
      const lm::BetType type = n % 3 == 0 ? lm::BetType::kTeam : n % 3 == 1 ? lm::BetType::kUnder : lm::BetType::kOver;
      const bool team = type == lm::BetType::kTeam;
      const lm::BetRecord b{g.week,
                            type,
                            lm::BetResult::kNotGraded,
                            g.home,
                            0,
                            g.visitor,
                            0,
                            team ? lm::Team1Home::kHome : lm::Team1Home::kTotals,
                            static_cast<int16_t>(team ? -35 : 415),
                            100,
                            100};
      if (!bets.AppendBet(b)) std::abort();
    }
  }
  // A fresh copy of the season to import into.
  void Reset() const {
    std::error_code ec;
    std::filesystem::remove_all(work_, ec);
    std::filesystem::copy(master_.path(), work_, ec);
    if (ec) std::abort();
  }
  const std::string& work() const { return work_; }
  const std::string& file() const { return file_; }

 private:
  lm::bench::ImportedSeason master_;  // the season as each run starts from it
  std::string work_, file_;
};

const Season& TheSeason() {
  static const Season season;
  return season;
}

// linemaker update FILE --data DIR, its output to /dev/null; its exit status.
int RunUpdate(const std::string& file, const std::string& dir) {
  const std::string program = std::string(LM_BINARY_DIR) + "/linemaker";
  std::vector<std::string> words = {program, "update", file, "--data", dir};
  std::vector<char*> argv;
  for (std::string& w : words) argv.push_back(w.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  pid_t pid = 0;
  const int rc = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (rc != 0) return -1;
  int status = 0;
  if (waitpid(pid, &status, 0) < 0) return -1;
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

void BM_UpdateAWeekAsAProcess(benchmark::State& st) {
  const Season& season = TheSeason();
  for (auto _ : st) {
    st.PauseTiming();
    season.Reset();
    st.ResumeTiming();
    if (RunUpdate(season.file(), season.work()) != 0) {
      st.SkipWithError("linemaker update failed");
      return;
    }
  }
}
BENCHMARK(BM_UpdateAWeekAsAProcess)->Unit(benchmark::kMillisecond)->UseRealTime();

// Imports the season's week file into its fresh work copy once an
// iteration, the copy's reset untimed. False (and the run skipped) when an
// import fails.
template <class WorkSeason>
bool ImportEachIteration(benchmark::State& st, const WorkSeason& season, lm::WeekImportSummary* summary) {
  for (auto _ : st) {
    st.PauseTiming();
    season.Reset();
    st.ResumeTiming();
    lm::WeekImportRequest req;
    req.dataDir = season.work();
    req.path = req.fileName = season.file();
    std::string error;
    if (!lm::ImportWeekFile(req, summary, &error)) {
      st.SkipWithError(error.c_str());
      return false;
    }
  }
  return true;
}

void BM_ImportAWeekInTheProcess(benchmark::State& st) {
  const Season& season = TheSeason();
  lm::WeekImportSummary summary;
  if (!ImportEachIteration(st, season, &summary)) {
    return;
  }
  st.counters["bets_graded"] = summary.betsGraded;
  st.counters["picks_recorded"] = summary.picksRecorded;
  st.counters["results_stored"] = summary.resultsStored;
}
BENCHMARK(BM_ImportAWeekInTheProcess)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

namespace {

// The week import grading many bets on the week: N bets on week 8's games,
// either interleaved across them (bet n on game n mod G, as a season's bets
// are placed a game at a time through the week) or in runs (all of a game's
// bets together). Each graded bet is a write into the one transaction; the
// two layouts should cost about the same.
class ManyBets {
 public:
  ManyBets(int count, bool interleaved)
      : master_(kWeek - 1), work_(master_.root() + "/work"), file_(master_.root() + "/week8.csv") {
    std::ifstream in(std::string(LM_SAMPLE_DATA_DIR) + "/games-1995-1996.csv");
    std::ofstream out(file_);
    std::string line;
    std::getline(in, line);
    out << line << "\n";
    while (std::getline(in, line))
      if (line.rfind("1996,8,", 0) == 0) out << line << "\n";
    out.close();
    lm::SeasonFile sched;
    if (!sched.Open(master_.path(), kClassic.ScheduleFile(), false)) std::abort();
    std::vector<lm::GameRecord> games;
    for (int t = 1; t <= kClassic.teams; ++t)
      for (const lm::GameRecord& g : lm::ReadTeamSlots(sched, kClassic, t))
        if (g.home == t && g.week == kWeek) games.push_back(g);
    const auto n = static_cast<size_t>(count);
    std::string bytes;
    for (size_t i = 0; i < n; ++i) {
      const lm::GameRecord& g = games[interleaved ? i % games.size() : i * games.size() / n];
      const lm::BetRecord b{g.week,
                            lm::BetType::kTeam,
                            lm::BetResult::kNotGraded,
                            g.home,
                            0,
                            g.visitor,
                            0,
                            lm::Team1Home::kHome,
                            -35,
                            100,
                            100};
      const auto rec = lm::EncodeBet(b);
      bytes.append(reinterpret_cast<const char*>(rec.data()), rec.size());
    }
    std::ofstream(master_.path() + "/" + kClassic.BetsFile(), std::ios::binary) << bytes;
  }
  void Reset() const {
    std::error_code ec;
    std::filesystem::remove_all(work_, ec);
    std::filesystem::copy(master_.path(), work_, ec);
    if (ec) std::abort();
  }
  const std::string& work() const { return work_; }
  const std::string& file() const { return file_; }

 private:
  lm::bench::ImportedSeason master_;
  std::string work_, file_;
};

// Args: the bets, 1 interleaved / 0 in runs.
void BM_ImportAWeekOfManyBets(benchmark::State& st) {
  const ManyBets season(static_cast<int>(st.range(0)), st.range(1) != 0);
  lm::WeekImportSummary summary;
  if (!ImportEachIteration(st, season, &summary)) {
    return;
  }
  st.counters["bets_graded"] = summary.betsGraded;
}
BENCHMARK(BM_ImportAWeekOfManyBets)
    ->Args({60000, 0})
    ->Args({60000, 1})
    ->Args({120000, 0})
    ->Args({120000, 1})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace
