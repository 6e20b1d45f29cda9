// A terminal model for tests that read what the display sends.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "platform/cp437.h"
#include "platform/terminal_display.h"

namespace lm::test {

// Enough of a terminal to follow what the display sends: cursor movement
// (CUP, CUU/CUD/CUF/CUB, CR, LF, BS), SGR, erase in display, cursor on and
// off, UTF-8 text with automatic wrap (late or none), and the optional
// sequences as xterm has them: a scroll region (DECSTBM, which puts the
// cursor home) with index and reverse index, line insertion and deletion,
// scrolling (SU, SD), erasure (ECH) and repetition (REP), erasing with the
// pen's background (bce) or the terminal's own, erase in line. It records
// the glyph and style of every cell, how often each cell was written, how
// often a region was scrolled, and whether the screen scrolled by writing
// past its end. Its window is 80 x 25 unless given.
class MiniTerminal {
 public:
  explicit MiniTerminal(DisplayTraits traits, int rows = kScreenRows, int cols = kScreenCols)
      : traits_(std::move(traits)),
        rows_(rows),
        cols_(cols),
        glyph_(static_cast<size_t>(rows * cols), U' '),
        style_(static_cast<size_t>(rows * cols)),
        writes_(static_cast<size_t>(rows * cols)),
        bottom_(rows) {}

  int Rows() const { return rows_; }
  int Cols() const { return cols_; }

  void Feed(const std::string& bytes) {
    for (size_t i = 0; i < bytes.size();) {
      if (bytes.compare(i, traits_.cursorOff.size(), traits_.cursorOff) == 0) {
        visible = false;
        i += traits_.cursorOff.size();
        continue;
      }
      if (bytes.compare(i, traits_.cursorOn.size(), traits_.cursorOn) == 0) {
        visible = true;
        i += traits_.cursorOn.size();
        continue;
      }
      const auto b = static_cast<unsigned char>(bytes[i]);
      if (b == 0x1B) {
        i = Escape(bytes, i);
      } else if (b == '\r') {
        col = 1, pending_ = false, ++i;
      } else if (b == '\n') {
        if (row == bottom_)
          ScrollUp(top_, bottom_, 1);
        else if (row == rows_)
          scrolled = true;
        else
          ++row;
        pending_ = false, ++i;
      } else if (b == '\b') {
        col = std::max(1, col - 1), pending_ = false, ++i;
      } else if (b == '\a') {
        ++i;
      } else {
        i = Text(bytes, i);
      }
    }
  }

  char32_t Glyph(int r, int c) const { return glyph_[Index(r, c)]; }
  const TerminalStyle& Style(int r, int c) const { return style_[Index(r, c)]; }
  int Writes(int r, int c) const { return writes_[Index(r, c)]; }
  void ResetWrites() { std::fill(writes_.begin(), writes_.end(), 0); }

  int row = 1, col = 1;
  bool visible = true;
  bool scrolled = false;
  int regionScrolls = 0;
  std::string unknown;  // sequences this terminal does not know

 private:
  size_t Index(int r, int c) const { return static_cast<size_t>((r - 1) * cols_ + (c - 1)); }

  // The cell a scroll or an erasure leaves; an erasure counts as a write.
  void Blank(size_t at, bool written = false) {
    glyph_[at] = U' ';
    // With bce the blank shows as one written with the pen (its colours
    // and bold make no difference to a blank); without, in the terminal's
    // own colours, which are none of the PC's.
    style_[at] = traits_.backColourErase ? pen_ : TerminalStyle{-1, -1};
    if (written) ++writes_[at];
  }

  void ScrollUp(int top, int bottom, int n) {
    ++regionScrolls;
    for (int r = top; r <= bottom; ++r)
      for (int c = 1; c <= cols_; ++c) {
        if (r + n <= bottom) {
          glyph_[Index(r, c)] = glyph_[Index(r + n, c)];
          style_[Index(r, c)] = style_[Index(r + n, c)];
        } else {
          Blank(Index(r, c));
        }
      }
  }

  void ScrollDown(int top, int bottom, int n) {
    ++regionScrolls;
    for (int r = bottom; r >= top; --r)
      for (int c = 1; c <= cols_; ++c) {
        if (r - n >= top) {
          glyph_[Index(r, c)] = glyph_[Index(r - n, c)];
          style_[Index(r, c)] = style_[Index(r - n, c)];
        } else {
          Blank(Index(r, c));
        }
      }
  }

