// The texts of the Picks command's game window: the lines of the game sheet
// (date, spread and vig, totals line and the week's bets, the bets, the
// ratings table, the play line and the totals line), the labels of the two
// sides and the prompts of the bets. Texts only; the command shows them.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "picks/plays.h"
#include "picks/team_statistics.h"
#include "records/season_files.h"

namespace lm {

// Lines 1..18 of the game window (entry 0 unused). Line 2 is the separator
// of rows 6 and 22; lines 3..7 show at rows 7..11, column 8; lines 9..16 at
// rows 13..20, column 11.
struct GameSheet {
  std::array<std::string, 19> line;
};

constexpr int kSheetSpreadLine = 4;
constexpr int kSheetTotalsLine = 5;
constexpr int kSheetFirstBetLine = 6;
constexpr int kSheetPlayLine = 14;
constexpr int kSheetOverUnderLine = 16;

// "+" before a positive value; otherwise the character 0, shown as a blank.
std::string SignCell(double value);

// The date of the week's games as MM/DD/YY followed by 20 blanks (the digits
// of the YYMMDD number, leading zeros kept).
std::string SheetDateText(int32_t yymmdd);
// A playoff game's caption followed by blanks to 28 characters.
std::string CaptionDateText(const std::string& caption);

// A new sheet: the separators and lines 3..7 (the week's bets so far after "BTW:  $").
GameSheet NewGameSheet(const std::string& dateText, int week, int32_t weekBetTotal);

// The home side's label: HOME + " " + sign cell + spread text.
std::string HomeLabel(const std::string& homeCapitals, float spread, const std::string& spreadText);
// The visitor's label: its name without trailing blanks + " " + the sign
// cell of the negated spread + its number text ("Pick 'em" for 0).
std::string VisitorLabel(const std::string& visitorName, float spread);

// Line 4 after the confirmation: "  Spread:  " + the home label, blanks to
// 43 characters, "Vig: ", the whole percent and the suffix.
std::string ConfirmedSpreadLine(const std::string& line4, const std::string& homeLabel, int vig,
                                const std::string& vigSuffix);
// Line 5 after the confirmation: "U/O Line: " + the totals text, blanks to
// 42 characters, "BTW:  $" and the week's bets.
std::string ConfirmedTotalsLine(const std::string& line5, const std::string& totalsText, int32_t weekBetTotal);
// Line 5 with a new total of the week's bets after "BTW:  $".
std::string BetTotalLine(const std::string& line5, int32_t weekBetTotal);

// The ratings part of the sheet, lines 9..16: the table heading, the
// visitor's row above the home team's (in capitals), the play line and the
// totals line. Without ratings (a team without a game to rate from) the
// rows hold the names alone, the play line shows no play and the totals
// line says why.
void PutRatings(GameSheet& sheet, const std::string& visitorName, const std::string& homeName,
                const std::optional<MatchupRatings>& ratings, const SidePlay& side, const std::string& playLabel,
                TotalsPlay totals);

// "Play:  None ... PSR:  0", or with a play "Play:  " + label, "PSR:" still
// at position 40 for labels of up to 32 characters, and "???".
std::string PlayLine(bool play, const std::string& playLabel);
// " U/O: " + the projected total, the totals play, "HFA: " at position 40.
std::string TotalsLine(int projectedTotal, TotalsPlay play, int homeFieldPoints);
std::string TeamRow(const std::string& name, int ptsYd, int sumAvg, int games, int netTurnovers);

// ---- The bets ----
std::string BetQuestion(int betNumber);  // "Place A Bet?  (Y/N)" / "Another Bet?  (Y/N)", blank-padded
extern const char* const kBetTypeQuestion;
extern const std::string kConfirmQuestion;  // "Information Correct?  (Y/N)" and 26 blanks
std::string TeamQuestion(const std::string& homeCapitals, const std::string& visitorName);
// The description of a totals bet: "Under" or "Over", a blank and the totals text.
std::string TotalsBetDescription(BetType betType, const std::string& totalsText);
// "Enter Amount Bet On " + description + ":  $" and blanks.
std::string AmountPrompt(const std::string& description);
// "$" + the amount as number text + "   " + the description.
std::string BetSummary(int amount, const std::string& description);

// ---- A line already stored ----
// Whether an entered spread replaces the stored one by enough to ask: a move
// of 3 points or more, or from one side of zero to the other.
bool IsBigSpreadMove(float stored, float entered);
// A spread as the question shows it: "+6.5", "-6.5", "Pick 'em".
std::string SignedSpreadText(float spread);
// "Replace DETROIT -6.5 With +6.5? (Y/N)".
std::string ReplaceSpreadQuestion(const std::string& homeCapitals, float stored, float entered);

// A bet already stored on the game as the window lists it: "$" + the amount
// + "   " + the side (a team, in capitals when it is the home team, with its
// line; or Under/Over and the totals line), and its grade once graded.
// names: the season's TeamNames (index = team number).
std::string StoredBetSummary(const BetRecord& bet, std::span<const std::string> names, int home);
// The two bet rows of the sheet (lines 6 and 7) listing the summaries: as
// many as fit, the last row ending in "and N more" when some do not.
std::array<std::string, 2> ListedBetLines(const std::vector<std::string>& summaries);

}  // namespace lm
