// How far the model is from the line, in tenths of a point, and the edge
// buckets the backtest groups plays by. Arithmetic only.
#pragma once

#include <cstdint>

#include "picks/team_statistics.h"

namespace lm {

// The side play's edge: the smaller of |Pts/Yd margin + spread| and
// |Sum/Avg margin + spread| (margins home minus visitor, the spread from
// the home side in tenths, negative when the home team is favoured), when
// both methods agree (DecideSide has a play); -1 without a play.
int SideEdgeTenths(const MatchupRatings& r, int16_t homeSpreadTenths);

// The totals play's edge: |projected total - line|, with a line (tenths,
// rounding to a whole point other than 0) and a play; -1 without one.
int TotalsEdgeTenths(const MatchupRatings& r, int16_t totalLineTenths);

// The buckets: 0 to under 1 point, 1 to under 3, 3 to under 6, 6 and more.
constexpr int kEdgeBuckets = 4;
int EdgeBucket(int edgeTenths);           // 0..3 (a negative edge: 0)
const char* EdgeBucketLabel(int bucket);  // "0-1", "1-3", "3-6", "6+"

}  // namespace lm
