// A command's options read against its table: one line an option, with the
// value it takes and its help text. The forms are the usual ones: --opt
// VALUE and --opt=VALUE, -h and --help, and -- ending the options.
#pragma once

#include <iosfwd>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace lm {

struct OptionSpec {
  const char* name;         // "--data"
  const char* value;        // what the value is ("DIR"), nullptr for a switch
  const char* help;         // what it does; '\n' starts a further line
  bool emptyValue = false;  // an empty value is taken (it means the default)
};

// A command's syntax: its name, the usage after "linemaker NAME", what it
// does in a line (for the program's list of commands) and in a paragraph
// (lines of at most 80 columns, for its help), and its options.
struct CommandSyntax {
  const char* name;
  const char* usage;
  const char* summary;
  const char* about;
  std::span<const OptionSpec> options;
};

struct ParsedArgs {
  bool help = false;                                       // -h or --help: print the help, exit 0
  std::string error;                                       // bad usage, one line; "" when none
  std::vector<std::string> operands;                       // the words that are not options, in order
  std::vector<std::pair<std::string, std::string>> given;  // the options given, with their values

  bool Has(std::string_view name) const;
  // The option's value, or nullptr when it was not given.
  const std::string* Value(std::string_view name) const;
};

// Reads args (the words after the command's name). An option's value is
// the word after it unless that begins with "--" (then the value is
// missing; a value beginning with "--" is written --opt=VALUE); a value is
// never empty unless its option says so. A word beginning with '-' is an option unless it is "-" or
// a negative number. Stops at the first error, or at -h or --help.
ParsedArgs ParseArgs(const CommandSyntax& syntax, const std::vector<std::string>& args);

// "usage: linemaker NAME USAGE", wrapped at 80 columns, without a newline.
std::string UsageLine(const CommandSyntax& syntax);
// The usage line, what the command does and its options, one a line.
std::string HelpText(const CommandSyntax& syntax);
// "  NAME   HELP" lines as the help lists options, the help wrapped at 80
// columns: the options of the table, or any such list.
std::string OptionsText(std::span<const OptionSpec> options);
std::string ListLine(const std::string& name, const std::string& help);

// When the arguments ask for help or are refused: the help on out (status
// 0), or "linemaker NAME: ERROR" and the usage line on err (status 2); true
// then, with the status in *status.
bool HelpOrUsageError(const CommandSyntax& syntax, const ParsedArgs& parsed, std::ostream& out, std::ostream& err,
                      int* status);

// text on lines of at most 80 columns, broken at blanks (with keepGroups
// not inside brackets, and not between an option and its value, as usage
// lines are), the first line starting at column first (its text not
// indented), the others indented by indent columns.
std::string WrappedText(const std::string& text, size_t indent, size_t first = 0, bool keepGroups = true);

// A usage error found after parsing: the same two lines on err; returns 2.
int UsageError(const CommandSyntax& syntax, const std::string& why, std::ostream& err);

}  // namespace lm
