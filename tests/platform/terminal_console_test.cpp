// The terminal console's pure parts: PC attributes as terminal styles, and
// the decoding of terminal input into PC keys and mouse events. The console
// itself is driven in a real terminal by tmux_terminal_test.sh.
#include <fcntl.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/terminal_caps.h"
#include "platform/terminal_console.h"

namespace lm {
namespace {

TEST(TerminalStyle, PcColoursInAnsiOrder) {
  // PC: black blue green cyan red magenta brown grey, then the bright ones.
  const int expected[16] = {0, 4, 2, 6, 1, 5, 3, 7, 8, 12, 10, 14, 9, 13, 11, 15};
  for (int pc = 0; pc < 16; ++pc) EXPECT_EQ(AnsiColour(pc), expected[pc]) << "PC colour " << pc;
}

TEST(TerminalStyle, AttributesOnEachKindOfTerminal) {
  struct Case {
    uint8_t attr;
    ColourDepth depth;
    TerminalStyle style;
  };
  auto S = [](int fg, int bg, bool bold = false, bool blink = false, bool reverse = false, bool underline = false) {
    return TerminalStyle{fg, bg, bold, blink, reverse, underline};
  };
  const Case cases[] = {
      // 16 colours: bright foregrounds are colours 8..15.
      {0x1F, ColourDepth::Sixteen, S(15, 4)},               // bright white on blue
      {0x4E, ColourDepth::Sixteen, S(11, 1)},               // yellow on red
      {0x30, ColourDepth::Sixteen, S(0, 6)},                // black on cyan
      {0x08, ColourDepth::Sixteen, S(8, 0)},                // shadow: dark grey on black
      {0x9F, ColourDepth::Sixteen, S(15, 4, false, true)},  // blink bit
      {0xF0, ColourDepth::Sixteen, S(0, 7, false, true)},   // bit 7 is blink, not a bright background
      {0x6B, ColourDepth::Sixteen, S(14, 3)},               // light cyan on brown
      // 8 colours: the bright bit becomes bold.
      {0x1F, ColourDepth::Eight, S(7, 4, true)},
      {0x4E, ColourDepth::Eight, S(3, 1, true)},
      {0x08, ColourDepth::Eight, S(0, 0, true)},
      {0x17, ColourDepth::Eight, S(7, 4)},
      // No colours: monochrome video attributes.
      {0x07, ColourDepth::None, S(7, 0)},
      {0x0F, ColourDepth::None, S(7, 0, true)},
      {0x70, ColourDepth::None, S(7, 0, false, false, true)},
      {0x01, ColourDepth::None, S(7, 0, false, false, false, true)},
      {0x87, ColourDepth::None, S(7, 0, false, true)},
  };
  for (const Case& c : cases) {
    const TerminalStyle got = StyleFor(c.attr, c.depth);
    EXPECT_EQ(got, c.style) << "attribute " << std::hex << int(c.attr) << " depth " << int(c.depth) << ": fg "
                            << std::dec << got.fg << " bg " << got.bg << " bold " << got.bold << " blink " << got.blink
                            << " reverse " << got.reverse << " underline " << got.underline;
  }
}

TEST(TerminalStyle, SgrTextForTheLeftScreen) {
  EXPECT_EQ(SgrFor(StyleFor(0x1F, ColourDepth::Sixteen), ColourDepth::Sixteen), "\033[0;97;44m");
  EXPECT_EQ(SgrFor(StyleFor(0x4E, ColourDepth::Eight), ColourDepth::Eight), "\033[0;1;33;41m");
  EXPECT_EQ(SgrFor(StyleFor(0xF0, ColourDepth::Sixteen), ColourDepth::Sixteen), "\033[0;5;30;47m");
  EXPECT_EQ(SgrFor(StyleFor(0x70, ColourDepth::None), ColourDepth::None), "\033[0;7m");
}

// ---- Input decoding ----

std::string Describe(const Event& e) {
  if (e.IsKey()) {
    const Key key = e.key();
    if (key.IsExtended()) return (key.alt() ? "alt " : "ext ") + std::to_string(key.scan());
    return "chr " + std::to_string(static_cast<unsigned char>(key.ch()));
  }
  if (!e.IsMouse()) return "ignored";
  const MouseEvent& m = e.mouse();
  const std::string at = " " + std::to_string(m.row) + "," + std::to_string(m.col);
  switch (m.kind) {
    case MouseEvent::Kind::Press: return "press " + std::to_string(m.button) + at;
    case MouseEvent::Kind::Release: return "release " + std::to_string(m.button) + at;
    case MouseEvent::Kind::Move: return "move " + std::to_string(m.buttons) + at;
  }
  return "?";
}

// Every event the bytes give when no more input follows; ignored input is
// left out, as the console skips it.
std::vector<std::string> DecodeAll(KeyDecoder& d, std::string_view bytes) {
  d.Feed(bytes);
  std::vector<std::string> out;
  for (int guard = 0; guard < 100 && !d.Empty(); ++guard) {
    auto e = d.Next(true);
    if (!e) break;
    if (!e->empty()) out.push_back(Describe(*e));
  }
  EXPECT_TRUE(d.Empty()) << "bytes left undecoded";
  return out;
}

TEST(KeyDecoder, TerminalBytesBecomePcKeysAndMouseEvents) {
  struct Case {
    const char* what;
    std::string bytes;
    std::vector<std::string> events;
  };
  const Case cases[] = {
      {"F1 (xterm)", "\033OP", {"ext 59"}},
      {"F1 (VT220)", "\033[11~", {"ext 59"}},
      {"F1 (Linux console)", "\033[[A", {"ext 59"}},
      {"F5 and F10", "\033[15~\033[21~", {"ext 63", "ext 68"}},
      {"arrows, normal mode", "\033[A\033[B\033[C\033[D", {"ext 72", "ext 80", "ext 77", "ext 75"}},
      {"arrows, application mode", "\033OA\033OD", {"ext 72", "ext 75"}},
      {"Home and End", "\033[H\033[F\033[1~\033[4~", {"ext 71", "ext 79", "ext 71", "ext 79"}},
      {"PgUp PgDn Insert Delete", "\033[5~\033[6~\033[2~\033[3~", {"ext 73", "ext 81", "ext 82", "ext 83"}},
      {"Enter, Tab", "\r\t", {"chr 13", "chr 9"}},
      {"Backspace as DEL and as BS", "\x7f\b", {"chr 8", "chr 8"}},
      {"ordinary text", "aZ5 ", {"chr 97", "chr 90", "chr 53", "chr 32"}},
      {"a lone Esc", "\033", {"chr 27"}},
      {"Esc, Esc", "\033\033", {"chr 27", "chr 27"}},
      {"Esc then an ordinary key that is not a letter", "\033 ", {"chr 27", "chr 32"}},
      {"Alt+S either case", "\033s\033S", {"alt 31", "alt 31"}},
      {"Alt+digits", "\0331\0330", {"alt 120", "alt 129"}},
      {"Alt+O when nothing follows", "\033O", {"alt 24"}},
      {"a key right after a sequence", "\033OPq", {"ext 59", "chr 113"}},
      {"code page 437 letter typed as UTF-8", "\xC3\xBC", {"chr 129"}},
      {"a box character typed as UTF-8", "\xE2\x95\x94", {"chr 201"}},
      {"a character without a code page 437 byte",
       "\xE2\x82\xAC"
       "x",
       {"chr 120"}},
      {"a broken UTF-8 byte",
       "\xFF"
       "x",
       {"chr 120"}},
      {"unknown control sequences are skipped", "\033[1;5A\033[200~x\033[201~", {"chr 120"}},
      {"SGR left press and release", "\033[<0;10;5M\033[<0;10;5m", {"press 1 5,10", "release 1 5,10"}},
      {"SGR right and middle press", "\033[<2;3;4M\033[<1;80;25M", {"press 2 4,3", "press 4 25,80"}},
      {"SGR drag with the left button", "\033[<32;11;6M", {"move 1 6,11"}},
      {"SGR wheel is skipped", "\033[<64;1;1M\033[<65;1;1M", {}},
      {"older mouse report", "\033[M !&\033[M#!&", {"press 1 6,1", "release 0 6,1"}},
      {"a cut-off mouse report is dropped", "\033[<0;10", {}},
  };
  for (const Case& c : cases) {
    KeyDecoder d;
    EXPECT_EQ(DecodeAll(d, c.bytes), c.events) << c.what;
  }
}

// A Meta key that sets the eighth bit (xterm's default): Alt+key arrives as
// the key plus 128, as that byte or, in a UTF-8 locale, as that Latin-1
// character.
TEST(KeyDecoder, EightBitMetaFormsAreAltKeys) {
  struct Case {
    const char* what;
    std::string bytes;
    std::vector<std::string> events;
  };
  const Case cases[] = {
      {"Alt+A as UTF-8 (U+00E1)", "\xC3\xA1", {"alt 30"}},
      {"Alt+Shift+A as UTF-8 (U+00C1)", "\xC3\x81", {"alt 30"}},
      {"Alt+Z and Alt+Shift+Z as UTF-8", "\xC3\xBA\xC3\x9A", {"alt 44", "alt 44"}},
      {"Alt+D, Alt+S as UTF-8, then Enter", "\xC3\xA4\xC3\xB3\r", {"alt 32", "alt 31", "chr 13"}},
      {"Alt+0 and Alt+9 as UTF-8 (U+00B0, U+00B9)", "\xC2\xB0\xC2\xB9", {"alt 129", "alt 128"}},
      {"Alt+A as the byte E1", "\xE1", {"alt 30"}},
      {"Alt+Shift+A as the byte C1", "\xC1", {"alt 30"}},
      {"Alt+Z as the byte FA", "\xFA", {"alt 44"}},
      {"Alt+0 as the byte B0", "\xB0", {"alt 129"}},
      {"Alt+A as a byte, then a key", "\xE1x", {"alt 30", "chr 120"}},
      {"Alt+S as a byte, Alt+D as a byte", "\xF3\xE4", {"alt 31", "alt 32"}},
      {"a Latin-1 character that is no letter or digit stays a character (U+00FC)", "\xC3\xBC", {"chr 129"}},
      {"the byte of no letter or digit is skipped", "\xA0\xFFx", {"chr 120"}},
      {"Alt+= as UTF-8 (U+00BD) is no Alt key", "\xC2\xBDx", {"chr 171", "chr 120"}},
  };
  for (const Case& c : cases) {
    KeyDecoder d;
    EXPECT_EQ(DecodeAll(d, c.bytes), c.events) << c.what;
  }
  // The eighth-bit byte of Alt+A may also start a UTF-8 character: it waits
  // for the escape delay, like a lone Esc.
  KeyDecoder d;
  d.Feed("\xE1");
  EXPECT_FALSE(d.Next(false));
  const auto e = d.Next(true);
  ASSERT_TRUE(e);
  EXPECT_EQ(Describe(*e), "alt 30");
}

TEST(KeyDecoder, WaitsForTheRestOfASequence) {
  KeyDecoder d;
  d.Feed("\033");
  EXPECT_FALSE(d.Next(false)) << "a lone Esc may be the start of a sequence";
  d.Feed("[");
  EXPECT_FALSE(d.Next(false));
  d.Feed("A");
  auto e = d.Next(false);
  ASSERT_TRUE(e);
  EXPECT_EQ(Describe(*e), "ext 72");

  d.Feed("\033[<0;12");
  EXPECT_FALSE(d.Next(false)) << "half a mouse report";
  d.Feed(";7M");
  e = d.Next(false);
  ASSERT_TRUE(e);
  EXPECT_EQ(Describe(*e), "press 1 7,12");

  d.Feed("\xE2\x95");
  EXPECT_FALSE(d.Next(false)) << "half a UTF-8 character";
  d.Feed("\x90");
  e = d.Next(false);
  ASSERT_TRUE(e);
  EXPECT_EQ(Describe(*e), "chr 205");

  // Alt+letter needs no wait: no key sequence starts with Esc and s.
  d.Feed("\033s");
  e = d.Next(false);
  ASSERT_TRUE(e);
  EXPECT_EQ(Describe(*e), "alt 31");
  EXPECT_TRUE(d.Empty());
}

TEST(KeyDecoder, TerminalSpecificSequencesCanBeAdded) {
  KeyDecoder d;
  d.AddSequence("\033[V", scan::PgUp);
  d.AddSequence("\033OP", scan::F2);  // a terminal may send other bytes for a key
  EXPECT_EQ(DecodeAll(d, "\033[V\033OP"), (std::vector<std::string>{"ext 73", "ext 60"}));
}

// A window smaller than 80 x 25 asks for a larger one, the request wrapped
// at spaces to the window's width (its last column left empty), on as many
// rows as the window has.
TEST(TerminalConsole, TheRequestForALargerWindowWrapsToItsWidth) {
  const std::string whole = "Linemaker needs a window of at least 80 x 25; please enlarge it";
  struct Case {
    int rows, cols;
    std::vector<std::string> lines;
  };
  const Case cases[] = {
      {24, 80, {whole}},
      {25, 60, {"Linemaker needs a window of at least 80 x 25; please", "enlarge it"}},
      {20, 30, {"Linemaker needs a window of", "at least 80 x 25; please", "enlarge it"}},
      {2, 30, {"Linemaker needs a window of", "at least 80 x 25; please"}},
      {10, 8, {"Linemak", "er", "needs a", "window", "of at", "least", "80 x", "25;", "please", "enlarge"}},
  };
  for (const Case& c : cases) {
    std::string want = "\033[m\033[H\033[2J";
    for (size_t i = 0; i < c.lines.size(); ++i) want += (i > 0 ? "\r\n" : "") + c.lines[i];
    EXPECT_EQ(TooSmallText(c.rows, c.cols), want) << c.rows << " x " << c.cols;
  }
}

TEST(TerminalConsoleOpen, RefusesWithoutATerminal) {
  const int savedIn = dup(0);
  ASSERT_GE(savedIn, 0);
  const int null = open("/dev/null", O_RDONLY);
  ASSERT_GE(null, 0);
  dup2(null, 0);
  std::string error;
  auto con = TerminalConsole::Open(TerminalOptions{}, &error);
  dup2(savedIn, 0);
  close(savedIn);
  close(null);
  EXPECT_EQ(con, nullptr);
  EXPECT_NE(error.find("terminal"), std::string::npos) << error;
}

// The optional sequences are offered as the descriptions on this system
// have them: xterm's all, tmux's and screen's the scroll region and line
// changes but neither repetition nor erasure (nor bce), the Linux console's
// all but scrolling by a count and repetition.
TEST(TerminalCaps, TheOptionalSequencesFollowTheDescription) {
  struct Case {
    const char* term;
    bool region, lines, scroll, rep, ech, bce;
    bool metaEscape;  // xterm's "meta sends escape" mode is switched on
  };
  const Case cases[] = {
      {"xterm-256color", true, true, true, true, true, true, true},
      {"xterm", true, true, true, true, true, true, true},
      {"tmux-256color", true, true, true, false, false, false, false},
      {"screen-256color", true, true, true, false, false, false, false},
      {"linux", true, true, false, false, true, true, false},
      {"vt100", true, false, false, false, false, false, false},
  };
  for (const Case& c : cases) {
    TerminalCaps caps;
    std::string error;
    if (!LoadTerminalCaps(c.term, 1, caps, &error)) {
      ADD_FAILURE() << c.term << ": " << error;
      continue;
    }
    const DisplayTraits t = DisplayTraitsFor(caps);
    EXPECT_EQ(t.scrollRegion, c.region) << c.term;
    EXPECT_EQ(t.insertDeleteLines, c.lines) << c.term;
    EXPECT_EQ(t.scrollLines, c.scroll) << c.term;
    EXPECT_EQ(t.repeatChar, c.rep) << c.term;
    EXPECT_EQ(t.eraseChars, c.ech) << c.term;
    EXPECT_EQ(t.backColourErase, c.bce) << c.term;
    EXPECT_EQ(caps.metaSendsEscape, c.metaEscape) << c.term;
  }
}

}  // namespace
}  // namespace lm
