#include "reports/game_sheet.h"

#include "common/numbers.h"
#include "common/text.h"
#include "picks/week_games.h"

namespace lm {
namespace {

std::string Number(int v) { return NumberText(static_cast<int32_t>(v)); }

// PlayLine cuts this text by position, so its spacing matters: changing it moves "PSR:" and breaks
// the numbers used there.
const char* const kPlayTemplate = "Play:  None                            PSR:  0";

}  // namespace

const char* const kBetTypeQuestion = "Enter Bet Type:  1=Team  2=Under  3=Over";
const std::string kConfirmQuestion = "Information Correct?  (Y/N)" + std::string(26, ' ');

// One character in every case, so a label has the same layout with or without a plus. The
// character 0 has to be made by count, since a literal "\0" would turn into an empty string.
std::string SignCell(double value) { return value > 0 ? std::string("+") : std::string(1, '\0'); }

std::string SheetDateText(int32_t yymmdd) {
  // The remainder keeps the last six digits, so the zero padding below cannot get a negative
  // count: 50103 becomes "050103" and then "01/03/05". A negative number is treated as 0.
  std::string digits = std::to_string(yymmdd < 0 ? 0 : yymmdd % 1000000);
  digits.insert(0, 6 - digits.size(), '0');
  return digits.substr(2, 2) + "/" + digits.substr(4, 2) + "/" + digits.substr(0, 2) + Blanks(20);
}

std::string CaptionDateText(const std::string& caption) {
  // 28 is also the length of SheetDateText, 8 characters and 20 blanks, so "Week #:" stands in the
  // same column for both.
  return caption + Blanks(28 - static_cast<int>(caption.size()));
}

GameSheet NewGameSheet(const std::string& dateText, int week, int32_t weekBetTotal) {
  GameSheet s;
  s.line[2] = std::string(67, '\xC4');
  s.line[17] = s.line[2];
  s.line[3] = " Gm Date:  " + dateText + "Week #: " + Number(week);
  s.line[4] = "  Spread:" + Blanks(33) + "Vig:                   ";
  // The label and its blanks take 42 characters and "BTW:  $" another 7, so the bet total starts
  // after 49. ConfirmedTotalsLine and BetTotalLine rely on that.
  s.line[5] = "U/O Line:  " + Blanks(31) + "BTW:  $" + NumberText(weekBetTotal);
  s.line[6] = "  Bet(s):  " + Blanks(34);
  s.line[7] = Blanks(45);
  return s;
}

std::string HomeLabel(const std::string& homeCapitals, float spread, const std::string& spreadText) {
  return homeCapitals + " " + SignCell(spread) + spreadText;
}

std::string VisitorLabel(const std::string& visitorName, float spread) {
  // For a spread of 0 this is a negative zero, which SignCell does not count as positive; the text
  // is then chosen by the spread itself.
  const float other = -spread;
  return Trimmed(visitorName) + " " + SignCell(other) + (spread == 0 ? std::string("Pick 'em") : NumberText(other));
}

std::string ConfirmedSpreadLine(const std::string& line4, const std::string& homeLabel, int vig,
                                const std::string& vigSuffix) {
  // Keeps the 11 characters up to where the label begins. The vig is in tenths of a percent and
  // the division drops the fraction: 105 gives 10, and vigSuffix has to supply the rest.
  return PaddedTo(line4.substr(0, 11) + homeLabel, 43) + "Vig: " + Number(vig / 10) + vigSuffix;
}

std::string ConfirmedTotalsLine(const std::string& line5, const std::string& totalsText, int32_t weekBetTotal) {
  // Ten characters of the old line and up to 32 of totals text fit in the 42, which leaves the bet
  // total at its place after 49.
  return PaddedTo(line5.substr(0, 10) + totalsText, 42) + "BTW:  $" + NumberText(weekBetTotal);
}

std::string BetTotalLine(const std::string& line5, int32_t weekBetTotal) {
  // Replaces all that follows "BTW:  $" and leaves the line before it as it was, confirmed or not.
  return PaddedTo(line5.substr(0, 49), 49) + NumberText(weekBetTotal);
}

std::string PlayLine(bool play, const std::string& playLabel) {
  std::string t = kPlayTemplate;
  if (!play) return t;
  const size_t from = playLabel.size() + 7;  // position label length + 8, counted from 1
  const std::string middle = from < 44 ? t.substr(from, 44 - from) : std::string();
  return t.substr(0, 7) + playLabel + middle + "???";
}

std::string TotalsLine(int projectedTotal, TotalsPlay play, int homeFieldPoints) {
  const std::string head = " U/O: " + Number(projectedTotal);
  const int t = static_cast<int>(head.size());
  std::string s = head;
  // Each case brings the text to 39 characters whatever the projected total's length: 16 + 23 with
  // a play, 13 + 26 without. "HFA: " therefore starts at position 40.
  switch (play) {
    case TotalsPlay::kOver: s += "    (Play Over) " + Blanks(23 - t); break;
    case TotalsPlay::kUnder: s += "    (Play Under)" + Blanks(23 - t); break;
    case TotalsPlay::kNone: s += "    (No Play)" + Blanks(26 - t); break;
  }
  return s + "HFA: " + Number(homeFieldPoints);
}

// The name is written as it comes, without padding, so the columns of two rows line up only when
// both names have the same length.
std::string TeamRow(const std::string& name, int ptsYd, int sumAvg, int games, int netTurnovers) {
  return name + RightAligned(Number(ptsYd), 7) + RightAligned(Number(sumAvg), 12) + RightAligned(Number(games), 12) +
         RightAligned(Number(netTurnovers), 12);
}

void PutRatings(GameSheet& sheet, const std::string& visitorName, const std::string& homeName,
                const std::optional<MatchupRatings>& ratings, const SidePlay& side, const std::string& playLabel,
                TotalsPlay totals) {
  sheet.line[9] = "  Team           Pts/Yd     Sum/Avg       #GMS       Net TO";
  sheet.line[10] = "  ----           ------     -------       ----       ------";
  const std::string home = Capitals(homeName);
  // Without ratings the side play and the totals play passed in are ignored.
  if (ratings) {
    const MatchupRatings& r = *ratings;
    sheet.line[11] = TeamRow(visitorName, r.visitorPtsYd, r.visitorSumAvg, r.visitorGames, r.visitorNetTurnovers);
    sheet.line[12] = TeamRow(home, r.homePtsYd, r.homeSumAvg, r.homeGames, r.homeNetTurnovers);
    sheet.line[14] = PlayLine(side.play, playLabel);
    sheet.line[16] = TotalsLine(r.projectedTotal, totals, r.homeFieldPoints);
  } else {
    sheet.line[11] = visitorName;
    sheet.line[12] = home;
    sheet.line[14] = PlayLine(false, playLabel);
    sheet.line[16] = " U/O:  None    (No Play: No Games To Rate From)";
  }
  sheet.line[13].clear();
  sheet.line[15].clear();
}

std::string BetQuestion(int betNumber) {
  // "Place A" and "Another" are both seven characters, so the question has the same length for
  // every bet.
  return std::string(betNumber == 1 ? "Place A" : "Another") + " Bet?  (Y/N)" + Blanks(34);
}

std::string TeamQuestion(const std::string& homeCapitals, const std::string& visitorName) {
  return "Select Your Team:  1=" + homeCapitals + "  2=" + visitorName;
}

std::string TotalsBetDescription(BetType betType, const std::string& totalsText) {
  // Every type but kUnder reads as "Over", so callers must sort out team bets first, as
  // StoredBetSummary does.
  return std::string(betType == BetType::kUnder ? "Under" : "Over") + " " + totalsText;
}

std::string AmountPrompt(const std::string& description) {
  // The blanks shrink as the description grows, which holds the prompt at 66 characters for
  // descriptions of up to 42.
  return "Enter Amount Bet On " + description + ":  $" + Blanks(42 - static_cast<int>(description.size()));
}

std::string BetSummary(int amount, const std::string& description) {
  return "$" + Number(amount) + "   " + description;
}

bool IsBigSpreadMove(float stored, float entered) {
  const float move = entered > stored ? entered - stored : stored - entered;
  // -1 to +1 counts although it moves only 2 points, because the favourite changes. Zero belongs
  // to neither side, so 0 to 2.5 does not count.
  return move >= 3.0f || (stored < 0 && entered > 0) || (stored > 0 && entered < 0);
}

std::string SignedSpreadText(float spread) {
  if (spread == 0) return "Pick 'em";
  // The number is formatted without its sign and trimmed on the left, so that the sign added below
  // stands right before the digits.
  const std::string digits = TrimmedLeft(NumberText(spread > 0 ? spread : -spread));
  return (spread > 0 ? "+" : "-") + digits;
}

std::string ReplaceSpreadQuestion(const std::string& homeCapitals, float stored, float entered) {
  return "Replace " + homeCapitals + " " + SignedSpreadText(stored) + " With " + SignedSpreadText(entered) + "? (Y/N)";
}

std::string StoredBetSummary(const BetRecord& bet, std::span<const std::string> names, int home) {
  // A number outside the list shows as "?" instead of reading past the names.
  auto name = [&](int team) {
    const std::string n =
        team >= 0 && static_cast<size_t>(team) < names.size() ? Trimmed(names[static_cast<size_t>(team)]) : "?";
    return team == home ? Capitals(n) : n;
  };
  // Stored in tenths: -65 is a line of -6.5.
  const float line = static_cast<float>(bet.line) / 10.0f;
  // The side as the window showed it when the bet was placed.
  std::string side;
  if (bet.betType == BetType::kTeam)
    side = name(bet.team1) + " " + SignCell(line) + (line == 0 ? std::string("Pick 'em") : NumberText(line));
  else
    side = TotalsBetDescription(bet.betType, NumberText(line));
  // Stays empty for a result other than these three, so an ungraded bet ends with its side.
  std::string grade;
  if (bet.result == BetResult::kWon) grade = "  W";
  if (bet.result == BetResult::kLost) grade = "  L";
  if (bet.result == BetResult::kPush) grade = "  P";
  return "$" + Number(bet.amount) + "   " + side + grade;
}

std::array<std::string, 2> ListedBetLines(const std::vector<std::string>& summaries) {
  std::array<std::string, 2> rows{"  Bet(s):  " + Blanks(34), Blanks(45)};
  for (size_t i = 0; i < summaries.size() && i < 2; ++i) {
    std::string text = summaries[i];
    if (i == 1 && summaries.size() > 2) text += "  and " + std::to_string(summaries.size() - 2) + " more";
    // Keeps the first 11 characters of the row, the heading or its blanks, so both summaries begin
    // in the same column.
    rows[i] = PaddedTo(rows[i].substr(0, 11) + text, 45);
  }
  return rows;
}

}  // namespace lm
