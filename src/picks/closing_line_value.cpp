#include "picks/closing_line_value.h"

#include "database/totals_lines.h"

namespace lm {

namespace {

bool IsTotalsBet(int16_t type) { return type == 1 || type == 2; }

// The bet's team is the game's home team (a totals bet's team1 always is).
bool Team1IsHome(const BetRecord& bet, const GameRecord& game) { return bet.team1 == game.home; }

}  // namespace

BetRow MakeBetRow(const BetRecord& bet, const std::optional<ClosingGame>& game) {
  BetRow r;
  r.bet = bet;
  r.graded = bet.result == -1 || bet.result == 1 || bet.result == 2;
  if (bet.result == -1) r.net = bet.amount;
  if (bet.result == 1) r.net = -(bet.amount + bet.amount * static_cast<double>(bet.vig) / 1000.0);
  if (!game) return r;
  if (IsTotalsBet(bet.betType)) {
    if (!IsTotalsLine(game->totalLine)) return r;
    r.closingLine = game->totalLine;
    r.clv = bet.betType == 2 ? game->totalLine - bet.line : bet.line - game->totalLine;
  } else if (bet.betType == -1) {
    const int16_t spread = game->game.homeSpread;
    if (NoLine(static_cast<float>(spread) / 10.0f)) return r;
    r.closingLine = Team1IsHome(bet, game->game) ? spread : static_cast<int16_t>(-spread);
    r.clv = bet.line - *r.closingLine;
  }
  return r;
}

const char* BetKindName(int16_t betType) { return betType == 1 ? "under" : betType == 2 ? "over" : "side"; }

const char* BetResultLetter(int16_t result) { return result == -1 ? "W" : result == 1 ? "L" : result == 2 ? "P" : ""; }

void BetTotals::Add(const BetRow& row) {
  ++bets;
  if (row.bet.result == -1) ++wins;
  if (row.bet.result == 1) ++losses;
  if (row.bet.result == 2) ++pushes;
  if (row.graded) {
    staked += row.bet.amount;
    risked += row.bet.amount * (1.0 + row.bet.vig / 1000.0);
    if (firstWeek == 0 || row.bet.week < firstWeek) firstWeek = row.bet.week;
    if (row.bet.week > lastWeek) lastWeek = row.bet.week;
  }
  net += row.net;
  if (row.clv) ++clvBets, clvTenths += *row.clv;
}

}  // namespace lm
