/*
 * Reads a terminal's terminfo entry into a TerminalCaps. LoadTerminalCaps first makes the entry
 * current with setupterm, since the lookups in the helpers all read that shared state, and frees
 * it at the end. Optional sequences are not stored: each is expanded with sample parameters and
 * compared with the exact bytes the display writes, so a differing dialect just turns that feature
 * off.
 */
#include "platform/terminal_caps.h"

#include <cstring>

#include "platform/key_decoder.h"

// Last: the terminfo header defines a macro for every capability name.
#define NCURSES_NOMACROS 1
#include <curses.h>
#include <term.h>

namespace lm {
namespace {

// A string capability, or empty when the terminal has none. Padding marks
// ($<5>) are dropped: the bytes are written directly.
std::string Capability(const char* name) {
  char* s = tigetstr(const_cast<char*>(name));
  // tigetstr gives null for an absent capability and -1 for a name that is not a string
  // capability; both become empty.
  if (s == nullptr || s == reinterpret_cast<char*>(-1)) return {};
  std::string out;
  for (const char* p = s; *p; ++p) {
    if (p[0] == '$' && p[1] == '<') {
      const char* end = std::strchr(p, '>');
      if (end) {
        // Leaves p on '>', which the loop's ++p then steps over; a "$<" with no '>' after it is
        // kept as ordinary text.
        p = end;
        continue;
      }
    }
    out.push_back(*p);
  }
  return out;
}

bool Flag(const char* name) { return tigetflag(const_cast<char*>(name)) > 0; }

// True when string capability `name` (its padding dropped), given the
// parameters, expands to exactly `want`.
template <typename... Params>
bool Expands(const char* name, const std::string& want, Params... params) {
  const std::string s = Capability(name);
  if (s.empty()) return false;
  if constexpr (sizeof...(params) == 0) {
    return s == want;
  } else {
    const char* expanded = tiparm(s.c_str(), params...);
    return expanded != nullptr && want == expanded;
  }
}

int Number(const char* name) {
  const int n = tigetnum(const_cast<char*>(name));
  // Negative results mean absent or not numeric.
  return n < 0 ? 0 : n;
}

}  // namespace

bool LoadTerminalCaps(const std::string& term, int fd, TerminalCaps& caps, std::string* error) {
  int status = 0;
  // With a status pointer given, setupterm returns an error instead of printing a message and
  // ending the program.
  if (setupterm(term.c_str(), fd, &status) != OK) {
    if (error) *error = "unknown terminal type '" + term + "'";
    return false;
  }
  caps.cursorOff = Capability("civis");
  caps.cursorOn = Capability("cnorm");
  caps.enterScreen = Capability("smcup");
  caps.leaveScreen = Capability("rmcup");
  caps.attrsOff = Capability("sgr0");
  caps.mouse = !Capability("kmous").empty();
  caps.autoWrap = Flag("am");
  caps.lateWrap = Flag("xenl");
  caps.cursorShapes = !Capability("Ss").empty();
  caps.metaSendsEscape = Flag("km") && Expands("smm", "\033[?1034h");
  // Terminfo rows count from 0 and the sequence's from 1, so 14 and 22 must come out as 15 and 23.
  caps.scrollRegion = Expands("csr", "\033[15;23r", 14, 22) && Expands("ind", "\n") && Expands("ri", "\033M");
  // The display leaves out a count of 1, so the one-line forms are checked too.
  caps.insertDeleteLines = Expands("il", "\033[3L", 3) && Expands("dl", "\033[3M", 3) && Expands("il1", "\033[L") &&
                           Expands("dl1", "\033[M");
  caps.scrollLines = Expands("indn", "\033[3S", 3) && Expands("rin", "\033[3T", 3);
  // Five x's are one printed and four repeated, hence the 4.
  caps.repeatChar = Expands("rep", "x\033[4b", 'x', 5);
  caps.eraseChars = Expands("ech", "\033[5X", 5);
  caps.backColourErase = Flag("bce");
  // A colour count is of no use without a sequence to set the foreground.
  caps.colours = Capability("setaf").empty() && Capability("setf").empty() ? 0 : Number("colors");
  caps.pairs = Number("pairs");
  static constexpr std::pair<const char*, int> kKeys[] = {
      {"kf1", scan::F1},      {"kf2", scan::F2},      {"kf3", scan::F3},       {"kf4", scan::F4},
      {"kf5", scan::F5},      {"kf6", scan::F6},      {"kf7", scan::F7},       {"kf8", scan::F8},
      {"kf9", scan::F9},      {"kf10", scan::F10},    {"kcuu1", scan::Up},     {"kcud1", scan::Down},
      {"kcub1", scan::Left},  {"kcuf1", scan::Right}, {"khome", scan::Home},   {"kend", scan::End},
      {"kpp", scan::PgUp},    {"knp", scan::PgDn},    {"kich1", scan::Insert}, {"kdch1", scan::Delete},
      {"kcbt", kBackTabScan},
  };
  for (const auto& [name, code] : kKeys) {
    std::string seq = Capability(name);
    if (!seq.empty()) caps.keys.emplace_back(std::move(seq), code);
  }
  del_curterm(cur_term);
  return true;
}

}  // namespace lm
