// The recommended plays of a rated game: the side against the spread (only
// when the points-per-yard and the sum/average projections agree) and the
// totals play against the under/over line. Arithmetic only; the Picks
// command, `rate` and `backtest` all decide through here.
#pragma once

#include <cstdint>
#include <optional>

#include "picks/team_statistics.h"
#include "records/season_files.h"

namespace lm {

enum class TotalsPlay { kNone, kOver, kUnder };

struct SidePlay {
  bool play = false;     // both methods agree
  bool home = false;     // the home team is picked (meaningful with a play)
  PickSide pickSide = PickSide::kVisitor;  // the side picked (with no play: the visitor)
  int16_t line = 0;      // the picked side's spread in tenths (with no play: the home side's)
};

// True when the projected home margin plus the home spread favours the home
// team; a sum of exactly 0 counts for the visitor.
bool HomeCovers(int homeProjection, int visitorProjection, double homeSpread);

// The side decision for a home spread in points (negative: home favoured).
SidePlay DecideSide(const MatchupRatings& r, double homeSpread);

// The totals decision: none for a line that rounds (ties to even) to 0,
// which is also how a missing line is given, and none when the projected
// total equals the line.
TotalsPlay DecideTotals(const MatchupRatings& r, double totalsLine);

// The plays of a game at its lines. Without ratings (a team with no game to
// rate from) there is neither: no side play, its line the home side's, and
// no totals play.
struct GamePlays {
  SidePlay side;
  TotalsPlay totals = TotalsPlay::kNone;
};
GamePlays PlaysFor(const std::optional<MatchupRatings>& ratings, double homeSpread, double totalsLine);

}  // namespace lm
