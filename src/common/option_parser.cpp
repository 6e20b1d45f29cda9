// Options read against a command's table.
#include "common/option_parser.h"

#include <ostream>

namespace lm {

namespace {

constexpr size_t kWidth = 80;
constexpr size_t kHelpColumn = 22;  // where an option's help text starts

const OptionSpec* Find(const CommandSyntax& syntax, std::string_view name) {
  for (const OptionSpec& o : syntax.options)
    if (name == o.name) return &o;
  return nullptr;
}

// "-" and negative numbers ("-3.5") are words, not options.
bool IsOptionWord(const std::string& a) {
  return a.size() > 1 && a[0] == '-' && !(a[1] >= '0' && a[1] <= '9') && a[1] != '.';
}

std::string Quoted(std::string_view s) { return "'" + std::string(s) + "'"; }

// text's words on lines of at most kWidth columns, the first starting at
// column first, the others indented by indent columns. A bracketed group ("[--week W]",
// "(HOME VISITOR | --all)") is kept on one line when it fits on one.
std::string Wrapped(const std::string& text, size_t indent, size_t first = 0, bool keepGroups = true) {
  std::vector<std::string> words(1);
  int depth = 0;
  for (const char c : text) {
    if (c == ' ' && depth == 0) {
      if (!words.back().empty()) words.emplace_back();
      continue;
    }
    if (keepGroups) depth += (c == '[' || c == '(') ? 1 : (c == ']' || c == ')') ? -1 : 0;
    words.back() += c;
  }
  // An option and its value ("--into DIR") stay together too.
  for (size_t i = 0; keepGroups && i + 1 < words.size(); ++i) {
    const std::string& next = words[i + 1];
    if (words[i].rfind("--", 0) == 0 && words[i].find_first_of("[]()|") == std::string::npos && !next.empty() &&
        next.find_first_of("-[(|") != 0) {
      words[i] += " " + next;
      words.erase(words.begin() + static_cast<std::ptrdiff_t>(i) + 1);
    }
  }
  // A group too long for any line is broken at its blanks after all.
  std::vector<std::string> pieces;
  for (const std::string& word : words) {
    if (indent + word.size() <= kWidth) {
      pieces.push_back(word);
      continue;
    }
    size_t start = 0;
    while (start <= word.size()) {
      size_t end = word.find(' ', start);
      if (end == std::string::npos) end = word.size();
      pieces.push_back(word.substr(start, end - start));
      start = end + 1;
    }
  }
  std::string out, line;
  size_t column = first;  // where line starts
  for (const std::string& word : pieces) {
    if (word.empty()) continue;
    if (!line.empty() && column + line.size() + 1 + word.size() > kWidth) {
      column = 0;
      out += line + '\n';
      line = std::string(indent, ' ') + word;
    } else {
      line += (line.empty() ? "" : " ") + word;
    }
  }
  return out + line;
}

}  // namespace

bool ParsedArgs::Has(std::string_view name) const { return Value(name) != nullptr; }

const std::string* ParsedArgs::Value(std::string_view name) const {
  for (const auto& [n, v] : given)
    if (n == name) return &v;
  return nullptr;
}

ParsedArgs ParseArgs(const CommandSyntax& syntax, const std::vector<std::string>& args) {
  ParsedArgs p;
  bool optionsEnded = false;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    if (optionsEnded || !IsOptionWord(a)) {
      p.operands.push_back(a);
      continue;
    }
    if (a == "--") {
      optionsEnded = true;
      continue;
    }
    if (a == "-h" || a == "--help") {
      p.help = true;
      return p;
    }
    const size_t eq = a.rfind("--", 0) == 0 ? a.find('=') : std::string::npos;
    const std::string name = a.substr(0, eq);
    const OptionSpec* spec = Find(syntax, name);
    if (spec == nullptr) {
      p.error = "unknown option " + Quoted(name);
      return p;
    }
    if (p.Has(name)) {
      p.error = "option " + Quoted(name) + " is given twice";
      return p;
    }
    std::string value;
    if (spec->value == nullptr) {
      if (eq != std::string::npos) {
        p.error = "option " + Quoted(name) + " takes no value";
        return p;
      }
    } else if (eq != std::string::npos) {
      value = a.substr(eq + 1);
    } else if (i + 1 < args.size() && args[i + 1].rfind("--", 0) != 0) {
      value = args[++i];
    } else {
      p.error = "option " + Quoted(name) + " needs a value (" + spec->value + ")" +
                (i + 1 < args.size() ? ", but the next word is " + Quoted(args[i + 1]) : "");
      return p;
    }
    if (spec->value != nullptr && value.empty() && !spec->emptyValue) {
      p.error = "option " + Quoted(name) + " needs a value (" + spec->value + "), not an empty one";
      return p;
    }
    p.given.emplace_back(name, std::move(value));
  }
  return p;
}

std::string UsageLine(const CommandSyntax& syntax) {
  // Further lines are indented a little beyond "linemaker".
  const std::string name = *syntax.name != '\0' ? std::string(syntax.name) + " " : "";
  return Wrapped("usage: linemaker " + name + syntax.usage, 19);
}

std::string ListLine(const std::string& name, const std::string& help) {
  // The name, then its help wrapped from the help column on; a name too
  // long for the column has its help on the next line.
  std::string left = "  " + name, t;
  if (left.size() + 2 > kHelpColumn) {
    t += left + '\n';
    left.clear();
  }
  left.resize(kHelpColumn, ' ');
  size_t start = 0;
  while (start <= help.size()) {
    size_t end = help.find('\n', start);
    if (end == std::string::npos) end = help.size();
    t += left + Wrapped(help.substr(start, end - start), kHelpColumn, kHelpColumn, false) + '\n';
    left.assign(kHelpColumn, ' ');
    start = end + 1;
  }
  return t;
}

std::string OptionsText(std::span<const OptionSpec> options) {
  std::string t;
  for (const OptionSpec& o : options)
    t += ListLine(std::string(o.name) + (o.value ? std::string(" ") + o.value : ""), o.help);
  return t;
}

std::string HelpText(const CommandSyntax& syntax) {
  return UsageLine(syntax) + "\n\n" + syntax.about + "\n\n" + OptionsText(syntax.options) +
         ListLine("-h, --help", "this text");
}

std::string WrappedText(const std::string& text, size_t indent, size_t first, bool keepGroups) {
  return Wrapped(text, indent, first, keepGroups);
}

bool HelpOrUsageError(const CommandSyntax& syntax, const ParsedArgs& parsed, std::ostream& out, std::ostream& err,
                      int* status) {
  if (parsed.help) {
    out << HelpText(syntax);
    out.flush();
    *status = out ? 0 : 1;
    return true;
  }
  if (parsed.error.empty()) return false;
  *status = UsageError(syntax, parsed.error, err);
  return true;
}

int UsageError(const CommandSyntax& syntax, const std::string& why, std::ostream& err) {
  err << "linemaker " << syntax.name << ": " << why << '\n' << UsageLine(syntax) << '\n';
  return 2;
}

}  // namespace lm
