// The bets of a game: up to two, each on a team against the spread or on the
// under or the over, appended to BETS96P.DAT once confirmed.
#include <array>
#include <optional>

#include "common/numbers.h"
#include "picks/bet_records.h"
#include "picks/season_writes.h"
#include "screens/field_end.h"
#include "screens/picks/picks_screens.h"
#include "ui/number_field.h"
#include "ui/screen.h"

namespace lm {
namespace {

// The amount of the bet; false when the question was cancelled.
bool AskAmount(ScreenTools& tools, const std::string& description, int& amount) {
  for (;;) {
    PrintAt(tools.kit, AmountPrompt(description), kPromptRow, kPromptCol, tools.colours.textAttr);
    float value = 0;
    const FieldEnd end = NumberAt(tools, kPromptRow, static_cast<int>(description.size()) + 32, 5, 1, value);
    if (end == FieldEnd::kCancelled) return false;
    if (const std::optional<int> taken = GameWindowModel::TakeAmount(end, value)) {
      amount = *taken;
      return true;
    }
  }
}

// The bet rows (sheet lines 6 and 7) listing the game's bets, those placed
// now after those it had.
void ShowBetRows(ScreenTools& tools, OpenGame& open) {
  const std::array<std::string, 2> shown = open.UpdateBetRows();
  for (size_t i = 0; i < 2; ++i)
    PrintAt(tools.kit, shown[i], kSheetFirstBetLine + 4 + static_cast<int>(i), 8, tools.colours.textAttr);
}

}  // namespace

void TakeBets(ScreenTools& tools, const SeasonState& season, OpenGame& open) {
  Kit& kit = tools.kit;
  const uint8_t text = tools.colours.textAttr;
  const int week = season.CurrentWeek;
  const std::string& visitorName = season.TeamNames[open.visitor];
  int n = 1;  // the bet being taken; n - 1 are written
  while (n <= open.betsAllowed) {
    if (!AskKey(tools, BetQuestion(n), "YN").IsChar('Y')) return;
    BetType type = BetType::kTeam;
    if (open.AsksBetType()) {
      const Key k = AskKey(tools, kBetTypeQuestion, "123");
      if (k == keys::Esc) continue;
      type = GameWindowModel::BetTypeOf(k);
    }
    bool homeSide = false;
    if (type == BetType::kTeam) {
      const Key k = AskKey(tools, TeamQuestion(open.homeCapitals, visitorName), "12");
      if (k == keys::Esc) continue;
      homeSide = k.IsChar('1');
    }
    const std::string description = open.BetDescription(type, homeSide);
    int amount = 0;
    if (!AskAmount(tools, description, amount)) continue;
    const BetRecord bet = open.Bet(week, type, homeSide, amount);

    const std::string summary = BetSummary(amount, description);
    // The bet being placed on the first free bet row (the last when both
    // hold bets already), over whatever the row shows.
    PrintAt(kit, open.PlacingText(summary), static_cast<int>(open.PlacingLine()) + 4, 19, text);
    if (AskKey(tools, kConfirmQuestion, "YN").IsChar('Y')) {
      std::string error = open.betsError;
      // Each bet is a save of its own.
      Transaction tx(season.dataDir, season.diskFaults);
      CommitResult saved = CommitResult::kNotSaved;
      if (error.empty() && !open.bets.Join(tx)) error = open.bets.error();
      if (error.empty() && StoreBet(open.bets, open.betCount + n, bet, &error)) {
        saved = tx.Commit();
        error = tx.error();
      }
      tx.Abandon();
      if (saved == CommitResult::kPending) ShowFault(tools, PendingText(error));
      if (saved != CommitResult::kNotSaved) {
        open.RecordBet(amount, summary);
        PrintAt(kit, open.sheet.line[kSheetTotalsLine], 9, 8, text);
        ShowBetRows(tools, open);
        ++n;
        continue;
      }
      ShowFault(tools, NotSavedText(error));
    }
    ShowBetRows(tools, open);
  }
}

}  // namespace lm
