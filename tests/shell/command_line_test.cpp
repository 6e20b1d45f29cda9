// The command line: options, their values, and the errors that stop a run.
#include <gtest/gtest.h>

#include "shell/command_line.h"
#include "shell/run_program.h"

namespace lm::test {
namespace {

// Checks how options get their values and what exit status a run ends with. A value may be the
// next word or follow an equals sign, and a bad argument list is given both to the parser, which
// must report an error, and to LinemakerMain, which must return 2.
TEST(CommandLine, TakesOptionsWithSeparateOrJoinedValues) {
  const CommandLine cl = ParseCommandLine(
      {"--data", "/home/mary/season", "--today=2026-03-01", "--printer", "|lpr -P desk", "--keys", "run.keys", "/b"});
  ASSERT_TRUE(cl.error.empty()) << cl.error;
  EXPECT_EQ(cl.options.dataDir, "/home/mary/season");
  ASSERT_TRUE(cl.options.today.has_value());
  EXPECT_EQ(cl.options.today->year, 2026);
  EXPECT_EQ(cl.options.today->month, 3);
  EXPECT_EQ(cl.options.today->day, 1);
  EXPECT_EQ(cl.options.printer, "|lpr -P desk");
  EXPECT_EQ(cl.options.keysFile, "run.keys");
  EXPECT_TRUE(cl.options.monochromeDisplay);
  EXPECT_FALSE(cl.options.monochromeScheme);  // "/mary" is a value, not a switch
  EXPECT_FALSE(cl.showHelp);
}

// The parameter is one whole argument list, so a further bad line needs just another entry in the
// Values list.
class CommandLineError : public ::testing::TestWithParam<std::vector<std::string>> {};

TEST_P(CommandLineError, StopsWithAUsageError) {
  const CommandLine cl = ParseCommandLine(GetParam());
  EXPECT_FALSE(cl.error.empty());
  EXPECT_EQ(LinemakerMain(GetParam()), 2);
}

// The dates fail for different reasons: month 13, 29 February in a common year, a two-digit year,
// and a month and day without leading zeros.
INSTANTIATE_TEST_SUITE_P(Lines, CommandLineError,
                         ::testing::Values(std::vector<std::string>{"--bogus"}, std::vector<std::string>{"-x"},
                                           std::vector<std::string>{"--data"},
                                           std::vector<std::string>{"--today", "1996-13-01"},
                                           std::vector<std::string>{"--today", "1997-02-29"},
                                           std::vector<std::string>{"--today", "96-09-10"},
                                           std::vector<std::string>{"--today=1996-9-1"}));

// 2000 is divisible by 400 and has a leap day; 2100 is divisible by 100 but not by 400 and has
// none.
TEST(CommandLine, LeapDayAndMissingDirectory) {
  EXPECT_TRUE(ParseCommandLine({"--today", "1996-02-29"}).error.empty());
  EXPECT_TRUE(ParseCommandLine({"--today", "2000-02-29"}).error.empty());
  EXPECT_FALSE(ParseCommandLine({"--today", "2100-02-29"}).error.empty());
  // These arguments parse without error; the status 2 comes from the directory that does not
  // exist.
  EXPECT_EQ(LinemakerMain({"--data", "/nonexistent/season/dir"}), 2);
  EXPECT_EQ(LinemakerMain({"--version"}), 0);
}

}  // namespace
}  // namespace lm::test
