// The calculator: the tape for the worked examples, division by zero, the
// overflow and entry limits with their warning, scrolling, "(A)nother Calc",
// the entry field's editing keys and cursor shapes, and leaving it.
#include "ui/calculator.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/scripted_console.h"
#include "support/screen_assert.h"
#include "ui/screen.h"

namespace lm {
namespace {

// A tape row as it reads from column 17: the operator (or sign) in column 19
// and the number ending in column 33.
std::string Line(char op, const std::string& number) {
  std::string s = "  ";
  s.push_back(op);
  s += std::string(14 - number.size(), ' ') + number;
  return s;
}

std::string Trim(std::string s) {
  while (!s.empty() && s.back() == ' ') s.pop_back();
  return s;
}

struct CalculatorTest : ::testing::Test {
  ScriptedConsole con;
  Kit kit{con};
  ColourSet colours;
  std::vector<std::vector<std::string>> tapes;  // rows 6..20 at each snap
  std::vector<int> firstLines;                  // the cursor's first scan line at each snap
  int hotKeys = 0;

  CalculatorTest() {
    test::FillDesk(con);
    con.onSnap = [this](ScriptedConsole& c) {
      std::vector<std::string> rows;
      for (int r = 6; r <= 20; ++r) rows.push_back(Trim(c.Text(r, 17, 20)));
      tapes.push_back(rows);
      firstLines.push_back(kit.cursorFirstLine);
    };
    kit.checkHotKeys = [this](Key& k) {
      if (k.IsExtended(scan::F1)) {
        ++hotKeys;
        k.clear();
      }
    };
  }

