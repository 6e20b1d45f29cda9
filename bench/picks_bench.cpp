// The Picks command's work between "Information Correct?" answered Y and the
// ratings on the screen, for a game of week 12 of the real 1996 season: the
// spread into both teams' copies, the rating from the two teams' slots, the
// pick record replaced, the lower half of the game window drawn.
#include <benchmark/benchmark.h>

#include <string>

#include "common/text.h"
#include "imported_season.h"
#include "platform/scripted_console.h"
#include "screens/picks/picks_screens.h"

namespace {

// The sample season of 1996 has the classic shape.
const lm::SeasonShape kClassic = lm::ClassicShape(1996);

void BM_PicksConfirmedToRatings(benchmark::State& st) {
  static const lm::bench::ImportedSeason imported(11);
  lm::ScriptedConsole con;
  lm::Kit kit(con);
  lm::ColourSet colours;
  lm::PickList lists;
  lm::ScreenTools tools{kit, colours, lists};
  lm::SeasonState season;
  season.dataDir = imported.path();
  season.CurrentWeek = 12;
  season.UseLastYearStats = false;
  lm::Settings settings;
  settings.PreviousGamesUsed = 11;
  int16_t helpTopic = 0;
  lm::PicksParts parts{tools, season, settings, helpTopic};
  lm::SeasonFile schedule;
  if (!schedule.Open(imported.path(), kClassic.ScheduleFile(), true)) {
    st.SkipWithError("cannot open the schedule");
    return;
  }
  lm::SeasonFile teams;
  if (!teams.Open(imported.path(), kClassic.TeamsFile(), false)) {
    st.SkipWithError("cannot open the team names");
    return;
  }
  for (int t = 1; t <= kClassic.teams; ++t) season.TeamNames[t] = teams.ReadText(13, kClassic.TeamNameRecord(t));
  std::vector<lm::WeekGame> games = lm::WeekGameList(schedule, kClassic, season.TeamNames, 12);
  if (games.empty()) {
    st.SkipWithError("no games in week 12");
    return;
  }
  lm::WeekGame& game = games.front();
  for (auto _ : st) {
    lm::OpenGame open;
    open.home = game.home;
    open.visitor = game.visitor;
    open.homeCapitals = lm::Capitals(lm::Trimmed(season.TeamNames[game.home]));
    open.spread = -12;
    open.spreadText = "-12";
    open.totalsLine = 45;
    open.totalsText = " 45";
    open.vig = 100;
    open.vigSuffix = "%  (Manual Vig)";
    open.homeLabel = lm::HomeLabel(open.homeCapitals, open.spread, open.spreadText);
    open.sheet = lm::NewGameSheet(lm::SheetDateText(961117), 12, 0);
    benchmark::DoNotOptimize(lm::RateConfirmedGame(parts, schedule, game, open));
    benchmark::ClobberMemory();
  }
}
// Wall time includes the three synchronised writes; the CPU column is the
// program's own work.
BENCHMARK(BM_PicksConfirmedToRatings)->Unit(benchmark::kMicrosecond);

// Opening the game window of a game that holds its line (week 11 of the
// sample season, imported with its closing lines through week 11): the
// window, the week's bets and the game's, the stored spread and totals line
// read and the spread offered in its field; Esc then closes it. The
// program's time to the first frame and back.
void BM_GameWindowWithTheStoredLine(benchmark::State& st) {
  static const lm::bench::ImportedSeason imported(11);
  lm::ScriptedConsole con;
  lm::Kit kit(con);
  lm::ColourSet colours;
  lm::PickList lists;
  lm::ScreenTools tools{kit, colours, lists};
  lm::SeasonState season;
  season.dataDir = imported.path();
  season.Shape = kClassic;
  season.CurrentWeek = 11;
  lm::Settings settings;
  int16_t helpTopic = 0;
  lm::PicksParts parts{tools, season, settings, helpTopic};
  lm::SeasonFile schedule;
  lm::SeasonFile teams;
  if (!schedule.Open(imported.path(), kClassic.ScheduleFile(), false) ||
      !teams.Open(imported.path(), kClassic.TeamsFile(), false)) {
    st.SkipWithError("cannot open the season");
    return;
  }
  for (int t = 1; t <= kClassic.teams; ++t) season.TeamNames[t] = teams.ReadText(13, kClassic.TeamNameRecord(t));
  std::vector<lm::WeekGame> games = lm::WeekGameList(schedule, kClassic, season.TeamNames, 11);
  if (games.empty() || games.front().homeSpread == lm::kNoLineSpread) {
    st.SkipWithError("no lined game in week 11");
    return;
  }
  for (auto _ : st) {
    con.Named("Esc");
    benchmark::DoNotOptimize(lm::RunGame(parts, schedule, games.front()));
  }
}
BENCHMARK(BM_GameWindowWithTheStoredLine)->Unit(benchmark::kMicrosecond);

}  // namespace
