// The win rate's 95 % Wilson interval against values worked by hand, and the
// edges of the plays with their buckets.
#include "picks/win_rate.h"

#include <gtest/gtest.h>

#include "picks/play_edges.h"

namespace lm {
namespace {

TEST(WinRate, WilsonIntervalAgainstWorkedValues) {
  // z = 1.96, z^2 = 3.8416.
  struct Case {
    int wins, losses;
    double low, high;
  };
  const Case cases[] = {
      // 107-94 (6 games used on the 1996 season): n = 201, p = .53234, z^2/n = .019112;
      // centre (.53234 + .009556) / 1.019112 = .53174; half-width
      // 1.96 sqrt(.0012386 + .0000238) / 1.019112 = .06833.
      {107, 94, .46341, .60007},
      // 1-2: n = 3, z^2/n = 1.28053; centre (.33333 + .64027) / 2.28053 = .42692;
      // half-width 1.96 sqrt(.074074 + .106711) / 2.28053 = .36543.
      {1, 2, .06149, .79235},
      // 0-10: p = 0; centre (0 + .19208) / 1.38416 = .13877, half-width
      // 1.96 sqrt(.009604) / 1.38416 = .13877: from exactly 0.
      {0, 10, 0.0, .27754},
      // 10-0 mirrors it, up to exactly 1.
      {10, 0, .72246, 1.0},
      // 1-0: n = 1; centre (1 + 1.9208) / 4.8416 = .60327 = half-width.
      {1, 0, .20654, 1.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.wins) + "-" + std::to_string(c.losses));
    const WinRate w = WilsonInterval(c.wins, c.losses);
    EXPECT_TRUE(w.known);
    EXPECT_NEAR(w.rate, static_cast<double>(c.wins) / (c.wins + c.losses), 1e-12);
    EXPECT_NEAR(w.low, c.low, 5e-5);
    EXPECT_NEAR(w.high, c.high, 5e-5);
    EXPECT_GE(w.low, 0.0);
    EXPECT_LE(w.high, 1.0);
  }
  // No win and no loss (pushes only): no rate.
  EXPECT_FALSE(WilsonInterval(0, 0).known);
}

TEST(PlayEdges, SmallerMarginWhenBothMethodsAgree) {
  // Pts/Yd 33-20 (home by 13), Sum/Avg 32-21 (home by 11), projected 47.
  const MatchupRatings r{33, 20, 32, 21, 4, 4, 6, -2, 47, 3};
  EXPECT_EQ(SideEdgeTenths(r, -30), 80);    // |13 - 3| = 10, |11 - 3| = 8
  EXPECT_EQ(SideEdgeTenths(r, -105), 5);    // 2.5 and 0.5
  EXPECT_EQ(SideEdgeTenths(r, -120), -1);   // 1 and -1: the methods disagree, no play
  EXPECT_EQ(SideEdgeTenths(r, -130), 0);    // 0 and -2: both for the visitor (0 counts for it); the smaller 0
  EXPECT_EQ(SideEdgeTenths(r, -110), -1);   // 2 (home) and 0 (visitor): no play
  EXPECT_EQ(TotalsEdgeTenths(r, 445), 25);  // over by 2.5
  EXPECT_EQ(TotalsEdgeTenths(r, 475), 5);   // under by 0.5
  EXPECT_EQ(TotalsEdgeTenths(r, 470), -1);  // on the line: no play
  EXPECT_EQ(TotalsEdgeTenths(r, 0), -1);    // no line

  struct Bucket {
    int tenths, bucket;
  };
  for (const Bucket b : {Bucket{0, 0}, Bucket{9, 0}, Bucket{10, 1}, Bucket{29, 1}, Bucket{30, 2}, Bucket{55, 2},
                         Bucket{60, 3}, Bucket{400, 3}})
    EXPECT_EQ(EdgeBucket(b.tenths), b.bucket) << b.tenths;
  EXPECT_STREQ(EdgeBucketLabel(0), "0-1");
  EXPECT_STREQ(EdgeBucketLabel(3), "6+");
}

}  // namespace
}  // namespace lm
