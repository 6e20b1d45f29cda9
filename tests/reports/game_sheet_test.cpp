// The texts of the game window: sheet lines, side labels, the ratings table,
// the play line and the totals line, the bet prompts.
#include "reports/game_sheet.h"

#include <gtest/gtest.h>

namespace lm {
namespace {

// Built by count, because a string made from the literal "\0" would stop at its first byte and be
// empty.
const std::string kZero(1, '\0');  // the sign cell of a value that is not positive

// The worked example of the ratings.
MatchupRatings Example() {
  // The projected total is set by hand like the other fields, so the texts are checked without
  // working out a rating.
  MatchupRatings r;
  r.homePtsYd = 33, r.visitorPtsYd = 20, r.homeSumAvg = 32, r.visitorSumAvg = 21;
  r.homeGames = 4, r.visitorGames = 4, r.homeNetTurnovers = 6, r.visitorNetTurnovers = -2;
  r.projectedTotal = 47, r.homeFieldPoints = 3;
  return r;
}

TEST(GameSheet, NewSheetLinesAndTheirColumns) {
  // The date text is 28 characters wide: 8 for the date and 20 blanks. After the 11 characters of
  // " Gm Date:  " this puts "Week #:" at index 39. A playoff caption must have the same width to
  // keep it there.
  const GameSheet s = NewGameSheet(SheetDateText(961013), 7, 250);
  EXPECT_EQ(s.line[2], std::string(67, '\xC4'));
  EXPECT_EQ(s.line[17], s.line[2]);
  EXPECT_EQ(s.line[3], " Gm Date:  10/13/96" + std::string(20, ' ') + "Week #:  7");
  EXPECT_EQ(s.line[3].find("Week #:"), 39u);  // position 40
  // "Vig:" starts at index 42 here (9 + 33), but at 43 once the spread is confirmed, so code that
  // looks for it must not assume one fixed column.
  EXPECT_EQ(s.line[4], "  Spread:" + std::string(33, ' ') + "Vig:" + std::string(19, ' '));
  EXPECT_EQ(s.line[5], "U/O Line:  " + std::string(31, ' ') + "BTW:  $ 250");
  EXPECT_EQ(s.line[6], "  Bet(s):" + std::string(36, ' '));
  EXPECT_EQ(s.line[7], std::string(45, ' '));
  for (int l : {8, 13, 15, 18}) EXPECT_TRUE(s.line[static_cast<size_t>(l)].empty()) << l;
  // A date early in a century keeps its zeros; a playoff caption is padded to 28.
  EXPECT_EQ(SheetDateText(10105).substr(0, 8), "01/05/01");
  EXPECT_EQ(CaptionDateText("NFC Wild Card 1"), "NFC Wild Card 1" + std::string(13, ' '));
}

// The sign cell holds '+' for a positive spread and a zero byte otherwise. The home label shows
// the text as typed, while the visitor label is made from the negated number. That is why a typed
// " 0" shows as 0 for the home team and as Pick 'em for the visitor.
TEST(GameSheet, SideLabels) {
  struct Case {
    float spread;
    const char* spreadText;
    std::string home, visitor;
  } cases[] = {
      {-3.5f, "-3.5", "DALLAS " + kZero + "-3.5", "Green Bay + 3.5"},
      {7, " 7", "DALLAS + 7", "Green Bay " + kZero + "-7"},
      {0, "Pick 'em", "DALLAS " + kZero + "Pick 'em", "Green Bay " + kZero + "Pick 'em"},  // empty entry
      {0, " 0", "DALLAS " + kZero + " 0", "Green Bay " + kZero + "Pick 'em"},              // a typed 0
  };
  for (const Case& c : cases) {
    EXPECT_EQ(HomeLabel("DALLAS", c.spread, c.spreadText), c.home) << c.spreadText;
    // The visitor's name comes in padded to 13 and its trailing blanks are cut, or they would
    // stand between the name and the sign cell.
    EXPECT_EQ(VisitorLabel("Green Bay    ", c.spread), c.visitor) << c.spreadText;
  }
}

// The vig is given in tenths of a percent: 100 shows as 10, 70 as 7. The label here is 12
// characters, so 43 - 11 - 12 = 20 blanks follow it and "Vig:" stays at index 43.
TEST(GameSheet, ConfirmedLines) {
  const GameSheet s = NewGameSheet(SheetDateText(961013), 7, 250);
  const std::string label = "DALLAS " + kZero + "-3.5";
  const std::string spread = ConfirmedSpreadLine(s.line[4], label, 100, "%  (Auto Vig)");
  EXPECT_EQ(spread, "  Spread:  " + label + std::string(43 - 11 - label.size(), ' ') + "Vig:  10%  (Auto Vig)");
  const std::string totals = ConfirmedTotalsLine(s.line[5], " 41.5", 250);
  EXPECT_EQ(totals, "U/O Line:  41.5" + std::string(27, ' ') + "BTW:  $ 250");
  // Only the amount after "BTW:  $ " changes. A longer one runs on to the right and moves nothing
  // before it.
  EXPECT_EQ(BetTotalLine(totals, 1250), "U/O Line:  41.5" + std::string(27, ' ') + "BTW:  $ 1250");
  // Manual vig of 7%: whole percent shown.
  EXPECT_EQ(ConfirmedSpreadLine(s.line[4], label, 70, "%  (Manual Vig)").substr(43), "Vig:  7%  (Manual Vig)");
}

TEST(GameSheet, PlayLine) {
  // Without a play the label is ignored and the rating reads 0.
  const std::string none = "Play:  None                            PSR:  0";
  EXPECT_EQ(none.size(), 46u);
  EXPECT_EQ(PlayLine(false, "anything"), none);
  const std::string label = "DALLAS " + kZero + "-3";
  const std::string play = PlayLine(true, label);
  EXPECT_EQ(play, "Play:  " + label + std::string(39 - 7 - label.size(), ' ') + "PSR: ???");
  EXPECT_EQ(play.size(), 47u);
  EXPECT_EQ(play.find("PSR:"), 39u);
  const std::string longest(32, 'x');
  EXPECT_EQ(PlayLine(true, longest), "Play:  " + longest + "PSR: ???");
  // A longer label pushes the template's tail out.
  EXPECT_EQ(PlayLine(true, std::string(35, 'x')), "Play:  " + std::string(35, 'x') + ": ???");
}

// The blanks after the play text make up for its length, so "HFA:" stays at index 39: 25 + 14 for
// over and under, 22 + 17 for no play. Shorter and negative totals must keep that column too.
TEST(GameSheet, TotalsLineAgainstTheWorkedExample) {
  EXPECT_EQ(TotalsLine(47, TotalsPlay::kOver, 3), " U/O:  47    (Play Over) " + std::string(14, ' ') + "HFA:  3");
  EXPECT_EQ(TotalsLine(47, TotalsPlay::kUnder, 3), " U/O:  47    (Play Under)" + std::string(14, ' ') + "HFA:  3");
  EXPECT_EQ(TotalsLine(47, TotalsPlay::kNone, 3), " U/O:  47    (No Play)" + std::string(17, ' ') + "HFA:  3");
  EXPECT_EQ(TotalsLine(7, TotalsPlay::kOver, 0).find("HFA:"), 39u);
  EXPECT_EQ(TotalsLine(-3, TotalsPlay::kNone, 10).find("HFA:"), 39u);
}

TEST(GameSheet, RatingsTableVisitorAboveHomeInCapitals) {
  GameSheet s = NewGameSheet(SheetDateText(961013), 7, 0);
  const SidePlay side = DecideSide(Example(), -3);
  PutRatings(s, "Green Bay    ", "Dallas       ", Example(), side, "DALLAS " + kZero + "-3", TotalsPlay::kOver);
  EXPECT_EQ(s.line[9], "  Team           Pts/Yd     Sum/Avg       #GMS       Net TO");
  EXPECT_EQ(s.line[10], "  ----           ------     -------       ----       ------");
  EXPECT_EQ(s.line[11], "Green Bay         20          21           4          -2");
  EXPECT_EQ(s.line[12], "DALLAS            33          32           4           6");
  EXPECT_EQ(s.line[14], PlayLine(true, "DALLAS " + kZero + "-3"));
  EXPECT_EQ(s.line[16], TotalsLine(47, TotalsPlay::kOver, 3));
  EXPECT_TRUE(s.line[13].empty());
  EXPECT_TRUE(s.line[15].empty());
  // The row does not pad the name: the numbers follow it right-aligned in widths 7, 12, 12 and 12.
  // The columns meet their headings only if the caller passes names padded to 13.
  EXPECT_EQ(TeamRow("X", -12, 0, 11, -120), "X    -12           0          11        -120");
}

TEST(GameSheet, NoRatingsSaysSoPlainly) {
  GameSheet s = NewGameSheet(SheetDateText(961013), 7, 0);
  // With no ratings the label and the totals play passed in must not show, so both are given
  // values that would be noticed. The names still appear, the home team in capitals.
  PutRatings(s, "Green Bay    ", "Dallas       ", std::nullopt, SidePlay{}, "ignored", TotalsPlay::kOver);
  EXPECT_EQ(s.line[11], "Green Bay    ");
  EXPECT_EQ(s.line[12], "DALLAS       ");
  EXPECT_EQ(s.line[14], "Play:  None                            PSR:  0");
  EXPECT_NE(s.line[16].find("No Games To Rate From"), std::string::npos);
}

TEST(GameSheet, BetTexts) {
  // Both forms of the question and the confirm question are 53 characters wide with their blanks.
  EXPECT_EQ(BetQuestion(1), "Place A Bet?  (Y/N)" + std::string(34, ' '));
  EXPECT_EQ(BetQuestion(2), "Another Bet?  (Y/N)" + std::string(34, ' '));
  EXPECT_EQ(std::string(kBetTypeQuestion), "Enter Bet Type:  1=Team  2=Under  3=Over");
  EXPECT_EQ(kConfirmQuestion, "Information Correct?  (Y/N)" + std::string(26, ' '));
  // The names are put in as given: the visitor's padding is still there at the end.
  EXPECT_EQ(TeamQuestion("DALLAS", "Green Bay    "), "Select Your Team:  1=DALLAS  2=Green Bay    ");
  EXPECT_EQ(TotalsBetDescription(BetType::kUnder, " 41.5"), "Under  41.5");
  EXPECT_EQ(TotalsBetDescription(BetType::kOver, " 41.5"), "Over  41.5");
  const std::string prompt = AmountPrompt("Under  41.5");
  // 35 characters of text and 31 blanks make 66.
  EXPECT_EQ(prompt, "Enter Amount Bet On Under  41.5:  $" + std::string(31, ' '));
  EXPECT_EQ(prompt.size(), 66u);
  EXPECT_EQ(BetSummary(250, "Under  41.5"), "$ 250   Under  41.5");
  EXPECT_EQ(BetSummary(0, "DALLAS"), "$ 0   DALLAS");
}

// A move is big when it is 3 points or more, or when the favourite changes sides. So -6.5 to -4
// (2.5 points) is not, while -1 to +1 (2 points) is. Going to or from a pick'em does not count as
// changing sides, hence -1 to 0 and 0 to 2.5 are small.
TEST(GameSheet, WhichNewSpreadsAreABigMove) {
  struct Case {
    float stored, entered;
    bool big;
  };
  const Case cases[] = {{-6.5f, -4.0f, false}, {-6.5f, -3.5f, true},  {-6.5f, -9.5f, true}, {-6.5f, 6.5f, true},
                        {-1.0f, 1.0f, true},   {-1.0f, 0.0f, false},  {0.0f, 2.5f, false}, {0.0f, -3.0f, true},
                        {2.5f, -0.5f, true},   {-18.5f, -18.5f, false}};
  for (const Case& c : cases) EXPECT_EQ(IsBigSpreadMove(c.stored, c.entered), c.big) << c.stored << " " << c.entered;
  EXPECT_EQ(ReplaceSpreadQuestion("DETROIT", -6.5f, 6.5f), "Replace DETROIT -6.5 With +6.5? (Y/N)");
  EXPECT_EQ(ReplaceSpreadQuestion("DETROIT", -3.0f, 0.0f), "Replace DETROIT -3 With Pick 'em? (Y/N)");
}

TEST(GameSheet, TheGamesStoredBetsListed) {
  // 31 entries, so that team numbers 1 to 30 index the names directly.
  std::vector<std::string> names(31, "");
  names[5] = "Detroit      ";
  names[10] = "Chicago      ";
  BetRecord home;  // $110 on the home team at -6.5, won
  home.week = 5, home.betType = BetType::kTeam, home.team1 = 5, home.team2 = 10, home.team1Home = Team1Home::kHome,
  home.line = -65;
  home.amount = 110, home.result = BetResult::kWon;
  BetRecord visitor = home;  // $50 on the visitor at +6.5
  // The line is kept from the side of the team bet on, so the same game is -65 for the home team
  // and +65 for the visitor.
  visitor.team1 = 10, visitor.team2 = 5, visitor.team1Home = Team1Home::kVisitor, visitor.line = 65,
  visitor.amount = 50;
  visitor.result = BetResult::kNotGraded;
  BetRecord over;
  over.week = 5, over.betType = BetType::kOver, over.team1 = 5, over.team2 = 10, over.team1Home = Team1Home::kTotals,
  over.line = 445;
  over.amount = 20;
  // The last argument is the game's home team, which decides the capitals. An ungraded bet ends
  // without a result letter.
  EXPECT_EQ(StoredBetSummary(home, names, 5), "$ 110   DETROIT " + kZero + "-6.5  W");
  EXPECT_EQ(StoredBetSummary(visitor, names, 5), "$ 50   Chicago + 6.5");
  EXPECT_EQ(StoredBetSummary(over, names, 5), "$ 20   Over  44.5");

  const std::string blanks45(45, ' ');
  // Both lines stay 45 characters wide however many bets there are. The first bet follows
  // "Bet(s):", the second stands below it at index 11, and further ones are only counted: four
  // bets give "and 2 more".
  EXPECT_EQ(ListedBetLines({}), (std::array<std::string, 2>{"  Bet(s):" + std::string(36, ' '), blanks45}));
  const std::array<std::string, 2> one = ListedBetLines({"$ 50   Chicago + 6.5"});
  EXPECT_EQ(one[0], "  Bet(s):  $ 50   Chicago + 6.5" + std::string(14, ' '));
  EXPECT_EQ(one[1], blanks45);
  const std::array<std::string, 2> four = ListedBetLines({"$ 1   A", "$ 2   B", "$ 3   C", "$ 4   D"});
  EXPECT_EQ(four[0], "  Bet(s):  $ 1   A" + std::string(27, ' '));
  EXPECT_EQ(four[1], std::string(11, ' ') + "$ 2   B  and 2 more" + std::string(15, ' '));
}

}  // namespace
}  // namespace lm