  size_t Escape(const std::string& s, size_t i) {
    if (i + 1 < s.size() && s[i + 1] == 'M') {
      if (row == top_)
        ScrollDown(top_, bottom_, 1);
      else if (row > 1)
        --row;
      pending_ = false;
      return i + 2;
    }
    if (i + 1 >= s.size() || s[i + 1] != '[') {
      unknown += "ESC";
      return i + 1;
    }
    size_t j = i + 2;
    std::string params;
    while (j < s.size() && ((s[j] >= '0' && s[j] <= '9') || s[j] == ';' || s[j] == '?')) params += s[j++];
    const char final = j < s.size() ? s[j] : '\0';
    std::vector<int> n;
    std::string cur;
    for (char c : params + ";") {
      if (c == ';') {
        n.push_back(cur.empty() ? -1 : std::stoi(cur));
        cur.clear();
      } else if (c != '?') {
        cur += c;
      }
    }
    auto arg = [&n](size_t k, int def) { return k < n.size() && n[k] > 0 ? n[k] : def; };
    switch (final) {
      case 'H': row = arg(0, 1), col = arg(1, 1), pending_ = false; break;
      case 'A': row = std::max(1, row - arg(0, 1)), pending_ = false; break;
      case 'B': row = std::min(rows_, row + arg(0, 1)), pending_ = false; break;
      case 'C': col = std::min(cols_, col + arg(0, 1)), pending_ = false; break;
      case 'D': col = std::max(1, col - arg(0, 1)), pending_ = false; break;
      case 'J':
        for (size_t at = 0; at < glyph_.size(); ++at) Blank(at);
        break;
      case 'K':
        for (int c = col; c <= cols_; ++c) Blank(Index(row, c), true);
        pending_ = false;
        break;
      case 'm': Sgr(n); break;
      case 'r':
        top_ = arg(0, 1), bottom_ = arg(1, rows_);
        row = col = 1, pending_ = false;
        break;
      case 'S': ScrollUp(top_, bottom_, arg(0, 1)); break;
      case 'T': ScrollDown(top_, bottom_, arg(0, 1)); break;
      case 'L':
        if (row >= top_ && row <= bottom_) ScrollDown(row, bottom_, arg(0, 1));
        col = 1, pending_ = false;
        break;
      case 'M':
        if (row >= top_ && row <= bottom_) ScrollUp(row, bottom_, arg(0, 1));
        col = 1, pending_ = false;
        break;
      case 'X':
        for (int c = col; c < col + arg(0, 1) && c <= cols_; ++c) Blank(Index(row, c), true);
        pending_ = false;
        break;
      case 'b':
        for (int k = 0; k < arg(0, 1); ++k) Put(last_);
        break;
      default: unknown += "CSI" + params + final;
    }
    return j + 1;
  }

  void Sgr(const std::vector<int>& n) {
    for (int p : n) {
      if (p <= 0)
        pen_ = TerminalStyle{};
      else if (p == 1)
        pen_.bold = true;
      else if (p == 4)
        pen_.underline = true;
      else if (p == 5)
        pen_.blink = true;
      else if (p == 7)
        pen_.reverse = true;
      else if (p == 22)
        pen_.bold = false;
      else if (p == 24)
        pen_.underline = false;
      else if (p == 25)
        pen_.blink = false;
      else if (p == 27)
        pen_.reverse = false;
      else if (p >= 30 && p <= 37)
        pen_.fg = p - 30;
      else if (p >= 90 && p <= 97)
        pen_.fg = p - 90 + 8;
      else if (p >= 40 && p <= 47)
        pen_.bg = p - 40;
      else
        unknown += "SGR" + std::to_string(p);
    }
  }

  size_t Text(const std::string& s, size_t i) {
    const auto lead = static_cast<unsigned char>(s[i]);
    const size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
    char32_t cp = length == 1 ? lead : length == 2 ? lead & 0x1F : length == 3 ? lead & 0x0F : lead & 0x07;
    for (size_t k = 1; k < length && i + k < s.size(); ++k)
      cp = (cp << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
    Put(cp);
    return i + length;
  }

  void Put(char32_t cp) {
    last_ = cp;
    if (pending_) {
      if (row == rows_)
        scrolled = true;
      else
        ++row;
      col = 1;
      pending_ = false;
    }
    const size_t at = Index(row, col);
    glyph_[at] = cp;
    style_[at] = pen_;
    ++writes_[at];
    if (col < cols_)
      ++col;
    else if (traits_.autoWrap)
      pending_ = true;
  }

  DisplayTraits traits_;
  int rows_, cols_;
  std::vector<char32_t> glyph_;
  std::vector<TerminalStyle> style_;
  std::vector<int> writes_;
  TerminalStyle pen_;
  bool pending_ = false;
  int top_ = 1, bottom_;  // the scroll region
  char32_t last_ = U' ';                // the last character written
};

inline ::testing::AssertionResult ShowsScreen(const MiniTerminal& term, const ScreenBuffer& screen, ColourDepth depth) {
  for (int r = 1; r <= kScreenRows; ++r)
    for (int c = 1; c <= kScreenCols; ++c) {
      const Cell& cell = screen.At(r, c);
      const TerminalStyle want = StyleFor(cell.attr, depth);
      const TerminalStyle& shown = term.Style(r, c);
      // A blank shows only its background (its foreground, bold and blink
      // in reverse video) and an underline.
      const bool same =
          cell.ch == ' '
              ? shown.reverse == want.reverse && shown.underline == want.underline &&
                    (want.reverse ? shown.fg == want.fg && shown.bold == want.bold && shown.blink == want.blink
                                  : shown.bg == want.bg)
              : shown == want;
      if (term.Glyph(r, c) != Cp437ToUnicode(cell.ch) || !same)
        return ::testing::AssertionFailure() << "cell " << r << "," << c << " differs";
    }
  if (term.scrolled) return ::testing::AssertionFailure() << "the terminal scrolled";
  if (!term.unknown.empty()) return ::testing::AssertionFailure() << "unknown sequences " << term.unknown;
  if (term.visible != screen.cursorVisible) return ::testing::AssertionFailure() << "cursor visibility differs";
  if (screen.cursorVisible && (term.row != screen.cursorRow || term.col != screen.cursorCol))
    return ::testing::AssertionFailure() << "cursor at " << term.row << "," << term.col << ", not " << screen.cursorRow
                                         << "," << screen.cursorCol;
  return ::testing::AssertionSuccess();
}

// Every cell of the terminal's window beyond the screen is a black blank.
inline ::testing::AssertionResult BlackBeyondScreen(const MiniTerminal& term) {
  for (int r = 1; r <= term.Rows(); ++r)
    for (int c = r <= kScreenRows ? kScreenCols + 1 : 1; c <= term.Cols(); ++c)
      if (term.Glyph(r, c) != U' ' || term.Style(r, c).bg != 0 || term.Style(r, c).reverse)
        return ::testing::AssertionFailure() << "cell " << r << "," << c << " beyond the screen is not black";
  return ::testing::AssertionSuccess();
}

}  // namespace lm::test
