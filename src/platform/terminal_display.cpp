#include "platform/terminal_display.h"

#include <algorithm>
#include <array>
#include <optional>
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

namespace {

// Bytes of each code page 437 character in UTF-8.
const std::array<uint8_t, 256>& GlyphBytes() {
  static const std::array<uint8_t, 256> table = [] {
    std::array<uint8_t, 256> t{};
    for (int ch = 0; ch < 256; ++ch) {
      std::string s;
      AppendUtf8(s, Cp437ToUnicode(static_cast<uint8_t>(ch)));
      t[static_cast<size_t>(ch)] = static_cast<uint8_t>(s.size());
    }
    return t;
  }();
  return table;
}

std::string Counted(int n, char final) { return "\033[" + std::to_string(n) + final; }

}  // namespace

bool TerminalDisplay::ErasesAs(uint8_t attr) const {
  if (!traits_.backColourErase || traits_.depth == ColourDepth::None) return false;
  const TerminalStyle style = StyleFor(attr, traits_.depth);
  return !style.reverse && !style.underline;
}

std::string TerminalDisplay::CellText(const ScreenBuffer& screen, const CellRun& run, const TerminalStyle& style,
                                      int& endCol) const {
  std::string out;
  const int end = run.col + run.length;
  const bool erase = traits_.eraseChars && ErasesAs(run.attr) && !style.blink;
  endCol = end;
  for (int c = run.col; c < end;) {
    const uint8_t ch = screen.At(run.row, c).ch;
    int k = 1;
    while (c + k < end && screen.At(run.row, c + k).ch == ch) ++k;
    std::string glyph;
    AppendUtf8(glyph, Cp437ToUnicode(ch));
    std::string best;
    for (int i = 0; i < k; ++i) best += glyph;
    if (k >= 2 && traits_.repeatChar && (!traits_.repeatAsciiOnly || glyph.size() == 1)) {
      std::string repeated = glyph + Counted(k - 1, 'b');
      if (repeated.size() < best.size()) best = std::move(repeated);
    }
    if (k >= 2 && erase && ch == ' ') {
      // Erasure leaves the cursor where it is: when the run goes on, it is
      // moved past the erased cells.
      std::string erased = Counted(k, 'X');
      if (c + k < end) erased += Counted(k, 'C');
      if (erased.size() < best.size()) {
        best = std::move(erased);
        if (c + k == end) endCol = c;
      }
    }
    out += best;
    c += k;
  }
  return out;
}

namespace {

bool BlanksLookAlike(const TerminalStyle& a, const TerminalStyle& b) {
  // A blank shows its background only, and with reverse video its
  // foreground instead (which bold and blink may change); an underline
  // shows on a blank too.
  if (a.reverse != b.reverse || a.underline != b.underline) return false;
  return a.reverse ? a.fg == b.fg && a.bold == b.bold && a.blink == b.blink : a.bg == b.bg;
}

}  // namespace

void TerminalDisplay::KeepLookalikeBlanks(ScreenBuffer& screen) const {
  if (!screen.SentValid()) return;
  for (int r = 1; r <= kScreenRows; ++r) {
    if (!screen.SentRowKnown(r)) continue;
    const int base = (r - 1) * kScreenCols;
    auto lookalike = [&](int i) {
      const Cell& now = screen.cells[static_cast<size_t>(i)];
      const Cell& sent = screen.SentCell(i);
      return now.ch == ' ' && sent.ch == ' ' && now.attr != sent.attr &&
             BlanksLookAlike(StyleFor(now.attr, traits_.depth), StyleFor(sent.attr, traits_.depth));
    };
    // Only blanks with no other damage beside them: next to cells that are
    // sent anyway they cost little in the same run, and leaving them out
    // could cut a run of repeated or erased blanks in two.
    for (int i = base; i < base + kScreenCols;) {
      if (!lookalike(i)) {
        ++i;
        continue;
      }
      int end = i;
      while (end < base + kScreenCols && lookalike(end)) ++end;
      const bool alone = (i == base || !screen.Damaged(i - 1)) && (end == base + kScreenCols || !screen.Damaged(end));
      if (alone)
        for (int k = i; k < end; ++k) screen.TakeAsSent(k);
      i = end;
    }
  }
}

int TerminalDisplay::RunCost(const CellRun& run) const {
  const TerminalStyle style = StyleFor(run.attr, traits_.depth);
  const size_t sgr = penKnown_ ? SgrChange(pen_, style, traits_.depth).size() : SgrFor(style, traits_.depth).size();
  return static_cast<int>(MoveTo(run.row, run.col).size() + sgr);
}

void TerminalDisplay::SetPen(std::string& out, uint8_t attr) {
  const TerminalStyle style = StyleFor(attr, traits_.depth);
  out += penKnown_ ? SgrChange(pen_, style, traits_.depth) : SgrFor(style, traits_.depth);
  pen_ = style;
  penAttr_ = attr;
  penKnown_ = true;
}

