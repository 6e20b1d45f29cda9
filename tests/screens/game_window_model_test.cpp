// The game window's entry and bets, without a screen.
#include "screens/picks/game_window_model.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "picks/bet_records.h"

namespace lm {
namespace {

using Answer = GameWindowModel::SpreadAnswer;

// A window for week 5 with team 2 at team 26. No stored spread is not the same as a stored 0,
// which is a pick'em, hence the optional. The sheet is made here because confirming and recording
// bets write into its lines.
GameWindowModel Window(std::optional<float> storedSpread = std::nullopt) {
  GameWindowModel m;
  m.home = 26;
  m.visitor = 2;
  m.homeCapitals = "SAN FRANCISCO";
  m.storedSpread = storedSpread;
  m.sheet = NewGameSheet(SheetDateText(960929), 5, 0);
  return m;
}

// A new spread is compared with the stored one. From -3 a move of 2 points to -5 is taken at once,
// while moves of 3, 9 and 4 points ask first. With nothing stored there is nothing to ask about.
TEST(GameWindowModel, TheSpreadsFieldAndTheReplaceQuestion) {
  struct Case {
    const char* what;
    std::optional<float> stored;
    FieldEnd end;
    float value;
    Answer answer;
    float spread;
    const char* text;
  };
  // A spread of 0 has two texts: an empty field or a kept pick'em reads as Pick 'em, and a typed 0
  // stays a number with a leading blank.
  const Case cases[] = {
      {"typed, nothing stored", std::nullopt, FieldEnd::kNumber, -3, Answer::kTaken, -3, "-3"},
      {"an empty field is a pick'em", std::nullopt, FieldEnd::kEmpty, 0, Answer::kTaken, 0, "Pick 'em"},
      {"typed 0", std::nullopt, FieldEnd::kNumber, 0, Answer::kTaken, 0, " 0"},
      {"the stored pick'em kept", 0.0f, FieldEnd::kKept, 0, Answer::kTaken, 0, "Pick 'em"},
      {"a near move", -3.0f, FieldEnd::kNumber, -5, Answer::kTaken, -5, "-5"},
      {"a move of 3 points", -3.0f, FieldEnd::kNumber, -6, Answer::kAskReplace, -6, "-6"},
      {"a far move", -3.0f, FieldEnd::kNumber, -12, Answer::kAskReplace, -12, "-12"},
      {"to the other side", -3.0f, FieldEnd::kNumber, 1, Answer::kAskReplace, 1, " 1"},
      {"the stored spread kept", -3.0f, FieldEnd::kKept, -3, Answer::kTaken, -3, "-3"},
  };
  for (const Case& c : cases) {
    GameWindowModel m = Window(c.stored);
    // The new spread and its text are set even when the answer is still open, as the question has
    // to show them.
    EXPECT_EQ(m.TakeSpread(c.end, c.value), c.answer) << c.what;
    EXPECT_EQ(m.spread, c.spread) << c.what;
    EXPECT_EQ(m.spreadText, c.text) << c.what;
    // The home label is made once the spread is taken.
    EXPECT_EQ(m.homeLabel.empty(), c.answer != Answer::kTaken) << c.what;
  }

  GameWindowModel m = Window(-3.0f);
  EXPECT_EQ(m.SpreadPrompt(), "Enter The Spread For SAN FRANCISCO:  ");
  // The prompt is 37 characters long with its two blanks, so it starts at column 7.
  EXPECT_EQ(m.SpreadColumn(), 44);  // the field right after the prompt's two blanks
  // The 7 left in a cancelled field is ignored and the spread stays 0.
  EXPECT_EQ(m.TakeSpread(FieldEnd::kCancelled, 7), Answer::kCancelled);
  EXPECT_EQ(m.spread, 0);
  ASSERT_EQ(m.TakeSpread(FieldEnd::kNumber, -12), Answer::kAskReplace);
  const std::string question = m.ReplaceQuestion();
  // The question is filled up to the prompt's whole width, so it covers what stood there before.
  // Its own text ends after 40 characters.
  EXPECT_EQ(question.size(), GameWindowModel::kPromptWidth);
  EXPECT_EQ(question.substr(0, 40), "Replace SAN FRANCISCO -3 With -12? (Y/N)");
  // A no makes no home label, and the new spread of -12 stays in the model, so the yes that
  // follows can still use it.
  EXPECT_FALSE(m.AnswerReplace(false));
  EXPECT_EQ(m.homeLabel, "");
  EXPECT_TRUE(m.AnswerReplace(true));
  EXPECT_EQ(m.homeLabel, HomeLabel("SAN FRANCISCO", -12, "-12"));
}

// Without a totals line there is nothing to bet over or under, which leaves one bet on a side and
// no question about its type. With a line there are two bets, and the type has to be asked.
TEST(GameWindowModel, TheTotalsLineDecidesTheBetsAllowed) {
  GameWindowModel m = Window();
  EXPECT_FALSE(m.TakeTotals(FieldEnd::kCancelled, 41));
  EXPECT_TRUE(m.TakeTotals(FieldEnd::kEmpty, 0));
  EXPECT_EQ(m.totalsText, " No Line");
  EXPECT_EQ(m.totalsLine, 0);
  EXPECT_EQ(m.betsAllowed, 1);
  EXPECT_FALSE(m.AsksBetType());
  // No line has its own stored value, 1000, although the model's line is 0. A real line is stored
  // in tenths, as 415 for 41.5.
  EXPECT_EQ(m.StoredTotalsTenths(), 1000);  // no line
  // Entered again with a line: two bets, the type asked.
  m.StartEntry();
  // A kept field brings its value along and is taken just as a typed one.
  EXPECT_TRUE(m.TakeTotals(FieldEnd::kKept, 41.5f));
  EXPECT_EQ(m.totalsText, " 41.5");
  EXPECT_EQ(m.betsAllowed, 2);
  EXPECT_TRUE(m.AsksBetType());
  EXPECT_EQ(m.StoredTotalsTenths(), 415);
}

// The vig is held in tenths of a percent and typed in percent, so 80 is 8% and a typed 10 becomes
// 100. The text also tells whether it was set automatically or by hand.
TEST(GameWindowModel, TheVig) {
  GameWindowModel m = Window();
  m.TakeAutoVig(80);
  EXPECT_EQ(m.vig, 80);
  EXPECT_EQ(m.VigText(), " 8%  (Auto Vig)");
  struct Case {
    FieldEnd end;
    float typed;
    int vig;
    const char* text;
  };
  // 4.25 is 42.5 tenths, which goes to the even 42, and the text then shows whole percents only.
  // An empty field is a vig of 0.
  for (const Case& c : {Case{FieldEnd::kNumber, 10, 100, " 10%  (Manual Vig)"},
                        Case{FieldEnd::kNumber, 4.25f, 42, " 4%  (Manual Vig)"},  // tenths, half to even
                        Case{FieldEnd::kEmpty, 0, 0, " 0%  (Manual Vig)"}}) {
    m.StartManualVig();
    EXPECT_TRUE(m.TakeVig(c.end, c.typed));
    EXPECT_EQ(m.vig, c.vig) << c.typed;
    EXPECT_EQ(m.VigText(), c.text);
  }
  // A cancelled field changes nothing: the vig is still the 0 of the last case and not the 5 in
  // the field.
  EXPECT_FALSE(m.TakeVig(FieldEnd::kCancelled, 5));
  EXPECT_EQ(m.vig, 0);
}

// Confirming comes last, as it copies the figures gathered so far to the sheet: the home label
// made with the spread, the totals text, the vig text and the week's total. The visitor's label is
// made only now.
TEST(GameWindowModel, ConfirmedFiguresFillTheSheetAndTheStoredSpread) {
  GameWindowModel m = Window();
  m.TakeSpread(FieldEnd::kNumber, -3.5f);
  m.TakeTotals(FieldEnd::kNumber, 41);
  m.TakeAutoVig(100);
  m.weekBetTotal = 150;
  m.Confirm("Atlanta      ");
  EXPECT_EQ(m.StoredSpreadTenths(), -35);
  EXPECT_EQ(m.visitorLabel, VisitorLabel("Atlanta      ", -3.5f));
  EXPECT_EQ(m.sheet.line[kSheetSpreadLine].substr(0, 11), "  Spread:  ");
  EXPECT_NE(m.sheet.line[kSheetSpreadLine].find(m.homeLabel), std::string::npos);
  EXPECT_NE(m.sheet.line[kSheetSpreadLine].find("10%  (Auto Vig)"), std::string::npos);
  EXPECT_NE(m.sheet.line[kSheetTotalsLine].find(" 41"), std::string::npos);
  // The week's total starts at column 42 of the totals line, behind the totals text.
  EXPECT_EQ(m.sheet.line[kSheetTotalsLine].substr(42), "BTW:  $ 150");
}

// Both labels must exist before a bet can be described: the home label comes with the spread and
// the visitor's with the confirmation. The flag picks the home side for a team bet and does not
// matter for the text of an under.
TEST(GameWindowModel, BetTypesSidesAndAmounts) {
  GameWindowModel m = Window();
  m.TakeSpread(FieldEnd::kNumber, -3.5f);
  m.TakeTotals(FieldEnd::kNumber, 41);
  m.vig = 100;
  m.Confirm("Atlanta      ");
  EXPECT_EQ(GameWindowModel::BetTypeOf(Key::Char('1')), BetType::kTeam);
  EXPECT_EQ(GameWindowModel::BetTypeOf(Key::Char('2')), BetType::kUnder);
  EXPECT_EQ(GameWindowModel::BetTypeOf(Key::Char('3')), BetType::kOver);

  EXPECT_EQ(m.BetDescription(BetType::kTeam, true), m.homeLabel);
  EXPECT_EQ(m.BetDescription(BetType::kTeam, false), m.visitorLabel);
  EXPECT_EQ(m.BetDescription(BetType::kUnder, false), "Under  41");

  // The team bet on comes first in the record, here visitor 2 ahead of home 26. The line is seen
  // from that team's side, so the home spread of -3.5 turns into 35 tenths.
  const BetRecord onVisitor = m.Bet(5, BetType::kTeam, false, 200);
  EXPECT_EQ(onVisitor.team1, 2);
  EXPECT_EQ(onVisitor.team2, 26);
  EXPECT_EQ(onVisitor.team1Home, Team1Home::kVisitor);
  EXPECT_EQ(onVisitor.line, 35);  // the visitor's side of the spread
  EXPECT_EQ(onVisitor.amount, 200);
  EXPECT_EQ(onVisitor.vig, 100);
  const BetRecord over = m.Bet(5, BetType::kOver, true, 50);
  EXPECT_EQ(over.betType, BetType::kOver);
  // An over bet takes the totals line instead of the spread, 41 as 410 tenths.
  EXPECT_EQ(over.line, 410);
  EXPECT_EQ(over.amount, 50);

  struct Case {
    FieldEnd end;
    float typed;
    std::optional<int> amount;
  };
  // 32750 is the largest amount taken, and one more gives no amount at all. That differs from the
  // 0 of an empty field, whose leftover 99999 is not looked at. Half amounts go to the even
  // number, so 2.5 is 2.
  for (const Case& c : {Case{FieldEnd::kNumber, 32750, 32750}, Case{FieldEnd::kNumber, 32751, std::nullopt},
                        Case{FieldEnd::kNumber, 40000, std::nullopt}, Case{FieldEnd::kNumber, 2.5f, 2},
                        Case{FieldEnd::kEmpty, 99999, 0}})
    EXPECT_EQ(GameWindowModel::TakeAmount(c.end, c.typed), c.amount) << c.typed;
}

// Three bets share two rows. Recording one adds its amount to the week's total and writes that
// total to the sheet at once, while the rows as finally shown come from the later update.
TEST(GameWindowModel, PlacedBetsFillTheRowsAndTheWeeksTotal) {
  GameWindowModel m = Window();
  m.TakeSpread(FieldEnd::kNumber, -3);
  m.TakeTotals(FieldEnd::kNumber, 41);
  m.Confirm("Atlanta      ");
  // The first bet goes on the first bet row, the later ones on the second.
  EXPECT_EQ(m.PlacingLine(), 6u);
  EXPECT_EQ(m.PlacingText("$ 20   Atlanta + 3").size(), 34u);  // padded over the row's text
  // The first bet moves the placing line from 6 to 7, where it stays for the bets after it.
  m.RecordBet(20, "$ 20   Atlanta + 3");
  EXPECT_EQ(m.weekBetTotal, 20);
  EXPECT_EQ(m.sheet.line[kSheetTotalsLine].substr(42), "BTW:  $ 20");
  EXPECT_EQ(m.PlacingLine(), 7u);
  m.RecordBet(30, "$ 30   Under  41");
  m.RecordBet(5, "$ 5   Over  41");
  // 20 + 30 + 5, so the third bet counts in full although its text gets no row of its own.
  EXPECT_EQ(m.weekBetTotal, 55);
  // The first row has the first bet, and the second row has the second bet with a count of the
  // rest.
  std::array<std::string, 2> shown = m.UpdateBetRows();
  EXPECT_EQ(m.PlacingLine(), 7u);
  EXPECT_EQ(shown[0].substr(0, 29), "  Bet(s):  $ 20   Atlanta + 3");
  EXPECT_NE(shown[1].find("$ 30   Under  41  and 1 more"), std::string::npos);
  // A shorter row later is padded over the longer one shown before.
  const size_t before = m.sheet.line[kSheetFirstBetLine + 1].size();
  m.listedBets.resize(1);
  shown = m.UpdateBetRows();
  // With one bet left the second row is empty, so it comes back as blanks of the old length,
  // enough to wipe out the longer text on the screen.
  EXPECT_EQ(shown[1], std::string(before, ' '));
}

}  // namespace
}  // namespace lm
