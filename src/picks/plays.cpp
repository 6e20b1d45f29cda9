/*
 * Turns a game's projections and its lines into the plays to recommend. PlaysFor calls DecideSide
 * and DecideTotals when there are ratings; DecideSide puts both pairs of projections through
 * HomeCovers and has a play only when the two answers match. Nothing here reads a file or keeps
 * state.
 */
#include "picks/plays.h"

#include "common/numbers.h"

namespace lm {

bool HomeCovers(int homeProjection, int visitorProjection, double homeSpread) {
  return static_cast<double>(homeProjection - visitorProjection) + homeSpread > 0;
}

SidePlay DecideSide(const MatchupRatings& r, double homeSpread) {
  const bool byPtsYd = HomeCovers(r.homePtsYd, r.visitorPtsYd, homeSpread);
  const bool bySumAvg = HomeCovers(r.homeSumAvg, r.visitorSumAvg, homeSpread);
  SidePlay s;
  s.play = byPtsYd == bySumAvg;
  s.home = s.play && byPtsYd;
  if (s.play && !s.home) {
    s.pickSide = PickSide::kVisitor;
    // The visitor's line is the home spread with its sign turned: a home spread of -3.5 gives 35.
    s.line = RoundHalfEven16(-homeSpread * 10);
  } else {
    s.pickSide = s.play ? PickSide::kHome : PickSide::kVisitor;
    s.line = RoundHalfEven16(homeSpread * 10);
  }
  return s;
}

TotalsPlay DecideTotals(const MatchupRatings& r, double totalsLine) {
  if (RoundHalfEven(totalsLine) == 0) return TotalsPlay::kNone;
  const double projected = r.projectedTotal;
  if (projected > totalsLine) return TotalsPlay::kOver;
  if (projected < totalsLine) return TotalsPlay::kUnder;
  return TotalsPlay::kNone;
}

GamePlays PlaysFor(const std::optional<MatchupRatings>& ratings, double homeSpread, double totalsLine) {
  GamePlays p;
  if (ratings) {
    p.side = DecideSide(*ratings, homeSpread);
    p.totals = DecideTotals(*ratings, totalsLine);
  } else {
    p.side.line = RoundHalfEven16(homeSpread * 10);
  }
  return p;
}

}  // namespace lm
