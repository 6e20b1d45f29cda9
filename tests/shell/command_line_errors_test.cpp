// The command line's errors say which argument is wrong and why; --week.
#include <gtest/gtest.h>

#include "shell/command_line.h"

namespace lm::test {
namespace {

TEST(CommandLineErrors, EachSaysWhatIsWrong) {
  struct Case {
    std::vector<std::string> args;
    std::string error;
  };
  // A word starting with two dashes is never taken as an option's value, while -3 is taken and
  // then fails the range check. After a lone -- even --week is a plain argument, and those are
  // refused. Both spellings of an option count towards giving it twice. Dates are checked against
  // the calendar: February 1996 had 29 days.
  const Case cases[] = {
      {{"help"}, "unexpected argument 'help' (the commands and options are listed by linemaker --help)"},
      {{"--data", "d", "stray"},
       "unexpected argument 'stray' (the commands and options are listed by linemaker --help)"},
      {{"--printer", "--keys", "FILE"}, "option '--printer' needs a value (TARGET), but the next word is '--keys'"},
      {{"--keys"}, "option '--keys' needs a value (FILE)"},
      {{"--keys", "a", "--keys=b"}, "option '--keys' is given twice"},
      {{"--version=1"}, "option '--version' takes no value"},
      {{"--", "--week"}, "unexpected argument '--week' (the commands and options are listed by linemaker --help)"},
      {{"--data", "--today", "1996-09-01"}, "option '--data' needs a value (DIR), but the next word is '--today'"},
      {{"--data="}, "option '--data' needs a value (DIR), not an empty one"},
      {{"--week", "0"}, "--week needs a week from 1 to 22 or next, not '0'"},
      {{"--week", "23"}, "--week needs a week from 1 to 22 or next, not '23'"},
      {{"--week=6x"}, "--week needs a week from 1 to 22 or next, not '6x'"},
      {{"--week", "-3"}, "--week needs a week from 1 to 22 or next, not '-3'"},
      {{"--today", "1996-02-30"}, "--today needs a date as YYYY-MM-DD, not '1996-02-30'"},
      {{"--colour"}, "unknown option '--colour'"},
  };
  for (const Case& c : cases) {
    // The joined words only label a failing case.
    std::string joined;
    for (const auto& a : c.args) joined += a + " ";
    EXPECT_EQ(ParseCommandLine(c.args).error, c.error) << joined;
  }
}

TEST(CommandLineErrors, WeekAndTheDisplaySwitchesStillWork) {
  // The display switches are found in either letter case and also inside a word: x/M is not
  // refused as a stray argument.
  CommandLine cl = ParseCommandLine({"--week", "6", "/b", "x/M"});
  ASSERT_EQ(cl.error, "");
  // This must stop the test when it fails, because reading an empty optional is undefined.
  ASSERT_TRUE(cl.options.week.has_value());
  EXPECT_EQ(*cl.options.week, 6);
  EXPECT_TRUE(cl.options.monochromeDisplay);
  EXPECT_TRUE(cl.options.monochromeScheme);
  // Unlike --data=, an empty --printer= is accepted.
  cl = ParseCommandLine({"--week=21", "--printer="});  // an empty printer target is the default
  EXPECT_EQ(cl.error, "");
  EXPECT_EQ(*cl.options.week, 21);
  EXPECT_FALSE(ParseCommandLine({}).options.week.has_value());
  cl = ParseCommandLine({"--week", "next"});  // the first week without results, found at start-up
  EXPECT_EQ(cl.error, "");
  // The word next leaves week empty and sets its own flag, so a caller has to look at both fields.
  EXPECT_FALSE(cl.options.week.has_value());
  EXPECT_TRUE(cl.options.weekWithoutResults);
  EXPECT_FALSE(ParseCommandLine({"--week", "6"}).options.weekWithoutResults);
}

}  // namespace
}  // namespace lm::test
