#include "cli/bets_command.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <iostream>

#include "database/season_read.h"
#include "picks/backtest_output.h"
#include "picks/closing_line_value.h"
#include "picks/stored_season.h"

namespace lm {

namespace {

constexpr const char* kUsage = "usage: linemaker bets [--data DIR] [--csv FILE]";
constexpr const char* kPrefix = "linemaker bets: ";

// The bet's game as stored now: in a regular week the copy in team1's
// block, in a playoff week the week's slot of the two teams.
std::optional<ClosingGame> GameOfBet(const StoredSeason& stored, SeasonFile& schedule, const BetRecord& bet) {
  const int team = ValidTeam(bet.team1);
  if (team == 0 || bet.week < 1 || bet.week > kWeeks) return std::nullopt;
  auto sameTeams = [&](const GameRecord& g) {
    return IsGame(g) &&
           ((g.home == bet.team1 && g.visitor == bet.team2) || (g.home == bet.team2 && g.visitor == bet.team1));
  };
  if (bet.week <= kRegularWeeks) {
    const auto& slots = stored.season.thisSeason[static_cast<size_t>(team)];
    const int slot = FindGameSlot(slots, bet.week);
    if (slot < 0 || !sameTeams(slots[static_cast<size_t>(slot)])) return std::nullopt;
    return ClosingGame{slots[static_cast<size_t>(slot)], stored.lines.OfSlot(team, slot)};
  }
  for (int g = 1; g <= PlayoffGames(bet.week); ++g) {
    const int rec = PlayoffGameRecord(bet.week, g);
    const GameRecord game = schedule.ReadGame(rec);
    if (sameTeams(game)) return ClosingGame{game, stored.lines.At(rec)};
  }
  return std::nullopt;
}

int Fail(std::ostream& err, const std::string& why) {
  err << kPrefix << why << '\n';
  return 1;
}

}  // namespace

int RunBets(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  std::string dir = ".", csv;
  bool dirGiven = false;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    std::string why;
    if (a != "--data" && a != "--csv") {
      why = "unexpected argument '" + a + "'";
    } else if (i + 1 >= args.size() || args[i + 1].empty() || args[i + 1].rfind("--", 0) == 0) {
      why = "option '" + a + "' needs a value";
    } else if (a == "--data" ? dirGiven : !csv.empty()) {
      why = "option '" + a + "' is given twice";
    }
    if (!why.empty()) {
      err << kPrefix << why << '\n' << kUsage << '\n';
      return 2;
    }
    (a == "--data" ? dir : csv) = args[++i];
    dirGiven = dirGiven || a == "--data";
  }

  const SeasonReader reader(dir);  // no save changes the files while they are read
  dir = reader.dir();
  if (const std::string d = reader.Damage({kBetsFile, kTotalsLinesFile}); !d.empty()) return Fail(err, d);
  StoredSeason stored;
  std::string error;
  if (!ReadStoredSeason(dir, &stored, &error)) return Fail(err, error);
  SeasonFile schedule;
  if (!schedule.Open(dir, kScheduleFile, false))
    return Fail(err, "cannot read " + JoinPath(dir, kScheduleFile) + ": " + schedule.error());

  // BETS96P.DAT: none yet is no bets.
  std::vector<BetRecord> bets;
  const std::string path = JoinPath(dir, kBetsFile);
  struct stat st {};
  if (::stat(path.c_str(), &st) == 0 || errno != ENOENT) {
    SeasonFile file;
    if (!file.Open(dir, kBetsFile, false)) return Fail(err, "cannot read " + path + ": " + file.error());
    bets = ReadAllBets(file);
    if (!file.error().empty()) return Fail(err, "cannot read " + path + ": " + file.error());
  }
  std::vector<BetRow> rows;
  for (const BetRecord& b : bets)
    if (b.betType != 0) rows.push_back(MakeBetRow(b, GameOfBet(stored, schedule, b)));
  if (!schedule.error().empty()) return Fail(err, schedule.error());

  if (!csv.empty() && !WriteReportFiles({{csv, BetsCsv(rows, stored.teamNames)}}, &error)) return Fail(err, error);
  out << BetsText(rows, stored.teamNames);
  out.flush();
  if (!out) return Fail(err, "cannot write the bets to standard output");
  return 0;
}

int BetsCommand(const std::vector<std::string>& args) { return RunBets(args, std::cout, std::cerr); }

}  // namespace lm