void TerminalDisplay::Send(std::string& out, const ScreenBuffer& screen, const CellRun& run) {
  out += MoveTo(run.row, run.col);
  SetPen(out, run.attr);
  int endCol = 0;
  out += CellText(screen, run, pen_, endCol);
  const int end = run.col + run.length;
  if (endCol < end) {
    row_ = run.row;
    col_ = endCol;
    pendingWrap_ = false;
  } else if (end <= kScreenCols) {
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

// ---------------------------------------------------------------------------
// Scrolling

int TerminalDisplay::RowCost(const ScreenBuffer& screen, int row, const Cell* shown) const {
  const auto& bytes = GlyphBytes();
  int cost = 0;
  bool inRun = false;
  int lastAttr = -1;
  for (int c = 1; c <= kScreenCols; ++c) {
    const Cell& cell = screen.At(row, c);
    if (shown != nullptr && shown[c - 1] == cell) {
      inRun = false;
      continue;
    }
    if (!inRun) cost += 5;  // reaching the run
    if (cell.attr != lastAttr) cost += 8;
    inRun = true;
    lastAttr = cell.attr;
    cost += bytes[cell.ch];
  }
  return cost;
}

void TerminalDisplay::ScrollBlocks(std::string& out, ScreenBuffer& screen) {
  if (!screen.SentValid() || (!traits_.scrollRegion && !traits_.insertDeleteLines)) return;
  // A terminal that wraps at once never has the last cell written, so what
  // it shows there is not known: the last row stays where it is.
  const int lastRow = traits_.autoWrap && !traits_.lateWrap ? kScreenRows - 1 : kScreenRows;
  auto sentRow = [&screen](int row) { return &screen.SentCell((row - 1) * kScreenCols); };
  auto nowRow = [&screen](int row) { return &screen.At(row, 1); };
  auto same = [](const Cell* a, const Cell* b) { return std::equal(a, a + kScreenCols, b); };

  for (int pass = 0; pass < 4; ++pass) {
    std::array<bool, kScreenRows + 1> damaged{};
    int damagedRows = 0;
    for (int r = 1; r <= lastRow; ++r) {
      damaged[static_cast<size_t>(r)] = !screen.SentRowKnown(r) || !same(nowRow(r), sentRow(r));
      damagedRows += damaged[static_cast<size_t>(r)] ? 1 : 0;
    }
    if (damagedRows < 2) return;
    std::array<int, kScreenRows + 1> cost{};
    for (int r = 1; r <= lastRow; ++r)
      cost[static_cast<size_t>(r)] =
          damaged[static_cast<size_t>(r)] ? RowCost(screen, r, screen.SentRowKnown(r) ? sentRow(r) : nullptr) : 0;

    struct Shift {
      int top = 0, bottom = 0, by = 0;
      std::optional<Cell> fill;
      int gain = 0;
    } best;
    for (int d = -(lastRow - 1); d <= lastRow - 1; ++d) {
      if (d == 0) continue;
      // Rows r where the screen shows what the terminal has on row r + d.
      for (int r = std::max(1, 1 - d); r <= std::min(lastRow, lastRow - d);) {
        auto matches = [&](int row) { return screen.SentRowKnown(row + d) && same(nowRow(row), sentRow(row + d)); };
        if (!matches(r)) {
          ++r;
          continue;
        }
        int a = r, b = r;
        while (b + 1 <= std::min(lastRow, lastRow - d) && matches(b + 1)) ++b;
        r = b + 1;
        while (a <= b && !damaged[static_cast<size_t>(a)]) ++a;
        while (b >= a && !damaged[static_cast<size_t>(b)]) --b;
        if (a > b) continue;
        const int n = d > 0 ? d : -d;
        const int top = d > 0 ? a : a - n;
        const int bottom = d > 0 ? b + n : b;
        const int firstVacated = d > 0 ? b + 1 : top;
        int saved = 0;
        for (int row = a; row <= b; ++row) saved += cost[static_cast<size_t>(row)];
        // The rows brought in: blanks in the pen's background where the
        // terminal erases so, in the colour most of their blanks need.
        std::optional<Cell> fill;
        if (traits_.backColourErase) {
          std::array<int, 256> blanks{};
          int most = 0;
          for (int row = firstVacated; row < firstVacated + n; ++row)
            for (int c = 1; c <= kScreenCols; ++c)
              if (const Cell& cell = screen.At(row, c); cell.ch == ' ') most = std::max(most, ++blanks[cell.attr]);
          for (int attr = 0; attr < 256 && most > 0; ++attr)
            if (blanks[static_cast<size_t>(attr)] == most && ErasesAs(static_cast<uint8_t>(attr))) {
              fill = Cell{' ', static_cast<uint8_t>(attr)};
              break;
            }
          if (!fill && penKnown_ && ErasesAs(penAttr_)) fill = Cell{' ', penAttr_};
        }
        int spent = 8 + 6 + std::min(n, 4) + 3 + 6;  // region, cursor, lines, region back, a cursor not known
        if (!traits_.scrollRegion) spent = 2 * (6 + 4) + 6;
        if (fill && !(penKnown_ && penAttr_ == fill->attr)) spent += 8;
        const std::array<Cell, kScreenCols> fillRow = [&fill] {
          std::array<Cell, kScreenCols> row{};
          row.fill(fill.value_or(Cell{}));
          return row;
        }();
        for (int row = firstVacated; row < firstVacated + n; ++row)
          spent += RowCost(screen, row, fill ? fillRow.data() : nullptr) - cost[static_cast<size_t>(row)];
        if (!traits_.scrollRegion && bottom < windowRows_ && !traits_.insertDeleteLines) continue;
        // The rows brought in span the whole window: beyond the screen they
        // are made black again.
        if (BlackBeyond()) spent += 12 * n;
        if (saved - spent > best.gain) best = Shift{top, bottom, d, fill, saved - spent};
      }
    }
    if (best.gain <= 0) return;

    const int n = best.by > 0 ? best.by : -best.by;
    if (best.fill) SetPen(out, best.fill->attr);
    if (traits_.scrollRegion) {
      const bool whole = best.top == 1 && best.bottom == kScreenRows && windowRows_ == kScreenRows;
      if (!whole) out += "\033[" + std::to_string(best.top) + ";" + std::to_string(best.bottom) + "r";
      if (best.by > 0) {
        out += Position(best.bottom, 1);
        if (n > 4 && traits_.scrollLines)
          out += Counted(n, 'S');
        else
          out += std::string(static_cast<size_t>(n), '\n');
      } else {
        out += Position(best.top, 1);
        if (n > 2 && traits_.scrollLines) {
          out += Counted(n, 'T');
        } else {
          for (int i = 0; i < n; ++i) out += "\033M";
        }
      }
      if (!whole) out += "\033[r";
    } else {
      // Lines deleted above and inserted below (or the other way round)
      // move the block and leave the rows under it where they are.
      auto lines = [&out, n](int row, char op) {
        out += Position(row, 1) + (n == 1 ? std::string("\033[") + op : Counted(n, op));
      };
      if (best.by > 0) {
        lines(best.top, 'M');
        if (best.bottom < windowRows_) lines(best.bottom - n + 1, 'L');
      } else {
        if (best.bottom < windowRows_) lines(best.bottom - n + 1, 'M');
        lines(best.top, 'L');
      }
    }
    row_ = 0;  // a scroll region puts the cursor home, line changes to the margin
    pendingWrap_ = false;
    if (windowCols_ > kScreenCols && BlackBeyond()) {
      const int firstVacated = best.by > 0 ? best.bottom - n + 1 : best.top;
      for (int row = firstVacated; row < firstVacated + n; ++row) BlackRow(out, row, kScreenCols + 1);
    }
    screen.ShiftSent(best.top, best.bottom, best.by, best.fill);
  }
}

void TerminalDisplay::SetWindow(int rows, int cols) {
  windowRows_ = std::max(rows, 1);
  windowCols_ = std::max(cols, 1);
}

bool TerminalDisplay::BlackBeyond() const {
  return traits_.depth != ColourDepth::None && (windowRows_ > kScreenRows || windowCols_ > kScreenCols);
}

void TerminalDisplay::BlackRow(std::string& out, int row, int col) {
  if (col > windowCols_) return;
  out += Position(row, col);
  SetPen(out, 0x00);
  int n = windowCols_ - col + 1;
  // The very last cell of the window is left alone where writing it would
  // scroll the terminal.
  if (row == windowRows_ && traits_.autoWrap && !traits_.lateWrap) --n;
  if (traits_.backColourErase) {
    out += "\033[K";
  } else if (n > 0) {
    if (traits_.repeatChar && n > 6)
      out += " " + Counted(n - 1, 'b');
    else
      out += std::string(static_cast<size_t>(n), ' ');
  }
  row_ = 0;  // past the screen's last column the cursor is the terminal's business
  pendingWrap_ = false;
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
  const bool visible = screen.cursorVisible;
  if (!visible && visible_ != 0) {
    out += traits_.cursorOff;
    visible_ = 0;
  }
  if (!cleared_) {
    out += "\033[m\033[H\033[2J";
    cleared_ = true;
    penKnown_ = false;
    row_ = col_ = 1;
    pendingWrap_ = false;
    if (BlackBeyond()) {
      // A larger window is black beyond the screen, as the PC's was: erased
      // so where the terminal erases in the pen's colour, else written.
      if (traits_.backColourErase) {
        SetPen(out, 0x00);
        out += "\033[2J";
      } else {
        for (int r = 1; r <= windowRows_; ++r) BlackRow(out, r, r <= kScreenRows ? kScreenCols + 1 : 1);
      }
    }
  }
  ScrollBlocks(out, screen);
  if (screen.AnyDamage()) KeepLookalikeBlanks(screen);
  std::vector<CellRun> runs = screen.DamagedRuns();
  if (traits_.autoWrap && !traits_.lateWrap && !runs.empty()) {
    // Writing the very last cell would scroll a terminal that wraps at once:
    // that cell is left out.
    CellRun& last = runs.back();
    if (last.row == kScreenRows && last.col + last.length > kScreenCols && --last.length == 0) runs.pop_back();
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
