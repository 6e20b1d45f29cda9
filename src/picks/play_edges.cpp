/*
 * Measures in whole tenths of a point how far a projection lies from the line, after plays.cpp has
 * decided that there is a play, and sorts that distance into buckets.
 */
#include "picks/play_edges.h"

#include <algorithm>
#include <cstdlib>

#include "picks/plays.h"

namespace lm {

// The weaker method sets the edge. Margins of 4 and 7 at a spread of -35 give 5 and 35, so the
// result is 5. A visitor play can have edge 0, hence -1 for no play.
int SideEdgeTenths(const MatchupRatings& r, int16_t homeSpreadTenths) {
  if (!DecideSide(r, homeSpreadTenths / 10.0).play) return -1;
  const int byPtsYd = std::abs(10 * (r.homePtsYd - r.visitorPtsYd) + homeSpreadTenths);
  const int bySumAvg = std::abs(10 * (r.homeSumAvg - r.visitorSumAvg) + homeSpreadTenths);
  return std::min(byPtsYd, bySumAvg);
}

int TotalsEdgeTenths(const MatchupRatings& r, int16_t totalLineTenths) {
  if (DecideTotals(r, totalLineTenths / 10.0) == TotalsPlay::kNone) return -1;
  return std::abs(10 * r.projectedTotal - totalLineTenths);
}

int EdgeBucket(int edgeTenths) {
  if (edgeTenths < 10) return 0;
  if (edgeTenths < 30) return 1;
  if (edgeTenths < 60) return 2;
  return 3;
}

const char* EdgeBucketLabel(int bucket) {
  static const char* const kLabels[kEdgeBuckets] = {"0-1", "1-3", "3-6", "6+"};
  return bucket >= 0 && bucket < kEdgeBuckets ? kLabels[bucket] : "";
}

}  // namespace lm
