/*
 * Joins a bet with its game's closing numbers to give its net, closing line and closing-line
 * value, and adds such rows into totals. The money comes from the bet alone, so a bet without a
 * game still counts there but has no closing-line value.
 */
#include "picks/closing_line_value.h"

#include "database/totals_lines.h"

namespace lm {

namespace {

// The bet's team is the game's home team (a totals bet's team1 always is).
bool Team1IsHome(const BetRecord& bet, const GameRecord& game) { return bet.team1 == game.home; }

}  // namespace

BetRow MakeBetRow(const BetRecord& bet, const std::optional<ClosingGame>& game) {
  BetRow r;
  r.bet = bet;
  r.graded = IsGraded(bet.result);
  if (bet.result == BetResult::kWon) r.net = bet.amount;
  // The vig is in thousandths of the stake: 100 lost at a vig of 100 costs 100 + 10 = 110.
  if (bet.result == BetResult::kLost) r.net = -(bet.amount + bet.amount * static_cast<double>(bet.vig) / 1000.0);
  if (!game) return r;
  if (IsTotalsBet(bet.betType)) {
    if (!IsTotalsLine(game->totalLine)) return r;
    r.closingLine = game->totalLine;
    // An over at 450 that closes at 470 gains 20 tenths, and an under at 450 loses 20.
    r.clv = bet.betType == BetType::kOver ? game->totalLine - bet.line : bet.line - game->totalLine;
  } else if (bet.betType == BetType::kTeam) {
    const int16_t spread = game->game.homeSpread;
    if (NoLine(static_cast<float>(spread) / 10.0f)) return r;
    r.closingLine = Team1IsHome(bet, game->game) ? spread : static_cast<int16_t>(-spread);
    // A team taken at -30 that closes at -45 gives -30 + 45 = 15.
    r.clv = bet.line - *r.closingLine;
  }
  return r;
}

const char* BetKindName(BetType betType) {
  return betType == BetType::kUnder ? "under" : betType == BetType::kOver ? "over" : "side";
}

const char* BetResultLetter(BetResult result) {
  return result == BetResult::kWon ? "W" : result == BetResult::kLost ? "L" : result == BetResult::kPush ? "P" : "";
}

void BetTotals::Add(const BetRow& row) {
  ++bets;
  if (row.bet.result == BetResult::kWon) ++wins;
  if (row.bet.result == BetResult::kLost) ++losses;
  if (row.bet.result == BetResult::kPush) ++pushes;
  if (row.graded) {
    staked += row.bet.amount;
    risked += row.bet.amount * (1.0 + row.bet.vig / 1000.0);
    // Zero means no graded week yet, so the first graded bet replaces it.
    if (firstWeek == 0 || row.bet.week < firstWeek) firstWeek = row.bet.week;
    if (row.bet.week > lastWeek) lastWeek = row.bet.week;
  }
  net += row.net;
  if (row.clv) ++clvBets, clvTenths += *row.clv;
}

}  // namespace lm
