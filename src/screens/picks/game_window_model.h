// The game window of "Picks...", without a screen: the spread (the stored
// one offered, a far move questioned), the totals line and the vig, the
// sheet's lines once confirmed, and the bets: their type, side and amount,
// what the bet rows show and what a placed bet changes.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "picks/plays.h"
#include "platform/keys.h"
#include "records/record_fields.h"
#include "records/season_files.h"
#include "reports/game_sheet.h"
#include "screens/field_end.h"

namespace lm {

struct GameWindowModel {
  static constexpr int kMaxAmount = kMostBetAmount;  // dollars on one bet
  static constexpr size_t kPromptWidth = 66;

  int home = 0, visitor = 0;
  std::string homeCapitals;  // the home team's name without trailing blanks, in capitals
  float spread = 0;          // home side, points
  std::string spreadText;
  float totalsLine = 0;  // 0: no line
  std::string totalsText;
  int vig = 0;  // tenths of a percent
  std::string vigSuffix;
  std::string homeLabel, visitorLabel;
  int betsAllowed = 2;
  int32_t weekBetTotal = 0;
  GameSheet sheet;
  // The line the game held when its window opened (home side, points).
  std::optional<float> storedSpread, storedTotals;
  std::vector<std::string> listedBets;  // the bets on the game, as listed
  SidePlay side;

  // ---- The entry ----
  enum class SpreadAnswer { kCancelled, kTaken, kAskReplace };

  // A new round of the entry: two bets allowed until the totals line says.
  void StartEntry() { betsAllowed = 2; }
  // "Enter The Spread For HOME:  " and the column of its field.
  std::string SpreadPrompt() const;
  int SpreadColumn() const { return static_cast<int>(homeCapitals.size()) + 31; }
  // The spread's field ended. An empty field is a pick'em; a typed spread
  // far from the stored one is asked about before it is taken.
  SpreadAnswer TakeSpread(FieldEnd end, float value);
  // "Replace HOME -3 With -12? (Y/N)", blank-padded to the prompt's width,
  // and its answer: Y takes the new spread, N asks for the spread again.
  std::string ReplaceQuestion() const;
  bool AnswerReplace(bool replace);
  // The totals line's field ended; false after Esc. No line allows one bet.
  bool TakeTotals(FieldEnd end, float value);
  // The vig: the automatic rate, or the typed whole percent (false after Esc).
  void TakeAutoVig(int rate);
  void StartManualVig() { vigSuffix = "%  (Manual Vig)"; }
  bool TakeVig(FieldEnd end, float value);
  // "10%  (Manual Vig)": the vig's text on the sheet.
  std::string VigText() const;

  // ---- Confirmed ----
  // The sheet's spread and totals lines and the visitor's label, once the
  // figures are confirmed.
  void Confirm(const std::string& visitorName);
  // The spread and the totals line as stored, in tenths of a point.
  int16_t StoredSpreadTenths() const;
  int16_t StoredTotalsTenths() const;

  // ---- The bets ----
  // Whether the bet's type is asked (a game with a totals line).
  bool AsksBetType() const { return betsAllowed == 2; }
  // The type chosen with 1, 2 or 3 at the type question.
  static BetType BetTypeOf(const Key& key);
  // The side of a bet: the home or the visitor's label, or Under/Over and
  // the totals line.
  std::string BetDescription(BetType type, bool homeSide) const;
  BetRecord Bet(int week, BetType type, bool homeSide, int amount) const;
  // The amount's field ended (not by Esc): the whole dollars, or nothing
  // when it is over the most a bet may be (the amount is asked again).
  static std::optional<int> TakeAmount(FieldEnd end, float value);
  // The sheet line a bet being placed shows on (the first free bet row, the
  // last when both hold bets) and its text there, padded over the row.
  size_t PlacingLine() const;
  std::string PlacingText(const std::string& summary) const;
  // A bet saved: the week's total, the sheet's totals line and the list.
  void RecordBet(int amount, const std::string& summary);
  // The bet rows (sheet lines 6 and 7) listing the game's bets; returns
  // each as shown, padded over a longer text shown before.
  std::array<std::string, 2> UpdateBetRows();
};

}  // namespace lm
