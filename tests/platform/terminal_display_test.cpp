#include <gtest/gtest.h>

#include <array>
#include <random>
#include <string>

#include "platform/cp437.h"
#include "platform/scripted_console.h"
#include "platform/terminal_display.h"
#include "support/mini_terminal.h"

namespace lm {
namespace {

using test::MiniTerminal;
using test::ShowsScreen;

struct DisplayCase {
  const char* name;
  ColourDepth depth;
  bool autoWrap;
  // The optional sequences: none, those of tmux (a scroll region, line
  // insertion and deletion, scrolling), line changes alone, or all of
  // xterm's (with repetition, erasure and bce).
  enum { kPlain, kTmux, kLineChanges, kXterm } extras = kPlain;
  int rows = kScreenRows, cols = kScreenCols;  // the terminal's window
};

DisplayTraits TraitsOf(const DisplayCase& c) {
  DisplayTraits traits;
  traits.depth = c.depth;
  traits.autoWrap = traits.lateWrap = c.autoWrap;
  traits.scrollRegion = c.extras == DisplayCase::kTmux || c.extras == DisplayCase::kXterm;
  traits.scrollLines = traits.scrollRegion;
  traits.insertDeleteLines = c.extras != DisplayCase::kPlain;
  traits.repeatChar = traits.eraseChars = traits.backColourErase = c.extras == DisplayCase::kXterm;
  return traits;
}

class TerminalDisplayFollows : public ::testing::TestWithParam<DisplayCase> {};

// Random drawing (windows, bars, runs of one character, single cells, blocks
// of rows moved up or down, the cursor moving, shown and hidden) for a few
// hundred updates: what the terminal shows is always the screen, each
// update writes a cell at most once and, unless it scrolled, only damaged
// cells, and an update with nothing changed sends nothing. In a larger
// window, with colours, the rest of it stays black.
TEST_P(TerminalDisplayFollows, WhatTheTerminalShowsIsTheScreen) {
  const DisplayTraits traits = TraitsOf(GetParam());
  TerminalDisplay display(traits);
  display.SetWindow(GetParam().rows, GetParam().cols);
  MiniTerminal term(traits, GetParam().rows, GetParam().cols);
  const bool larger = GetParam().rows > kScreenRows || GetParam().cols > kScreenCols;
  ScreenBuffer screen;
  std::mt19937 rng(1996);
  auto pick = [&rng](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
  int scrollingUpdates = 0;
  for (int step = 0; step < 600; ++step) {
    const int shapes = pick(0, 3);
    for (int k = 0; k < shapes; ++k) {
      const int top = pick(1, kScreenRows), left = pick(1, kScreenCols);
      const int bottom = std::min(kScreenRows, top + pick(0, step % 50 == 0 ? 24 : 3));
      const int right = std::min(kScreenCols, left + pick(0, 40));
      const auto ch = static_cast<uint8_t>(pick(0, 3) == 0 ? ' ' : pick(0, 255));
      const auto attr = static_cast<uint8_t>(pick(0, 255));
      const int step_ = pick(0, 2) == 0 ? 0 : 1;  // a run of one character, or of different ones
      for (int r = top; r <= bottom; ++r)
        for (int c = left; c <= right; ++c) screen.At(r, c) = Cell{static_cast<uint8_t>(ch + step_ * c), attr};
    }
    if (pick(0, 2) == 0) {
      // Rows a..b moved by d, as a list or a report scrolls.
      const int a = pick(1, kScreenRows - 1), b = pick(a + 1, kScreenRows);
      const int d = pick(1, std::max(1, (b - a) / 2));
      if (pick(0, 1) == 0) {
        for (int r = a; r + d <= b; ++r)
          for (int c = 1; c <= kScreenCols; ++c) screen.At(r, c) = screen.At(r + d, c);
      } else {
        for (int r = b; r - d >= a; --r)
          for (int c = 1; c <= kScreenCols; ++c) screen.At(r, c) = screen.At(r - d, c);
      }
    }
    if (pick(0, 3) == 0) {
      screen.cursorRow = pick(1, kScreenRows);
      screen.cursorCol = pick(1, kScreenCols);
    }
    if (pick(0, 9) == 0) screen.cursorVisible = !screen.cursorVisible;
    const ScreenBuffer before = screen;
    term.ResetWrites();
    const int scrollsBefore = term.regionScrolls;
    term.Feed(display.Update(screen));
    ASSERT_TRUE(ShowsScreen(term, screen, traits.depth)) << "step " << step;
    if (larger && traits.depth != ColourDepth::None) {
      ASSERT_TRUE(BlackBeyondScreen(term)) << "step " << step;
    }
    const bool scrolled = term.regionScrolls != scrollsBefore;
    scrollingUpdates += scrolled ? 1 : 0;
    if (step > 0) {
      for (int i = 0; i < kScreenCells; ++i)
        ASSERT_LE(term.Writes(i / kScreenCols + 1, i % kScreenCols + 1), before.Damaged(i) || scrolled ? 1 : 0)
            << "step " << step << " cell " << i;
    }
    ASSERT_EQ(display.Update(screen), "") << "step " << step;
  }
  // The moved blocks were moved by the terminal where it can.
  if (traits.scrollRegion || traits.insertDeleteLines) {
    EXPECT_GT(scrollingUpdates, 20);
  } else {
    EXPECT_EQ(scrollingUpdates, 0);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Terminals, TerminalDisplayFollows,
    ::testing::Values(DisplayCase{"plain", ColourDepth::Sixteen, true}, DisplayCase{"eight", ColourDepth::Eight, true},
                      DisplayCase{"mono_nowrap", ColourDepth::None, false},
                      DisplayCase{"tmux", ColourDepth::Sixteen, true, DisplayCase::kTmux},
                      DisplayCase{"line_changes", ColourDepth::Sixteen, true, DisplayCase::kLineChanges},
                      DisplayCase{"xterm", ColourDepth::Sixteen, true, DisplayCase::kXterm},
                      DisplayCase{"xterm_eight", ColourDepth::Eight, true, DisplayCase::kXterm},
                      DisplayCase{"mono_nowrap_all", ColourDepth::None, false, DisplayCase::kXterm},
                      DisplayCase{"plain_larger", ColourDepth::Sixteen, true, DisplayCase::kPlain, 30, 100},
                      DisplayCase{"tmux_larger", ColourDepth::Sixteen, true, DisplayCase::kTmux, 30, 100},
                      DisplayCase{"tmux_taller", ColourDepth::Sixteen, true, DisplayCase::kTmux, 40, 80},
                      DisplayCase{"line_changes_larger", ColourDepth::Sixteen, true, DisplayCase::kLineChanges, 26, 81},
                      DisplayCase{"xterm_larger", ColourDepth::Sixteen, true, DisplayCase::kXterm, 30, 100},
                      DisplayCase{"xterm_eight_wider", ColourDepth::Eight, true, DisplayCase::kXterm, 25, 132},
                      DisplayCase{"mono_larger", ColourDepth::None, false, DisplayCase::kXterm, 30, 100}),
    [](const ::testing::TestParamInfo<DisplayCase>& p) { return std::string(p.param.name); });

TEST(TerminalDisplay, AFullRedrawWritesEachCellOnceAfterOneClear) {
  ScreenBuffer screen;
  for (int r = 1; r <= kScreenRows; ++r)
    for (int c = 1; c <= kScreenCols; ++c) screen.At(r, c) = Cell{0xB0, static_cast<uint8_t>(r < 12 ? 0x27 : 0x1F)};
  screen.cursorVisible = false;
  TerminalDisplay display;
  MiniTerminal term(display.Traits());
  term.Feed(display.Update(screen));
  display.Forget(screen);
  term.ResetWrites();
  const std::string redraw = display.Update(screen);
  term.Feed(redraw);
  EXPECT_TRUE(ShowsScreen(term, screen, ColourDepth::Sixteen));
  for (int r = 1; r <= kScreenRows; ++r)
    for (int c = 1; c <= kScreenCols; ++c) ASSERT_EQ(term.Writes(r, c), 1) << r << "," << c;
  // No pass of blanks: 2000 shade glyphs of 3 bytes, two colours, one clear,
  // and a line change per row.
  EXPECT_EQ(redraw.find("\033[2J"), redraw.rfind("\033[2J"));
  EXPECT_LE(redraw.size(), 2000u * 3 + 40 + 25 * 3);
}

// A report's nine rows scrolled by one line inside a window: the terminal
// moves rows 16..23 up in a scroll region (the row it brings in blank in
// the window's colours, on a terminal that erases so), and only the new
// row's cells that are not blank are sent; without a scroll region every
// row is sent again.
TEST(TerminalDisplay, RowsMovedAsABlockAreScrolledByTheTerminal) {
  auto draw = [](ScreenBuffer& screen, int first) {
    for (int r = 1; r <= kScreenRows; ++r)
      for (int c = 1; c <= kScreenCols; ++c) screen.At(r, c) = Cell{0xB0, 0x27};
    for (int r = 15; r <= 23; ++r) {
      screen.At(r, 3) = screen.At(r, 77) = Cell{0xBA, 0x31};
      for (int c = 4; c <= 76; ++c) screen.At(r, c) = Cell{' ', 0x31};
      // Every character differs from the row's above and below.
      for (int i = 0; i < 50; ++i) screen.At(r, 10 + i).ch = static_cast<uint8_t>('A' + (first + r + i) % 26);
    }
  };
  for (const bool region : {true, false}) {
    DisplayTraits traits;
    traits.scrollRegion = region;
    traits.backColourErase = true;
    TerminalDisplay display(traits);
    MiniTerminal term(traits);
    ScreenBuffer screen;
    screen.cursorVisible = false;
    draw(screen, 0);
    term.Feed(display.Update(screen));
    draw(screen, 1);
    const std::string bytes = display.Update(screen);
    term.Feed(bytes);
    EXPECT_TRUE(ShowsScreen(term, screen, traits.depth)) << region;
    if (region) {
      EXPECT_NE(bytes.find("\033[15;23r\033[23H\n\033[r"), std::string::npos) << bytes;
      EXPECT_EQ(term.regionScrolls, 1);
      EXPECT_LE(bytes.size(), 120u) << bytes;
    } else {
      EXPECT_EQ(term.regionScrolls, 0);
      EXPECT_GT(bytes.size(), 9u * 50);
    }
  }
}

// Runs of one character: repeated where the terminal repeats (inside tmux
// only ASCII ones), blanks erased where it erases in the pen's colours.
TEST(TerminalDisplay, RunsOfOneCharacterAreRepeatedOrErased) {
  const std::string shade = "\u2591\u2591\u2591\u2591\u2591\u2591", blanks(12, ' ');
  struct Case {
    bool repeat, asciiOnly, erase, bce;
    std::string want;
  };
  const Case cases[] = {
      {false, false, false, false, shade + "xxxxxx" + blanks + "yy"},
      {true, false, false, false, "\u2591\033[5bx\033[5b \033[11byy"},
      {true, true, false, false, shade + "x\033[5b \033[11byy"},
      {false, false, true, true, shade + "xxxxxx\033[12X\033[12Cyy"},
      {false, false, true, false, shade + "xxxxxx" + blanks + "yy"},
  };
  for (const Case& c : cases) {
    DisplayTraits traits;
    traits.repeatChar = c.repeat;
    traits.repeatAsciiOnly = c.asciiOnly;
    traits.eraseChars = c.erase;
    traits.backColourErase = c.bce;
    TerminalDisplay display(traits);
    MiniTerminal term(traits);
    ScreenBuffer screen;
    screen.cursorVisible = false;
    term.Feed(display.Update(screen));
    for (int i = 0; i < 6; ++i) {
      screen.At(1, 10 + i) = Cell{0xB0, 0x17};
      screen.At(1, 16 + i) = Cell{'x', 0x17};
    }
    for (int i = 0; i < 12; ++i) screen.At(1, 22 + i) = Cell{' ', 0x17};
    screen.At(1, 34) = screen.At(1, 35) = Cell{'y', 0x17};
    const std::string bytes = display.Update(screen);
    term.Feed(bytes);
    EXPECT_EQ(bytes, "\033[9C\033[44m" + c.want);
    EXPECT_TRUE(ShowsScreen(term, screen, traits.depth));
  }
}

// Blanks recoloured: sent again only where that shows, that is where the
// background changes (on a terminal without colours: the video attribute,
// or for reverse video its bold and blink).
TEST(TerminalDisplay, BlanksAreSentAgainOnlyWhereTheirNewColoursShow) {
  struct Case {
    ColourDepth depth;
    uint8_t from, to;
    bool sent;
  };
  const Case cases[] = {
      {ColourDepth::Sixteen, 0x17, 0x1E, false},  // another foreground on blue
      {ColourDepth::Sixteen, 0x17, 0x97, false},  // blinking
      {ColourDepth::Sixteen, 0x17, 0x27, true},   // green instead of blue
      {ColourDepth::Eight, 0x07, 0x08, false},    // the shadow on black blanks
      {ColourDepth::None, 0x07, 0x0F, false},     // bold
      {ColourDepth::None, 0x07, 0x01, true},      // underlined
      {ColourDepth::None, 0x70, 0x10, false},     // reverse either way
      {ColourDepth::None, 0x70, 0x78, true},      // reverse and bold
      {ColourDepth::None, 0x07, 0x70, true},      // reverse video
  };
  for (const Case& c : cases) {
    DisplayTraits traits;
    traits.depth = c.depth;
    TerminalDisplay display(traits);
    MiniTerminal term(traits);
    ScreenBuffer screen;
    screen.cursorVisible = false;
    for (Cell& cell : screen.cells) cell = Cell{' ', c.from};
    term.Feed(display.Update(screen));
    for (int col = 10; col <= 20; ++col) screen.At(5, col).attr = c.to;
    const std::string bytes = display.Update(screen);
    term.Feed(bytes);
    EXPECT_EQ(!bytes.empty(), c.sent) << int(c.from) << " to " << int(c.to) << ": " << bytes;
    EXPECT_TRUE(ShowsScreen(term, screen, c.depth));
    EXPECT_EQ(display.Update(screen), "");
    // A character written there later comes in its colours.
    screen.At(5, 12).ch = 'x';
    term.Feed(display.Update(screen));
    EXPECT_TRUE(ShowsScreen(term, screen, c.depth));
    EXPECT_TRUE(term.Style(5, 12) == StyleFor(c.to, c.depth));
  }
}

TEST(TerminalDisplay, TheCursorAndThePenAreSentOnlyWhenTheyChange) {
  ScreenBuffer screen;
  screen.cursorVisible = false;
  TerminalDisplay display;
  display.Update(screen);
  // A hidden cursor is put where the program moved it, once.
  screen.cursorRow = 10;
  screen.cursorCol = 20;
  EXPECT_EQ(display.Update(screen), "\033[10;20H");
  EXPECT_EQ(display.Update(screen), "");
  // Shown: switched on, once.
  screen.cursorVisible = true;
  EXPECT_EQ(display.Update(screen), "\033[?25h");
  EXPECT_EQ(display.Update(screen), "");
  screen.cursorCol = 22;
  EXPECT_EQ(display.Update(screen), "\033[2C");
  // A cell in the same colours as the last one written: no SGR at all.
  screen.At(5, 1) = Cell{'A', 0x1F};
  display.Update(screen);
  // Hidden, the cursor stays where the writing ended.
  screen.cursorVisible = false;
  screen.At(6, 1) = Cell{'D', 0x1F};
  EXPECT_EQ(display.Update(screen), "\033[?25l\033[6HD");
  screen.cursorVisible = true;
  EXPECT_EQ(display.Update(screen), "\033[10;22H\033[?25h");
  screen.At(5, 3) = Cell{'B', 0x1F};
  EXPECT_EQ(display.Update(screen), "\033[5;3HB\033[10;22H");
  // Only the colour that changes.
  screen.At(5, 4) = Cell{'C', 0x17};
  EXPECT_EQ(display.Update(screen), "\033[5;4H\033[37mC\033[10;22H");
}

TEST(TerminalDisplay, TheCursorShapeIsSentWhenItChangesAndOnlyWhereTheTerminalSetsIt) {
  ScreenBuffer screen;
  screen.cursorVisible = false;
  DisplayTraits traits;
  traits.cursorShapes = true;
  TerminalDisplay display(traits);
  display.Update(screen);
  EXPECT_EQ(display.Update(screen), "");  // the terminal's own shape: nothing to send
  screen.cursorShape = CursorShape::kUnderline;
  EXPECT_EQ(display.Update(screen), "\033[4 q");
  EXPECT_EQ(display.Update(screen), "");
  screen.cursorShape = CursorShape::kBlock;
  EXPECT_EQ(display.Update(screen), "\033[2 q");
  screen.cursorShape = CursorShape::kTerminal;
  EXPECT_EQ(display.Update(screen), "\033[0 q");

  // A terminal that cannot set the shape is never sent the sequence.
  TerminalDisplay plain;
  plain.Update(screen);
  screen.cursorShape = CursorShape::kBlock;
  EXPECT_EQ(plain.Update(screen), "");
}

TEST(TerminalDisplay, SgrChangesOnlyWhatDiffers) {
  struct Case {
    uint8_t from, to;
    ColourDepth depth;
    const char* want;
  };
  const Case cases[] = {
      {0x1F, 0x30, ColourDepth::Sixteen, "\033[30;46m"},
      {0x30, 0x1F, ColourDepth::Sixteen, "\033[97;44m"},
      {0x1F, 0x1F, ColourDepth::Sixteen, ""},
      {0x9F, 0x1F, ColourDepth::Sixteen, "\033[25m"},
      {0x0F, 0x07, ColourDepth::Eight, "\033[22m"},
      {0x07, 0x70, ColourDepth::None, "\033[7m"},
      {0x70, 0x09, ColourDepth::None, "\033[0;1;4m"},  // reset is shorter than turning off one by one
  };
  for (const Case& c : cases)
    EXPECT_EQ(SgrChange(StyleFor(c.from, c.depth), StyleFor(c.to, c.depth), c.depth), c.want)
        << int(c.from) << " -> " << int(c.to);
}

TEST(TerminalDisplay, TheLeftScreenEndsWithoutScrolling) {
  ScreenBuffer screen;
  screen.cells.fill(Cell{'x', 0x07});
  TerminalDisplay display;
  const std::string rows = display.LeaveText(screen, false);
  EXPECT_EQ(std::count(rows.begin(), rows.end(), '\n'), kScreenRows - 1);
  EXPECT_EQ(rows.substr(rows.size() - 5), "x\033[0m");
  const std::string ended = display.LeaveText(screen, true);
  EXPECT_EQ(ended, rows + "\r\n");
}

}  // namespace
}  // namespace lm
