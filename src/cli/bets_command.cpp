/*
 * Matches each stored bet to its stored game, works out closing-line values and prints them as a
 * table, with CSV and a chart on request. RunBets holds a SeasonReader over the directory, loads
 * the season, then reads the bets file and keeps the schedule file open beside it. Each bet that
 * is not deleted passes through GameOfBet and MakeBetRow, and the resulting rows feed every output
 * alike. The reader has to exist before the first file is opened, since the directory it gives is
 * the one used from there on.
 */
#include "cli/bets_command.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <iostream>

#include "cli/report_output.h"
#include "database/season_read.h"
#include "picks/bankroll.h"
#include "picks/closing_line_value.h"
#include "picks/stored_season.h"
#include "reports/backtest_output.h"
#include "reports/bankroll_chart.h"
#include "reports/bets_sheet.h"

namespace lm {

namespace {

constexpr OptionSpec kBetsOptions[] = {
    {"--data", "DIR", "the season directory (default: the current directory)"},
    {"--csv", "FILE", "also write the bets to FILE, one row a bet (-: standard output, in place of the table)"},
    {"--plot", "FILE.svg", "also draw the season's bankroll, the net by week and its running sum, into FILE.svg"},
};

}  // namespace

const CommandSyntax kBetsSyntax{"bets", "[--data DIR] [--csv FILE] [--plot FILE.svg]",
                                "your bets with their closing-line value, by week and for the year",
                                "Your bets not deleted, in the order placed, each with the game's closing line\n"
                                "as stored now and the closing-line value; then the totals by week and for the\n"
                                "year. It only reads the season.",
                                kBetsOptions};

namespace {

constexpr const char* kPrefix = "linemaker bets: ";

// The bet's game as stored now: in a regular week the copy in team1's
// block, in a playoff week the week's slot of the two teams.
std::optional<ClosingGame> GameOfBet(const StoredSeason& stored, SeasonFile& schedule, const BetRecord& bet) {
  const SeasonShape& shape = stored.season.shape;
  // A result of 0 means team1 is no team of this season. It is tested before the number indexes
  // thisSeason, so a damaged bet ends as a bet without a game.
  const int team = ValidTeam(shape, bet.team1);
  if (team == 0 || !shape.IsWeek(bet.week)) return std::nullopt;
  // Home and visitor are compared both ways round, because team1 of a bet may be either: a bet on
  // 5 against 12 matches 12 at 5 as well as 5 at 12.
  auto sameTeams = [&](const GameRecord& g) {
    return IsGame(shape, g) &&
           ((g.home == bet.team1 && g.visitor == bet.team2) || (g.home == bet.team2 && g.visitor == bet.team1));
  };
  if (shape.IsRegularWeek(bet.week)) {
    const auto& slots = stored.season.thisSeason[team];
    const int slot = FindGameSlot(slots, bet.week);
    // The slot is found by week alone, so the opponent still has to match; otherwise the bet would
    // be given the closing line of another game.
    if (slot < 0 || !sameTeams(slots[static_cast<size_t>(slot)])) return std::nullopt;
    return ClosingGame{slots[static_cast<size_t>(slot)], stored.lines.OfSlot(shape, team, slot)};
  }
  // Playoff games are numbered from 1 within their week and read from the file one record at a
  // time. A read fault is not returned from here; it stays in schedule.error().
  for (int g = 1; g <= shape.PlayoffGames(bet.week); ++g) {
    const int rec = shape.PlayoffGameRecord(bet.week, g);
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
  const ParsedArgs parsed = ParseArgs(kBetsSyntax, args);
  if (int status = 0; HelpOrUsageError(kBetsSyntax, parsed, out, err, &status)) return status;
  if (!parsed.operands.empty()) return UsageError(kBetsSyntax, "unexpected argument '" + parsed.operands[0] + "'", err);
  const std::string csv = parsed.Has("--csv") ? *parsed.Value("--csv") : "";
  const std::string plot = parsed.Has("--plot") ? *parsed.Value("--plot") : "";
  // Two equal names are refused before anything is read, since the chart and the bets cannot both
  // be the content of one file.
  if (!csv.empty() && csv == plot) return UsageError(kBetsSyntax, "--csv and --plot name the same file, " + csv, err);
  const SeasonReader reader(parsed.Has("--data") ? *parsed.Value("--data") : ".");  // no save changes the files meanwhile
  const std::string& dir = reader.dir();
  if (const std::string d = reader.DamageOfLines(true); !d.empty()) return Fail(err, d);
  StoredSeason stored;
  std::string error;
  if (!ReadStoredSeason(dir, &stored, &error)) return Fail(err, error);
  const SeasonShape& shape = stored.season.shape;
  const std::string kBetsFile = shape.BetsFile();
  SeasonFile schedule;
  if (!schedule.Open(dir, shape.ScheduleFile(), false))
    return Fail(err, "cannot read " + JoinPath(dir, shape.ScheduleFile()) + ": " + schedule.error());

  // The bets file: none yet is no bets.
  std::vector<BetRecord> bets;
  const std::string path = JoinPath(dir, kBetsFile);
  struct stat st {};
  // Only ENOENT counts as no bets yet. Another stat failure, such as a directory that may not be
  // searched, goes on to Open and is reported instead of passing for an empty list.
  if (::stat(path.c_str(), &st) == 0 || errno != ENOENT) {
    SeasonFile file;
    if (!file.Open(dir, kBetsFile, false)) return Fail(err, "cannot read " + path + ": " + file.error());
    bets = ReadAllBets(file);
    // ReadAllBets returns just the records, so a read that failed partway shows only in the file's
    // error.
    if (!file.error().empty()) return Fail(err, "cannot read " + path + ": " + file.error());
  }
  // A bet whose game is not found still gets a row, made from an empty ClosingGame.
  std::vector<BetRow> rows;
  for (const BetRecord& b : bets)
    if (b.betType != BetType::kDeleted) rows.push_back(MakeBetRow(b, GameOfBet(stored, schedule, b)));
  // Tested after the loop because GameOfBet answers a failed read and a missing game in the same
  // way, with no game.
  if (!schedule.error().empty()) return Fail(err, schedule.error());

  std::vector<ReportFile> files;
  if (!csv.empty()) files.push_back({csv, BetsCsv(rows, stored.teamNames)});
  if (!plot.empty()) files.push_back({plot, BankrollChartSvg(BankrollByWeek(rows), stored.season.thisYear)});
  bool toOutput = false;
  if (!files.empty() && !WriteCommandFiles(files, out, &toOutput, &error)) return Fail(err, error);
  if (!toOutput) out << BetsText(rows, stored.teamNames);
  // Flushed before the test so that output held in the buffer is written now and a full disk turns
  // into status 1.
  out.flush();
  if (!out) return Fail(err, "cannot write the bets to standard output");
  return 0;
}

int BetsCommand(const std::vector<std::string>& args) { return RunBets(args, std::cout, std::cerr); }

}  // namespace lm
