// The option parser: each form of an option, --help, --, and each refusal.
#include "common/option_parser.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace lm {
namespace {

// Runs the option parser on a made-up command and compares what comes back as text. ParseArgs
// sorts the words into options, operands, a help request or an error, and Parsed flattens that
// into one string, so that a case is just words and a wanted text. HelpText, UsageLine and
// HelpOrUsageError print from the same syntax, so a change to these options changes the expected
// texts too. HelpOrUsageError works on what ParseArgs returned.
constexpr OptionSpec kOptions[] = {
    {"--data", "DIR", "the season directory"},
    {"--spread", "X", "the home line\nin points"},
    {"--all", nullptr, "every game"},
    {"--a-very-long-option-name", "VALUE", "its help on a line of its own"},
};
// A nullptr in place of the value's name makes --all a plain flag. The usage words are shown as
// written here, which is why the usage line lacks the long option while the help lists it.
constexpr CommandSyntax kSyntax{"try", "[--data DIR] [--spread X] [--all] WORD...", "try the parser",
                                "Tries the parser.", kOptions};

// The options given, as "name=value" joined by blanks, then "|" and the
// operands, or "error: ..." or "help".
std::string Parsed(const std::vector<std::string>& args) {
  const ParsedArgs p = ParseArgs(kSyntax, args);
  if (p.help) return "help";
  if (!p.error.empty()) return "error: " + p.error;
  std::string s;
  // A flag has an empty value and shows as "--all= ". Options come before the bar wherever they
  // stood: x --data=d y gives "--data=d | x y".
  for (const auto& [name, value] : p.given) s += name + "=" + value + " ";
  s += "|";
  for (const std::string& w : p.operands) s += " " + w;
  return s;
}

TEST(OptionParser, ReadsEachFormAndRefusesBadUsage) {
  struct Case {
    std::vector<std::string> args;
    std::string want;
  };
  // A value is split off at the first '=', so --data=a=b gives "a=b". As a separate word, a value
  // may be "-3.5" or "-" but not another option; joined by '=', even "--x" is taken.
  const std::vector<Case> cases = {
      {{}, "|"},
      {{"--data", "d", "x", "y"}, "--data=d | x y"},
      {{"x", "--data=d", "y"}, "--data=d | x y"},
      {{"--data=a=b"}, "--data=a=b |"},
      {{"--all", "x"}, "--all= | x"},
      // Values and words that begin with '-' but are not options.
      {{"--spread", "-3.5", "-", "-7"}, "--spread=-3.5 | - -7"},
      {{"--data", "-"}, "--data=- |"},
      {{"--data=--x"}, "--data=--x |"},
      // -- ends the options.
      {{"--", "--all", "-h"}, "| --all -h"},
      {{"--all", "--", "--"}, "--all= | --"},
      // Help wins wherever it stands before an error; after --, it is a word.
      {{"-h"}, "help"},
      {{"x", "--data", "d", "--help"}, "help"},
      {{"--help", "--bogus"}, "help"},
      {{"--bogus", "--help"}, "error: unknown option '--bogus'"},
      {{"--bogus=1"}, "error: unknown option '--bogus'"},
      {{"-x"}, "error: unknown option '-x'"},
      {{"--dat", "d"}, "error: unknown option '--dat'"},
      {{"--data"}, "error: option '--data' needs a value (DIR)"},
      {{"--data", "--all"}, "error: option '--data' needs a value (DIR), but the next word is '--all'"},
      {{"--data="}, "error: option '--data' needs a value (DIR), not an empty one"},
      {{"--data", ""}, "error: option '--data' needs a value (DIR), not an empty one"},
      {{"--all=yes"}, "error: option '--all' takes no value"},
      {{"--data", "a", "--data=b"}, "error: option '--data' is given twice"},
      {{"--all", "--all"}, "error: option '--all' is given twice"},
  };
  for (const Case& c : cases) {
    std::string shown;
    // The brackets keep an empty word visible in a failure: --data with an empty value shows as
    // [--data][].
    for (const std::string& a : c.args) shown += "[" + a + "]";
    EXPECT_EQ(Parsed(c.args), c.want) << shown;
  }
}

TEST(OptionParser, HelpListsEveryOptionAndUsageErrorsGoToErr) {
  const std::string help = HelpText(kSyntax);
  // Help texts start at column 22, and further lines of a text are indented to match. The long
  // option with its value already takes 33 columns, so its help moves to the next line. The -h
  // line is added without being in the table.
  EXPECT_EQ(help,
            "usage: linemaker try [--data DIR] [--spread X] [--all] WORD...\n"
            "\n"
            "Tries the parser.\n"
            "\n"
            "  --data DIR          the season directory\n"
            "  --spread X          the home line\n"
            "                      in points\n"
            "  --all               every game\n"
            "  --a-very-long-option-name VALUE\n"
            "                      its help on a line of its own\n"
            "  -h, --help          this text\n");

  std::ostringstream out, err;
  // Neither 0 nor 2, so the checks below prove that the call stored a status.
  int status = -1;
  EXPECT_TRUE(HelpOrUsageError(kSyntax, ParseArgs(kSyntax, {"--help"}), out, err, &status));
  EXPECT_EQ(status, 0);
  EXPECT_EQ(out.str(), help);
  EXPECT_EQ(err.str(), "");
  // The stream keeps what was written, so without this the help text would still be there when the
  // usage error is checked.
  out.str("");
  EXPECT_TRUE(HelpOrUsageError(kSyntax, ParseArgs(kSyntax, {"--all=1"}), out, err, &status));
  EXPECT_EQ(status, 2);
  EXPECT_EQ(out.str(), "");
  EXPECT_EQ(err.str(),
            "linemaker try: option '--all' takes no value\n"
            "usage: linemaker try [--data DIR] [--spread X] [--all] WORD...\n");
  err.str("");
  EXPECT_FALSE(HelpOrUsageError(kSyntax, ParseArgs(kSyntax, {"x"}), out, err, &status));
  EXPECT_EQ(out.str() + err.str(), "");
}

TEST(OptionParser, LongUsageWrapsUnderTheCommand) {
  // The first four options fill their line exactly: 22 columns up to the first bracket and 58 of
  // options make 80. The blanks inside (A B | --all) are no place to break.
  const CommandSyntax syntax{"wrap",
                             "[--one VALUE] [--two VALUE] [--three VALUE] [--four VALUE] [--five VALUE] "
                             "[--six VALUE] [--seven VALUE] (A B | --all) [--eight VALUE] --nine VALUE",
                             "",
                             "",
                             {}};
  // Lines of up to 80 columns, broken between bracketed groups only.
  EXPECT_EQ(UsageLine(syntax),
            "usage: linemaker wrap [--one VALUE] [--two VALUE] [--three VALUE] [--four VALUE]\n"
            "                   [--five VALUE] [--six VALUE] [--seven VALUE] (A B | --all)\n"
            "                   [--eight VALUE] --nine VALUE");
  // A group longer than a line is broken at its blanks.
  const std::string group = "(" + std::string(40, 'a') + " " + std::string(40, 'b') + " | --c)";
  // The group is 89 characters long and fits on no line, so it splits at the blank between the two
  // long words.
  EXPECT_EQ(
      UsageLine(CommandSyntax{"long", group.c_str(), "", "", {}}),
      "usage: linemaker long (" + std::string(40, 'a') + "\n                   " + std::string(40, 'b') + " | --c)");
}

}  // namespace
}  // namespace lm
