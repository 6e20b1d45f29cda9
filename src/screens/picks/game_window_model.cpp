/*
 * Holds the figures of one game while its window is open and turns each field's ending into
 * values, sheet text and records, leaving all drawing and saving to the caller. The entry runs
 * spread, totals line, vig, and may be repeated until the user confirms. Confirm then writes the
 * sheet lines and the visitor's label, which the bets rely on. Each saved bet goes through
 * RecordBet before the bet rows are rebuilt.
 */
#include "screens/picks/game_window_model.h"

#include <algorithm>

#include "common/numbers.h"
#include "database/totals_lines.h"
#include "picks/bet_records.h"

namespace lm {

std::string GameWindowModel::SpreadPrompt() const { return "Enter The Spread For " + homeCapitals + ":  "; }

// The new spread and its text are stored even when kAskReplace is returned, because the question
// shows them. Only homeLabel waits, and AnswerReplace builds it after Y; after N the next call
// overwrites the spread.
GameWindowModel::SpreadAnswer GameWindowModel::TakeSpread(FieldEnd end, float value) {
  if (end == FieldEnd::kCancelled) return SpreadAnswer::kCancelled;
  const bool empty = end == FieldEnd::kEmpty;
  const bool kept = end == FieldEnd::kKept;
  spread = empty ? 0 : value;
  spreadText = empty || (kept && value == 0) ? "Pick 'em" : NumberText(value);
  // A kept value is the stored one, and without a stored spread there is nothing to compare, so
  // neither is questioned.
  if (kept || !storedSpread || !IsBigSpreadMove(*storedSpread, spread)) {
    homeLabel = HomeLabel(homeCapitals, spread, spreadText);
    return SpreadAnswer::kTaken;
  }
  return SpreadAnswer::kAskReplace;
}

std::string GameWindowModel::ReplaceQuestion() const {
  std::string question = ReplaceSpreadQuestion(homeCapitals, storedSpread.value_or(0), spread);
  if (question.size() < kPromptWidth) question.resize(kPromptWidth, ' ');
  return question;
}

bool GameWindowModel::AnswerReplace(bool replace) {
  if (replace) homeLabel = HomeLabel(homeCapitals, spread, spreadText);
  return replace;
}

bool GameWindowModel::TakeTotals(FieldEnd end, float value) {
  if (end == FieldEnd::kCancelled) return false;
  if (end == FieldEnd::kEmpty) {
    totalsLine = 0;
    totalsText = " No Line";
    // With no totals line only a team bet is possible, so the type question is skipped too;
    // StartEntry restores 2 if the entry is repeated.
    betsAllowed = 1;
  } else {
    totalsLine = value;
    totalsText = NumberText(value);
  }
  return true;
}

void GameWindowModel::TakeAutoVig(int rate) {
  vig = rate;
  vigSuffix = "%  (Auto Vig)";
}

bool GameWindowModel::TakeVig(FieldEnd end, float value) {
  if (end == FieldEnd::kCancelled) return false;
  // Kept in tenths of a percent: a typed 10 becomes 100, which VigText divides back to 10.
  vig = end == FieldEnd::kEmpty ? 0 : RoundHalfEven(static_cast<double>(value) * 10);
  return true;
}

std::string GameWindowModel::VigText() const { return NumberText(static_cast<int32_t>(vig / 10)) + vigSuffix; }

void GameWindowModel::Confirm(const std::string& visitorName) {
  sheet.line[kSheetSpreadLine] = ConfirmedSpreadLine(sheet.line[kSheetSpreadLine], homeLabel, vig, vigSuffix);
  sheet.line[kSheetTotalsLine] = ConfirmedTotalsLine(sheet.line[kSheetTotalsLine], totalsText, weekBetTotal);
  visitorLabel = VisitorLabel(visitorName, spread);
}

int16_t GameWindowModel::StoredSpreadTenths() const { return RoundHalfEven16(static_cast<double>(spread) * 10); }

int16_t GameWindowModel::StoredTotalsTenths() const {
  // A line of 0 means none and is stored as the marker value; 41.5 is stored as 415.
  return totalsLine == 0 ? kNoTotalsLine : RoundHalfEven16(static_cast<double>(totalsLine) * 10);
}

BetType GameWindowModel::BetTypeOf(const Key& key) {
  return key.IsChar('1') ? BetType::kTeam : key.IsChar('2') ? BetType::kUnder : BetType::kOver;
}

std::string GameWindowModel::BetDescription(BetType type, bool homeSide) const {
  // The visitor's label exists only after Confirm, so a team bet must not be described earlier.
  if (type == BetType::kTeam) return homeSide ? homeLabel : visitorLabel;
  return TotalsBetDescription(type, totalsText);
}

BetRecord GameWindowModel::Bet(int week, BetType type, bool homeSide, int amount) const {
  BetRecord bet = type == BetType::kTeam ? TeamBet(week, home, visitor, homeSide, spread, 0, vig)
                                         : TotalsBet(week, type, home, visitor, totalsLine, 0, vig);
  bet.amount = static_cast<int16_t>(amount);
  return bet;
}

std::optional<int> GameWindowModel::TakeAmount(FieldEnd end, float value) {
  if (end == FieldEnd::kEmpty) value = 0;
  // Nothing is returned for an amount over the limit, which makes the caller ask again; an empty
  // field passes as 0.
  if (value > static_cast<float>(kMaxAmount)) return std::nullopt;
  return RoundHalfEven(static_cast<double>(value));
}

size_t GameWindowModel::PlacingLine() const {
  // With no bets listed this is the first bet row; with one or more it stays on the second.
  return static_cast<size_t>(kSheetFirstBetLine) + std::min<size_t>(listedBets.size(), 1);
}

std::string GameWindowModel::PlacingText(const std::string& summary) const {
  std::string shown = summary;
  const size_t width = std::max<size_t>(31, sheet.line[PlacingLine()].size() - 11);
  if (shown.size() < width) shown.resize(width, ' ');
  return shown;
}

void GameWindowModel::RecordBet(int amount, const std::string& summary) {
  weekBetTotal += amount;
  std::string& totals = sheet.line[kSheetTotalsLine];
  totals = BetTotalLine(totals, weekBetTotal);
  // The longer list also moves PlacingLine on, so the next bet is shown on the second row.
  listedBets.push_back(summary);
}

std::array<std::string, 2> GameWindowModel::UpdateBetRows() {
  const std::array<std::string, 2> rows = ListedBetLines(listedBets);
  std::array<std::string, 2> shown;
  for (size_t i = 0; i < 2; ++i) {
    std::string& line = sheet.line[static_cast<size_t>(kSheetFirstBetLine) + i];
    // Blanks over a longer row shown before ("and N more").
    shown[i] = rows[i];
    if (shown[i].size() < line.size()) shown[i].resize(line.size(), ' ');
    // The sheet keeps the unpadded text: after a row of 40 characters, one of 25 is shown padded
    // to 40 but stored as 25, so the blanks are not carried into later updates.
    line = rows[i];
  }
  return shown;
}

}  // namespace lm