  // The tape rows 6.. of the last snap, up to its last written row.
  std::vector<std::string> Tape(size_t shot) const {
    std::vector<std::string> rows = tapes.at(shot);
    while (!rows.empty() && rows.back().empty()) rows.pop_back();
    return rows;
  }
  std::vector<int> Frequencies() const {
    std::vector<int> f;
    for (const SpeakerEvent& e : con.speaker) f.push_back(e.frequency);
    return f;
  }
};

const std::vector<int> kWarning = {311, 0, 247, 0};

TEST_F(CalculatorTest, TapesOfTheWorkedExamples) {
  struct Case {
    const char* keys;
    std::vector<std::string> tape;
    bool warning;
  };
  const std::string blank;
  const Case cases[] = {
      {"12+5=", {Line(' ', "12.00"), Line('+', "5.00"), Line('=', "17.00")}, false},
      {"12+5\r", {Line(' ', "12.00"), Line('+', "5.00"), Line('=', "17.00")}, false},
      {"10/0=", {Line(' ', "10.00"), Line('/', "0.00"), "  =" + std::string(13, ' ') + "\u221E"}, false},
      {"10/4*2=",
       {Line(' ', "10.00"), Line('/', "4.00"), Line('=', "2.50"), Line('*', "2.00"), Line('=', "5.00")},
       false},
      {"7-9.5=", {Line(' ', "7.00"), Line('-', "9.50"), Line('=', "-2.50")}, false},
      {"99999999*99999999=", {Line(' ', "99999999.00"), Line('*', "99999999.00"), Line('=', "%%%%%%%%%%%%%%")}, true},
      // A first number and Enter: one more entry after an "=", not combined.
      {"12\r99+", {Line(' ', "12.00"), Line('=', "99.00"), Line('=', "12.00")}, false},
  };
  for (const Case& c : cases) {
    tapes.clear();
    con.speaker.clear();
    con.Type(c.keys).Snap().Named("Esc");
    Calculator(kit, colours);
    ASSERT_EQ(tapes.size(), 1u) << c.keys;
    EXPECT_EQ(Tape(0), c.tape) << c.keys;
    EXPECT_EQ(Frequencies(), c.warning ? kWarning : std::vector<int>{}) << c.keys;
    EXPECT_TRUE(con.ScriptDone());
  }
}

TEST_F(CalculatorTest, TheFieldIsHighlightedAndTheTapeInTheWindowColour) {
  colours.boxAttr = 0x31;
  colours.highlightAttr = 0x1F;
  std::vector<std::array<Cell, kScreenCells>> screens;
  con.onSnap = [&](ScriptedConsole& c) { screens.push_back(c.cells); };
  con.Type("12+5").Snap().Type("=").Snap().Named("Esc");
  Calculator(kit, colours);
  ASSERT_EQ(screens.size(), 2u);
  ScriptedConsole view;
  view.cells = screens[0];
  EXPECT_TRUE(test::AttrsAre(view, 7, 21, 7, 33, 0x1F));  // the open field
  EXPECT_TRUE(test::AttrsAre(view, 6, 17, 6, 36, 0x31));
  EXPECT_EQ(view.Text(4, 16, 22), "╔═══╡ Calculator ╞═══╗");
  view.cells = screens[1];
  EXPECT_TRUE(test::AttrsAre(view, 5, 17, 20, 36, 0x31));
  EXPECT_EQ(view.Text(21, 16, 22), "╚═╡ (A)nother Calc ╞═╝");
}

TEST_F(CalculatorTest, AnEntryAboveTheLimitIsRefusedUntilMadeSmaller) {
  con.Type("12345678901+").Snap().Press(keys::Backspace).Type("+1=").Snap().Named("Esc");
  Calculator(kit, colours);
  ASSERT_EQ(tapes.size(), 2u);
  // The field is still open on the first row, holding the 11 digits.
  EXPECT_EQ(Tape(0), (std::vector<std::string>{"    12345678901"}));
  EXPECT_EQ(Frequencies(), kWarning);
  EXPECT_EQ(Tape(1),
            (std::vector<std::string>{Line(' ', "1234567890.00"), Line('+', "1.00"), Line('=', "1234567891.00")}));
}

TEST_F(CalculatorTest, TheTapeScrollsFromTheNinthNumberOn) {
  // Eight numbers fill rows 6..20.
  std::vector<std::string> eight = {Line(' ', "1.00")};
  for (int n = 2; n <= 8; ++n) {
    eight.push_back(Line('+', "1.00"));
    eight.push_back(Line('=', std::to_string(n) + ".00"));
  }
  std::vector<std::string> nine(eight.begin() + 2, eight.end());
  nine.push_back(Line('+', "1.00"));
  nine.push_back(Line('=', "9.00"));
  std::vector<std::string> ten(nine.begin() + 2, nine.end());
  ten.push_back(Line('+', "1.00"));
  ten.push_back(Line('=', "10.00"));

  con.Type("1+1+1+1+1+1+1+1").Snap().Type("+").Snap().Type("1=").Snap().Named("Esc");
  con.Type("1+1+1+1+1+1+1+1+1+1=").Snap().Named("Esc");
  Calculator(kit, colours);
  Calculator(kit, colours);
  ASSERT_EQ(tapes.size(), 4u);
  // The eighth number typed on row 19.
  EXPECT_EQ(tapes[0][13], "  + 1");
  // Confirming it moves the tape up by two rows and opens the ninth on row 19.
  std::vector<std::string> moved(eight.begin() + 2, eight.end());
  moved.push_back("  +");
  EXPECT_EQ(Tape(1), moved);
  EXPECT_EQ(Tape(2), nine);
  EXPECT_EQ(Tape(3), ten);
}

TEST_F(CalculatorTest, AnotherCalcStartsAFreshTapeAndAWaitingKeyCloses) {
  const auto before = con.cells;
  // "a" once the prompt is up (after an empty poll), F1 at the prompt, Esc.
  con.Type("12+5=").Wait(1).Named("F1").Type("a").Snap().Type("3*3=").Wait(1).Snap().Named("Esc");
  Calculator(kit, colours);
  ASSERT_EQ(tapes.size(), 2u);
  EXPECT_EQ(Tape(0), std::vector<std::string>{});
  EXPECT_EQ(Tape(1), (std::vector<std::string>{Line(' ', "3.00"), Line('*', "3.00"), Line('=', "9.00")}));
  EXPECT_EQ(hotKeys, 1);
  EXPECT_TRUE(test::SameScreen(con, before));
  EXPECT_TRUE(con.ScriptDone());

  // A key already waiting when the calculation ends closes the calculator.
  con.Type("1+1=x");
  Calculator(kit, colours);
  EXPECT_TRUE(con.ScriptDone());
  EXPECT_TRUE(test::SameScreen(con, before));
}

TEST_F(CalculatorTest, LeavingPutsBackTheScreenAndTheCursor) {
  kit.mousePresent = true;
  kit.mouseHideCount = 0;
  const auto before = con.cells;
  con.cursorRow = 3;
  con.cursorCol = 45;
  con.cursorVisible = false;
  con.Type("12").Named("F1").Named("Esc");
  Calculator(kit, colours);
  EXPECT_TRUE(test::SameScreen(con, before));
  EXPECT_EQ(con.cursorRow, 3);
  EXPECT_EQ(con.cursorCol, 45);
  EXPECT_FALSE(con.cursorVisible);
  EXPECT_EQ(hotKeys, 1);
  // The right button held alone in the field closes it too.
  con.Type("12+").MouseEvent(10, 20, kMouseRight);
  Calculator(kit, colours);
  EXPECT_TRUE(con.ScriptDone());
  EXPECT_TRUE(test::SameScreen(con, before));
}

// ---- The entry field ----

struct FieldCase {
  const char* name;
  std::vector<const char*> keys;  // key names, the last one an operator
  const char* text;               // the 13 characters returned
  int col;                        // the cursor's column then
};

void PrintTo(const FieldCase& c, std::ostream* os) { *os << c.name; }

class EntryField : public CalculatorTest, public ::testing::WithParamInterface<FieldCase> {};

TEST_P(EntryField, Edits) {
  const FieldCase& c = GetParam();
  for (const char* k : c.keys) con.Named(k);
  int op = 0, col = 21;
  std::string text;
  CalcEntryField(kit, colours, op, text, 7, col);
  EXPECT_EQ(text, c.text);
  EXPECT_EQ(col, c.col);
  EXPECT_EQ(op, kCalcPlus);
  EXPECT_TRUE(con.ScriptDone());
}

INSTANTIATE_TEST_SUITE_P(
    Keys, EntryField,
    ::testing::Values(
        FieldCase{"DigitsAndPoint", {"1", "2", ".", "5", "+"}, "12.5         ", 25},
        FieldCase{"OverwriteAtHome", {"1", "2", "3", "Home", "9", "+"}, "923          ", 22},
        FieldCase{"InsertShiftsRight", {"1", "2", "3", "Home", "Insert", "9", "+"}, "9123         ", 22},
        FieldCase{"InsertDropsTheLastCharacter",
                  {"0", "0", "0", "0", "0", "0", "0", "0", "0", "0", "1", "2", "3", "Home", "Insert", ".", "+"},
                  ".000000000012",
                  22},
        FieldCase{"InsertOnTheLastColumnWrites",
                  {"0", "0", "0", "0", "0", "0", "0", "0", "0", "0", "1", "2", "3", "Insert", "7", "+"},
                  "0000000000127",
                  33},
        FieldCase{"BackspaceBlanksTheLeftCharacter", {"1", "2", "3", "Left", "Backspace", "+"}, "1 3          ", 22},
        FieldCase{"BackspaceAtTheStartDoesNothing", {"1", "Home", "Backspace", "+"}, "1            ", 21},
        FieldCase{"BackspaceOnTheLastColumn",
                  {"0", "0", "0", "0", "0", "0", "0", "0", "0", "0", "1", "2", "3", "Backspace", "Backspace", "+"},
                  "00000000001  ",
                  32},
        FieldCase{"DeletePullsTheRestLeft", {"1", "2", "3", "Home", "Delete", "+"}, "23           ", 21},
        FieldCase{"EndGoesAfterTheLastCharacter", {"1", "2", "Home", "End", "3", "+"}, "123          ", 24},
        FieldCase{"EndOnAFullFieldStaysOnIt",
                  {"0", "0", "0", "0", "0", "0", "0", "0", "0", "0", "1", "2", "3", "Home", "End", "+"},
                  "0000000000123",
                  33},
        FieldCase{"LeftAndRightStayInTheField", {"Left", "Left", "5", "Right", "Right", "6", "+"}, "5  6         ", 25},
        FieldCase{"OtherKeysDoNothing", {"x", "1", "Up", "PgDn", "+"}, "1            ", 22}),
    [](const ::testing::TestParamInfo<FieldCase>& i) { return std::string(i.param.name); });

TEST(CalcValue, ReadsTheFieldAsANumber) {
  EXPECT_EQ(CalcValue("12 5         "), 125.0);
  EXPECT_EQ(CalcValue("             "), 0.0);
  EXPECT_EQ(CalcValue("1.2.3        "), 1.2);
  EXPECT_EQ(CalcValue(".5           "), 0.5);
  EXPECT_EQ(CalcValue("10000000000  "), 1e10);
}

TEST(CalcFormat, RightAlignedWithTwoDecimals) {
  EXPECT_EQ(CalcFormat(17, 14), "         17.00");
  EXPECT_EQ(CalcFormat(2.5, 13), "         2.50");
  EXPECT_EQ(CalcFormat(-0.125, 14), "         -0.12");  // the target's conversion rounds the half to even
  EXPECT_EQ(CalcFormat(99899998208.0, 14), "99899998208.00");
  // Wider than the format: without the decimals, then marks.
  EXPECT_EQ(CalcFormat(1e10, 13), "  10000000000");
  EXPECT_EQ(CalcFormat(-1e13, 14), "%%%%%%%%%%%%%%");
}

TEST_F(CalculatorTest, TheCursorIsAnUnderlineInOverwriteAndABlockInInsert) {
  con.Type("1").Snap().Named("Insert").Snap().Type("2").Snap().Named("Insert").Snap().Type("+");
  int op = 0, col = 21;
  std::string text;
  CalcEntryField(kit, colours, op, text, 7, col);
  EXPECT_EQ(firstLines, (std::vector<int>{7, 0, 0, 7}));
  EXPECT_EQ(kit.cursorLastLine, 7);
  EXPECT_TRUE(con.cursorVisible);
  EXPECT_EQ(con.cursorRow, 7);
}

TEST_F(CalculatorTest, TheRightButtonInTheFieldIsEsc) {
  kit.mousePresent = true;
  kit.mouseHideCount = 0;
  con.Type("4").MouseEvent(9, 9, kMouseRight);
  int op = 0, col = 21;
  std::string text;
  CalcEntryField(kit, colours, op, text, 7, col);
  EXPECT_EQ(op, kCalcEsc);
  EXPECT_EQ(text, "4            ");
}

}  // namespace
}  // namespace lm
