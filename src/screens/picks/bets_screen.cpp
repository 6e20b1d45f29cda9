// The bets of a game: up to two, each on a team against the spread or on the
// under or the over, appended to BETS96P.DAT once confirmed.
#include <algorithm>
#include <array>

#include "common/numbers.h"
#include "picks/bet_records.h"
#include "picks/season_writes.h"
#include "screens/picks/picks_screens.h"
#include "ui/number_field.h"
#include "ui/screen.h"

namespace lm {
namespace {

constexpr int kMaxAmount = 32750;

// The amount of the bet; false when the question was cancelled.
bool AskAmount(ScreenTools& tools, const std::string& description, int& amount) {
  for (;;) {
    PrintAt(tools.kit, AmountPrompt(description), kPromptRow, kPromptCol, tools.colours.textAttr);
    float value = 0;
    const int status = NumberAt(tools, kPromptRow, static_cast<int>(description.size()) + 32, 5, 1, value);
    if (status == FieldCancelled) return false;
    if (status == FieldEmpty) value = 0;
    if (value <= static_cast<float>(kMaxAmount)) {
      amount = RoundHalfEven(static_cast<double>(value));
      return true;
    }
  }
}

// The bet rows (sheet lines 6 and 7) listing the game's bets, those placed
// now after those it had.
void ShowBetRows(ScreenTools& tools, OpenGame& open) {
  const std::array<std::string, 2> rows = ListedBetLines(open.listedBets);
  for (size_t i = 0; i < 2; ++i) {
    std::string& line = open.sheet.line[static_cast<size_t>(kSheetFirstBetLine) + i];
    // Blanks over a longer row shown before ("and N more").
    std::string shown = rows[i];
    if (shown.size() < line.size()) shown.resize(line.size(), ' ');
    line = rows[i];
    PrintAt(tools.kit, shown, kSheetFirstBetLine + 4 + static_cast<int>(i), 8, tools.colours.textAttr);
  }
}

}  // namespace

void TakeBets(ScreenTools& tools, const SeasonState& season, OpenGame& open) {
  Kit& kit = tools.kit;
  const uint8_t text = tools.colours.textAttr;
  const int week = season.CurrentWeek;
  const std::string& visitorName = season.TeamNames[static_cast<size_t>(open.visitor)];
  int n = 1;  // the bet being taken; n - 1 are written
  while (n <= open.betsAllowed) {
    if (!AskKey(tools, BetQuestion(n), "YN").IsChar('Y')) return;
    int16_t type = kTeamBet;
    if (open.betsAllowed == 2) {
      const Key k = AskKey(tools, kBetTypeQuestion, "123");
      if (k == keys::Esc) continue;
      type = k.IsChar('1') ? kTeamBet : k.IsChar('2') ? kUnderBet : kOverBet;
    }
    BetRecord bet;
    std::string description;
    if (type == kTeamBet) {
      const Key k = AskKey(tools, TeamQuestion(open.homeCapitals, visitorName), "12");
      if (k == keys::Esc) continue;
      const bool homeSide = k.IsChar('1');
      description = homeSide ? open.homeLabel : open.visitorLabel;
      bet = TeamBet(week, open.home, open.visitor, homeSide, open.spread, 0, open.vig);
    } else {
      description = TotalsBetDescription(type, open.totalsText);
      bet = TotalsBet(week, type, open.home, open.visitor, open.totalsLine, 0, open.vig);
    }
    int amount = 0;
    if (!AskAmount(tools, description, amount)) continue;
    bet.amount = static_cast<int16_t>(amount);

    const std::string summary = BetSummary(amount, description);
    // The bet being placed on the first free bet row (the last when both
    // hold bets already), over whatever the row shows.
    const size_t line = static_cast<size_t>(kSheetFirstBetLine) + std::min<size_t>(open.listedBets.size(), 1);
    std::string shown = summary;
    const size_t width = std::max<size_t>(31, open.sheet.line[line].size() - 11);
    if (shown.size() < width) shown.resize(width, ' ');
    PrintAt(kit, shown, static_cast<int>(line) + 4, 19, text);
    if (AskKey(tools, kConfirmQuestion, "YN").IsChar('Y')) {
      std::string error = open.betsError;
      // Each bet is a save of its own.
      Transaction tx(kit.dataDir, kit.diskFaults);
      CommitResult saved = CommitResult::kNotSaved;
      if (error.empty() && !open.bets.Join(tx)) error = open.bets.error();
      if (error.empty() && StoreBet(open.bets, open.betCount + n, bet, &error)) {
        saved = tx.Commit();
        error = tx.error();
      }
      tx.Abandon();
      if (saved == CommitResult::kPending) ShowFault(tools, PendingText(error));
      if (saved != CommitResult::kNotSaved) {
        open.weekBetTotal += amount;
        std::string& totals = open.sheet.line[kSheetTotalsLine];
        totals = BetTotalLine(totals, open.weekBetTotal);
        PrintAt(kit, totals, 9, 8, text);
        open.listedBets.push_back(summary);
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
