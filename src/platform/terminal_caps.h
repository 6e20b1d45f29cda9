// What the terminal's description (terminfo) says about it, read once at
// start-up; nothing of the library stays loaded afterwards.
#pragma once

#include <string>
#include <utility>
#include <vector>

namespace lm {

struct TerminalCaps {
  std::string cursorOff;      // civis
  std::string cursorOn;       // cnorm
  std::string enterScreen;    // smcup: the program's own (alternate) screen
  std::string leaveScreen;    // rmcup
  std::string attrsOff;       // sgr0
  bool mouse = false;         // kmous: the terminal reports the mouse
  bool autoWrap = true;       // am
  bool lateWrap = true;       // xenl
  bool cursorShapes = false;  // Ss: the cursor's shape can be set
  // km with xterm's meta mode (smm "CSI ? 1034 h"): the terminal is an xterm,
  // whose Meta key sets the eighth bit unless its "meta sends escape" mode
  // (1036) is on.
  bool metaSendsEscape = false;
  // The optional sequences, each true only where the description has the
  // ECMA-48 form the display sends:
  bool scrollRegion = false;       // csr, ind and ri
  bool insertDeleteLines = false;  // il and dl
  bool scrollLines = false;        // indn and rin
  bool repeatChar = false;         // rep
  bool eraseChars = false;         // ech
  bool backColourErase = false;    // bce
  int colours = 0;
  int pairs = 0;
  // The terminal's own key sequences, with the PC scan codes they stand for.
  std::vector<std::pair<std::string, int>> keys;
};

// Reads the description of terminal type `term`. False, with the reason,
// when there is none.
bool LoadTerminalCaps(const std::string& term, int fd, TerminalCaps& caps, std::string* error);

}  // namespace lm
