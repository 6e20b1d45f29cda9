#include "platform/terminal_display.h"

#include <algorithm>
#include <array>
#include <vector>

#include "platform/cp437.h"

namespace lm {

// ---------------------------------------------------------------------------
// Attributes

int AnsiColour(int pcColour) {
  static constexpr std::array<int, 8> kAnsiOfPc = {0, 4, 2, 6, 1, 5, 3, 7};
  return kAnsiOfPc[static_cast<size_t>(pcColour & 7)] + (pcColour & 8);
}

TerminalStyle StyleFor(uint8_t attr, ColourDepth depth) {
  const int fg = attr & 0x0F;
  const int bg = (attr >> 4) & 0x07;
  TerminalStyle s;
  s.blink = (attr & 0x80) != 0;
  switch (depth) {
    case ColourDepth::Sixteen:
      s.fg = AnsiColour(fg);
      s.bg = AnsiColour(bg);
      break;
    case ColourDepth::Eight:
      s.fg = AnsiColour(fg & 7);
      s.bg = AnsiColour(bg);
      s.bold = (fg & 8) != 0;
      break;
    case ColourDepth::None:
      // As on a monochrome display: a light background is reverse video,
      // foreground 1 on black is underlined, the bright bit is bold.
      s.fg = 7;
      s.bg = 0;
      s.bold = (fg & 8) != 0;
      if (bg != 0) {
        s.reverse = true;
      } else {
        s.underline = (fg & 7) == 1;
      }
      break;
  }
  return s;
}

namespace {

std::string ForegroundParam(int fg) { return fg < 8 ? "3" + std::to_string(fg) : "9" + std::to_string(fg - 8); }
std::string BackgroundParam(int bg) { return "4" + std::to_string(bg & 7); }

}  // namespace

std::string SgrFor(const TerminalStyle& style, ColourDepth depth) {
  std::string s = "\033[0";
  if (style.bold) s += ";1";
  if (style.underline) s += ";4";
  if (style.blink) s += ";5";
  if (style.reverse) s += ";7";
  if (depth != ColourDepth::None) {
    s += ";" + ForegroundParam(style.fg);
    s += ";" + BackgroundParam(style.bg);
  }
  s += 'm';
  return s;
}

std::string SgrChange(const TerminalStyle& from, const TerminalStyle& to, ColourDepth depth) {
  if (from == to) return {};
  std::string params;
  auto add = [&params](const std::string& p) {
    if (!params.empty()) params += ';';
    params += p;
  };
  auto toggle = [&add](bool was, bool is, const char* on, const char* off) {
    if (was != is) add(is ? on : off);
  };
  toggle(from.bold, to.bold, "1", "22");
  toggle(from.underline, to.underline, "4", "24");
  toggle(from.blink, to.blink, "5", "25");
  toggle(from.reverse, to.reverse, "7", "27");
  if (depth != ColourDepth::None) {
    if (from.fg != to.fg) add(ForegroundParam(to.fg));
    if (from.bg != to.bg) add(BackgroundParam(to.bg));
  }
  std::string change = "\033[" + params + "m";
  std::string full = SgrFor(to, depth);
  return change.size() <= full.size() ? change : full;
}

// ---------------------------------------------------------------------------
// Cursor movement

namespace {

std::string Csi(int n, char final) {
  return n == 1 ? std::string("\033[") + final : "\033[" + std::to_string(n) + final;
}

std::string Position(int row, int col) {
  if (col == 1) return row == 1 ? std::string("\033[H") : "\033[" + std::to_string(row) + "H";
  return "\033[" + std::to_string(row) + ";" + std::to_string(col) + "H";
}

// Along one row, from column `from` to `to`, with the cursor not waiting to
// wrap.
std::string Horizontal(int from, int to) {
  if (to == from) return {};
  std::string best;
  if (to > from) {
    best = Csi(to - from, 'C');
  } else {
    best = to - from >= -3 ? std::string(static_cast<size_t>(from - to), '\b') : Csi(from - to, 'D');
  }
  const std::string fromStart = to == 1 ? std::string("\r") : "\r" + Csi(to - 1, 'C');
  return fromStart.size() < best.size() ? fromStart : best;
}

const std::string& Shortest(const std::vector<std::string>& options) {
  return *std::min_element(options.begin(), options.end(),
                           [](const std::string& a, const std::string& b) { return a.size() < b.size(); });
}

}  // namespace

std::string TerminalDisplay::MoveTo(int row, int col) const {
  if (row_ == 0) return Position(row, col);
  std::vector<std::string> options{Position(row, col)};
  if (pendingWrap_) {
    // Waiting to wrap at the last column: a carriage return puts the cursor
    // back on the row it is on; anything relative is avoided.
    if (row == row_) options.push_back("\r" + Horizontal(1, col));
    if (row == row_ + 1) options.push_back("\r\n" + Horizontal(1, col));
    return Shortest(options);
  }
  if (row == row_ && col == col_) return {};
  std::string vertical;
  const int dv = row - row_;
  if (dv == 1)
    vertical = "\n";  // line feed only: no output processing is on
  else if (dv > 1)
    vertical = Csi(dv, 'B');
  else if (dv < 0)
    vertical = Csi(-dv, 'A');
  options.push_back(vertical + Horizontal(col_, col));
  return Shortest(options);
}

// ---------------------------------------------------------------------------
// Updates

std::string TerminalDisplay::CellText(const ScreenBuffer& screen, const CellRun& run) const {
  std::string out;
  for (int c = run.col; c < run.col + run.length; ++c) AppendUtf8(out, Cp437ToUnicode(screen.At(run.row, c).ch));
  return out;
}

int TerminalDisplay::RunCost(const CellRun& run) const {
  const TerminalStyle style = StyleFor(run.attr, traits_.depth);
  const size_t sgr = penKnown_ ? SgrChange(pen_, style, traits_.depth).size() : SgrFor(style, traits_.depth).size();
  return static_cast<int>(MoveTo(run.row, run.col).size() + sgr);
}

void TerminalDisplay::Send(std::string& out, const ScreenBuffer& screen, const CellRun& run) {
  out += MoveTo(run.row, run.col);
  const TerminalStyle style = StyleFor(run.attr, traits_.depth);
  out += penKnown_ ? SgrChange(pen_, style, traits_.depth) : SgrFor(style, traits_.depth);
  pen_ = style;
  penKnown_ = true;
  out += CellText(screen, run);
  const int end = run.col + run.length;
  if (end <= kScreenCols) {
    row_ = run.row;
    col_ = end;
    pendingWrap_ = false;
  } else if (traits_.autoWrap && traits_.lateWrap) {
    row_ = run.row;
    col_ = kScreenCols;
    pendingWrap_ = true;
  } else {
    row_ = 0;  // where the cursor went is the terminal's business
    pendingWrap_ = false;
  }
}

void TerminalDisplay::Forget(ScreenBuffer& screen) {
  screen.DamageAll();
  cleared_ = false;
  penKnown_ = false;
  row_ = 0;
  pendingWrap_ = false;
  visible_ = -1;
  shape_ = CursorShape::kTerminal;  // leaving the program put the terminal's own back
  placedRow_ = placedCol_ = 0;
}

std::string CursorShapeText(CursorShape shape) {
  switch (shape) {
    case CursorShape::kUnderline: return "\033[4 q";
    case CursorShape::kBlock: return "\033[2 q";
    case CursorShape::kTerminal: break;
  }
  return "\033[0 q";
}

std::string TerminalDisplay::Update(ScreenBuffer& screen) {
  std::string out;
  std::vector<CellRun> runs = screen.DamagedRuns();
  if (traits_.autoWrap && !traits_.lateWrap && !runs.empty()) {
    // Writing the very last cell would scroll a terminal that wraps at once:
    // that cell is left out.
    CellRun& last = runs.back();
    if (last.row == kScreenRows && last.col + last.length > kScreenCols && --last.length == 0) runs.pop_back();
  }
  const bool visible = screen.cursorVisible;
  if (!visible && visible_ != 0) {
    out += traits_.cursorOff;
    visible_ = 0;
  }
  if (!cleared_) {
    // The terminal's own background for what lies outside the 80 x 25.
    out += "\033[m\033[H\033[2J";
    cleared_ = true;
    penKnown_ = false;
    row_ = col_ = 1;
    pendingWrap_ = false;
  }

  constexpr size_t kOrderedRuns = 64;
  if (runs.size() <= kOrderedRuns) {
    // Few runs (a highlight bar, a field): take next the one that is
    // cheapest to reach from where the cursor and the pen are.
    std::vector<bool> sent(runs.size(), false);
    for (size_t n = 0; n < runs.size(); ++n) {
      size_t best = runs.size();
      int bestCost = 0;
      for (size_t i = 0; i < runs.size(); ++i) {
        if (sent[i]) continue;
        const int cost = RunCost(runs[i]);
        if (best == runs.size() || cost < bestCost) {
          best = i;
          bestCost = cost;
        }
      }
      sent[best] = true;
      Send(out, screen, runs[best]);
    }
  } else {
    for (const CellRun& run : runs) Send(out, screen, run);
  }
  screen.MarkAllSent();

  // The terminal's cursor goes where the program put it, also when hidden
  // (screen readers and copy modes follow it), but only when that changed
  // or the cursor shows; a hidden one is left where the writing ended.
  const int row = std::clamp(screen.cursorRow, 1, kScreenRows);
  const int col = std::clamp(screen.cursorCol, 1, kScreenCols);
  if (visible || row != placedRow_ || col != placedCol_) {
    out += MoveTo(row, col);
    row_ = placedRow_ = row;
    col_ = placedCol_ = col;
    pendingWrap_ = false;
  }
  if (visible && visible_ != 1) {
    out += traits_.cursorOn;
    visible_ = 1;
  }
  if (traits_.cursorShapes && screen.cursorShape != shape_) {
    shape_ = screen.cursorShape;
    out += CursorShapeText(shape_);
  }
  return out;
}

std::string TerminalDisplay::LeaveText(const ScreenBuffer& screen, bool finalNewline) const {
  std::string out;
  for (int r = 1; r <= kScreenRows; ++r) {
    int lastAttr = -1;
    for (int c = 1; c <= kScreenCols; ++c) {
      const Cell& cell = screen.At(r, c);
      if (cell.attr != lastAttr) {
        out += SgrFor(StyleFor(cell.attr, traits_.depth), traits_.depth);
        lastAttr = cell.attr;
      }
      AppendUtf8(out, Cp437ToUnicode(cell.ch));
    }
    out += "\033[0m";
    if (r < kScreenRows || finalNewline) out += "\r\n";
  }
  return out;
}

}  // namespace lm
