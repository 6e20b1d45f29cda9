/*
 * Builds a card row from one game with its lines and ratings, can strip plays of too small an
 * edge, and counts graded results. TallyCard looks at the results alone, so DropPlaysBelowEdge has
 * to run on the rows first if dropped plays are not to count.
 */
#include "picks/week_card.h"

#include "common/numbers.h"
#include "picks/play_edges.h"

namespace lm {

namespace {

bool Graded(Outcome o) { return o == Outcome::kWin || o == Outcome::kLoss || o == Outcome::kPush; }

}  // namespace

CardRow MakeCardRow(int week, const CardGame& in) {
  CardRow r;
  const GameRecord& g = in.game;
  r.week = week;
  r.visitor = g.visitor;
  r.home = g.home;
  r.hasSpread = !NoLine(static_cast<float>(g.homeSpread) / 10.0f);
  r.spread = g.homeSpread;
  // A totals line that rounds to zero whole points counts as none: 4 tenths becomes 0, while 455
  // is kept unrounded.
  r.totalLine = RoundHalfEven(in.totalLine / 10.0) == 0 ? int16_t{0} : in.totalLine;
  r.rated = in.ratings.has_value();
  const bool results = HasResults(g);
  if (results) r.played = g;
  if (r.rated) {
    const MatchupRatings& m = *in.ratings;
    r.ptsYdMargin = m.homePtsYd - m.visitorPtsYd;
    r.sumAvgMargin = m.homeSumAvg - m.visitorSumAvg;
    r.projectedTotal = m.projectedTotal;
    if (r.hasSpread) {
      r.side = DecideSide(m, g.homeSpread / 10.0);
      r.sideEdge = SideEdgeTenths(m, g.homeSpread);
      if (r.side.play) r.sideResult = results ? GradeSide(g, r.side.home) : Outcome::kNoResult;
    }
    if (r.totalLine != 0) {
      r.totals = DecideTotals(m, r.totalLine / 10.0);
      r.totalsEdge = TotalsEdgeTenths(m, r.totalLine);
      if (r.totals != TotalsPlay::kNone)
        r.totalsResult = results ? GradeTotals(g, r.totalLine, r.totals) : Outcome::kNoResult;
    }
  }
  // Without a play, whatever else DecideSide filled in is cleared.
  if (!r.side.play) r.side = SidePlay{};
  return r;
}

void DropPlaysBelowEdge(CardRow& row, int minEdgeTenths) {
  // The limit itself passes: at a minimum of 15, an edge of 14 goes and 15 stays. Resetting the
  // result to kNoPlay keeps the row out of the tally.
  if (row.side.play && row.sideEdge < minEdgeTenths) {
    row.side = SidePlay{};
    row.sideEdge = -1;
    row.sideResult = Outcome::kNoPlay;
  }
  if (row.totals != TotalsPlay::kNone && row.totalsEdge < minEdgeTenths) {
    row.totals = TotalsPlay::kNone;
    row.totalsEdge = -1;
    row.totalsResult = Outcome::kNoPlay;
  }
}

CardTally TallyCard(const std::vector<CardRow>& rows) {
  CardTally t;
  for (const CardRow& r : rows) {
    if (Graded(r.sideResult)) t.side.Add(r.sideResult, 100);
    if (Graded(r.totalsResult)) t.totals.Add(r.totalsResult, 100);
  }
  return t;
}

}  // namespace lm
