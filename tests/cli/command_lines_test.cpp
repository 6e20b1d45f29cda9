// Every command's command line: --help and -h (exit 0, the help on standard
// output, every line within 80 columns), the one wording of bad usage (exit
// 2), and "-" or a pipe as the file of --csv and --plot.
#include <gtest/gtest.h>

#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "cli/backtest_command.h"
#include "cli/bets_command.h"
#include "cli/card_command.h"
#include "cli/check_command.h"
#include "cli/import_command.h"
#include "cli/init_command.h"
#include "cli/rate_command.h"
#include "cli/update_command.h"
#include "records/season_files.h"
#include "support/classic_season.h"
#include "support/records.h"
#include "support/run_command.h"
#include "support/sample_season.h"
#include "support/screen_assert.h"

namespace lm {
namespace {

using Run = std::function<int(const std::vector<std::string>&, std::ostream&, std::ostream&)>;

constexpr int32_t kToday = 961006;  // a day of the 1996 season

struct Command {
  const CommandSyntax* syntax;
  Run run;
};

const std::vector<Command>& Commands() {
  static const std::vector<Command> commands = {
      {&kInitSyntax, RunInit},
      {&kImportSyntax, RunImport},
      {&kRateSyntax, [](const auto& a, auto& o, auto& e) { return RunRate(a, o, e, kToday); }},
      {&kBacktestSyntax, RunBacktestCommand},
      {&kCardSyntax, [](const auto& a, auto& o, auto& e) { return RunCard(a, o, e, kToday); }},
      {&kBetsSyntax, RunBets},
      {&kCheckSyntax, RunCheck},
      {&kUpdateSyntax, RunUpdate},
  };
  return commands;
}

struct Outcome {
  int status;
  std::string out, err;
};

Outcome RunIt(const Command& c, const std::vector<std::string>& args) {
  std::ostringstream out, err;
  const int status = c.run(args, out, err);
  return {status, out.str(), err.str()};
}

TEST(CommandLines, EveryCommandHasHelpAndOneWordingForBadUsage) {
  for (const Command& c : Commands()) {
    const std::string name = c.syntax->name;
    SCOPED_TRACE(name);
    const std::string usage = UsageLine(*c.syntax) + "\n";
    struct Case {
      std::vector<std::string> args;
      int status;
      std::string out, err;
    };
    const std::vector<Case> cases = {
        {{"--help"}, 0, HelpText(*c.syntax), ""},
        {{"-h"}, 0, HelpText(*c.syntax), ""},
        {{"x", "--help", "y"}, 0, HelpText(*c.syntax), ""},
        {{"--no-such-option"}, 2, "", "linemaker " + name + ": unknown option '--no-such-option'\n" + usage},
        {{"--no-such-option=1"}, 2, "", "linemaker " + name + ": unknown option '--no-such-option'\n" + usage},
        {{"-q"}, 2, "", "linemaker " + name + ": unknown option '-q'\n" + usage},
    };
    for (const Case& k : cases) {
      SCOPED_TRACE(k.args.front());
      const Outcome o = RunIt(c, k.args);
      EXPECT_EQ(o.status, k.status);
      EXPECT_EQ(o.out, k.out);
      EXPECT_EQ(o.err, k.err);
    }
    // Every option: in the usage line, and refused when given twice or
    // (one with a value) without it.
    for (const OptionSpec& opt : c.syntax->options) {
      SCOPED_TRACE(opt.name);
      EXPECT_NE(UsageLine(*c.syntax).find(opt.name), std::string::npos);
      std::vector<std::string> twice = {opt.name, opt.name};
      if (opt.value) twice = {std::string(opt.name) + "=1", std::string(opt.name) + "=2"};
      const Outcome o = RunIt(c, twice);
      EXPECT_EQ(o.status, 2);
      EXPECT_EQ(o.err, "linemaker " + name + ": option '" + opt.name + "' is given twice\n" + usage);
      if (opt.value) {
        const Outcome missing = RunIt(c, {opt.name});
        EXPECT_EQ(missing.status, 2);
        EXPECT_EQ(missing.err,
                  "linemaker " + name + ": option '" + opt.name + "' needs a value (" + opt.value + ")\n" + usage);
      }
    }
    // The help fits an 80-column terminal.
    std::istringstream lines(HelpText(*c.syntax));
    for (std::string line; std::getline(lines, line);) EXPECT_LE(line.size(), 80u) << line;
  }
}

// "-" is standard output for every --csv and --plot, in place of the table;
// a path naming a pipe (/dev/stdout in a pipeline) is written as the shell's
// > would.
TEST(CommandLines, DashAndPipesTakeTheFiles) {
  if (!test::HasRealData()) GTEST_SKIP() << "SKIP: the sample data is not beside the checkout";
  test::TempDir tmp;
  const std::string dir = tmp.path() + "/season";
  ASSERT_TRUE(test::ImportSampleSeason(dir, 9));
  struct Case {
    std::vector<std::string> args;  // after the command
    std::string head;               // what standard output begins with
  };
  const std::vector<std::pair<std::string, Case>> cases = {
      {"card", {{"--data", dir, "--week", "9", "--csv", "-"}, "week,visitor,home,"}},
      {"bets", {{"--data", dir, "--csv=-"}, "week,kind,team,other,"}},
      {"backtest", {{"--data", dir, "--csv", "-"}, "games_used,"}},
      {"backtest", {{"--data", dir, "--plot", "-"}, "<?xml"}},
  };
  for (const auto& [name, c] : cases) {
    std::string joined;
    for (const std::string& a : c.args) joined += " " + a;
    SCOPED_TRACE(name + joined);
    const Command* command = nullptr;
    for (const Command& k : Commands())
      if (k.syntax->name == name) command = &k;
    ASSERT_NE(command, nullptr);
    const Outcome o = RunIt(*command, c.args);
    ASSERT_EQ(o.status, 0) << o.err;
    EXPECT_EQ(o.out.rfind(c.head, 0), 0u) << o.out.substr(0, 200);
    // Nothing of the table: each line of a CSV has its commas, the chart is XML.
    std::istringstream lines(o.out);
    for (std::string line; std::getline(lines, line);)
      EXPECT_TRUE(line.find(',') != std::string::npos || line.find('<') != std::string::npos || line.empty()) << line;

    // The same through a pipe, as /dev/stdout, from the program itself.
    std::string command_line = name;
    for (std::string a : c.args) {
      if (a == "-") a = "/dev/stdout";
      if (a == "--csv=-") a = "--csv=/dev/stdout";
      command_line += " '" + a + "'";
    }
    std::string piped;
    ASSERT_EQ(test::RunCommand(std::string(LM_BINARY_DIR) + "/linemaker " + command_line + " | cat", &piped), 0);
    EXPECT_NE(piped.find(c.head), std::string::npos) << piped.substr(0, 200);
  }
}

// Every table fits an 80-column terminal: backtest with all its parts,
// card, bets with the longest team names and figures, check of a damaged
// season.
TEST(CommandLines, EveryTableFitsEightyColumns) {
  if (!test::HasRealData()) GTEST_SKIP() << "SKIP: the sample data is not beside the checkout";
  test::TempDir tmp;
  const std::string dir = tmp.path() + "/season";
  ASSERT_TRUE(test::ImportSampleSeason(dir, 9));
  // Bets of every kind, with large amounts; San Francisco (26) at Jacksonville (15) in week 2.
  const BetRecord base = test::Bet({.week = 2, .team1 = 26, .team2 = 15, .team1Home = Team1Home::kHome, .vig = 100});
  std::string bets;
  for (const BetRecord& b : {test::Bet(base, {.betType = BetType::kTeam,
                                             .result = BetResult::kWon,
                                             .team1Score = 20,
                                             .team2Score = 10,
                                             .line = -35,
                                             .amount = 9999}),
                             test::Bet(base, {.betType = BetType::kUnder,
                                             .result = BetResult::kLost,
                                             .team1Score = 20,
                                             .team2Score = 10,
                                             .line = 455,
                                             .amount = 9999}),
                             test::Bet(base, {.betType = BetType::kOver, .line = 995, .amount = 32000})}) {
    const auto e = EncodeBet(b);
    bets.append(e.begin(), e.end());
  }
  tmp.Write("season/" + std::string(kBetsFile), bets);
  const std::vector<std::pair<std::string, std::vector<std::string>>> runs = {
      {"backtest", {"--sample", "1996", "--games", "4-11", "--by-week", "--by-edge", "--last-year", "on"}},
      {"backtest", {"--data", dir, "--by-week", "--by-edge"}},
      {"card", {"--data", dir, "--week", "9"}},
      {"card", {"--data", dir, "--week", "12"}},
      {"bets", {"--data", dir}},
  };
  for (const auto& [name, args] : runs) {
    const Command* command = nullptr;
    for (const Command& k : Commands())
      if (k.syntax->name == name) command = &k;
    ASSERT_NE(command, nullptr);
    const Outcome o = RunIt(*command, args);
    SCOPED_TRACE(name + " " + args[1]);
    ASSERT_EQ(o.status, 0) << o.err;
    std::istringstream lines(o.out);
    int count = 0;
    for (std::string line; std::getline(lines, line); ++count) EXPECT_LE(line.size(), 80u) << line;
    EXPECT_GT(count, 5);
  }
  // A damaged season's problems (the last line names the directory).
  std::string teams = tmp.Read("season/" + std::string(kTeamsFile));
  teams[0] = 9;
  tmp.Write("season/" + std::string(kTeamsFile), teams);
  bets[2] = 7;  // the first bet's kind: none
  bets[3] = 0;
  tmp.Write("season/" + std::string(kBetsFile), bets + "abc");
  const Outcome o = RunIt(Commands()[6], {"--data", dir});
  EXPECT_EQ(o.status, 1);
  EXPECT_NE(o.out.find("3 problems found"), std::string::npos) << o.out;
  std::istringstream lines(o.out);
  for (std::string line; std::getline(lines, line) && line.find(" problems found") == std::string::npos;)
    EXPECT_LE(line.size(), 80u) << line;
  EXPECT_NE(o.out.find("BETS96P.DAT: record 1 (bytes 0..21): betType = 7: expected -1 (team), 1 (under),\n"
                       "    2 (over) or 0 (deleted)\n"),
            std::string::npos)
      << o.out;
}

}  // namespace
}  // namespace lm
