// The game's pick replaced, appended or withdrawn.
#include "picks/pick_placement.h"

#include <gtest/gtest.h>

#include "support/records.h"

namespace lm {
namespace {

using test::Pick;

// The line is that of the team picked, in tenths, so for the same game a visitor's line has the
// opposite sign to the home team's.
SidePlay HomePlay(int16_t line) { return {true, true, PickSide::kHome, line}; }
SidePlay VisitorPlay(int16_t line) { return {true, false, PickSide::kVisitor, line}; }
// Without a play the line is the home team's, because a withdrawn record names the home team as
// pickedTeam and carries the line from its side.
SidePlay NoPlay(int16_t homeLine) { return {false, false, PickSide::kVisitor, homeLine}; }

TEST(PlacePick, ReplacedAppendedOrWithdrawn) {
  // Home team 5, visitor 10, week 6. Records of other weeks and other games
  // stand before the game's own.
  const std::vector<PickRecord> earlier = {
      Pick({.week = 5, .pickSide = PickSide::kHome, .pickedTeam = 5, .otherTeam = 10, .line = -30}),
      Pick({.week = 6, .pickSide = PickSide::kVisitor, .pickedTeam = 7, .otherTeam = 8, .line = 20}),
      Pick({.week = 6,
            .pickSide = PickSide::kHome,
            .pickedTeam = 10,
            .otherTeam = 5,
            .line = -30,
            .pickedScore = 21,
            .otherScore = 21})};
  // The game's own records: the home team picked, the visitor, withdrawn.
  const PickRecord home = Pick({.week = 6, .pickSide = PickSide::kHome, .pickedTeam = 5, .otherTeam = 10, .line = -30});
  const PickRecord visitor =
      Pick({.week = 6, .pickSide = PickSide::kVisitor, .pickedTeam = 10, .otherTeam = 5, .line = 130});
  const PickRecord withdrawn =
      Pick({.week = 6, .pickSide = PickSide::kWithdrawn, .pickedTeam = 5, .otherTeam = 10, .line = -120});
  struct Case {
    const char* name;
    std::vector<PickRecord> picks;
    SidePlay side;
    // Counts from 1, with 0 for nothing to write. An appended pick gets the list's size plus one,
    // so two records give 3. The replacing cases also expect 3, but from a list of three, where a
    // wrongly appended pick would get 4.
    int recordNumber;
    // Holds the expected record without lastYearStats and gamesUsed, which the loop fills in from
    // the arguments it passes. It is not compared when recordNumber is 0.
    PickRecord record;
  } cases[] = {
      {"a first play is appended", {earlier[0], earlier[1]}, HomePlay(-30), 3, home},
      {"no play and no record: nothing", {earlier[0], earlier[1]}, NoPlay(-120), 0, withdrawn},
      {"the visitor picked replaces the record naming it", earlier, VisitorPlay(130), 3, visitor},
      {"the home team picked, found as the other team", earlier, HomePlay(-30), 3, home},
      {"a play lost: withdrawn, home team and visitor", earlier, NoPlay(-120), 3, withdrawn},
      {"a withdrawn record gets its play back", {withdrawn}, VisitorPlay(130), 1, visitor},
  };
  for (const Case& c : cases) {
    const PickPlacement p = PlacePick(c.picks, 6, 5, 10, c.side, LastYearStats::kOn, 7);
    EXPECT_EQ(p.recordNumber, c.recordNumber) << c.name;
    // With nothing to write there is no record to check, so the withdrawn record in that case only
    // fills the field.
    if (p.recordNumber == 0) continue;
    PickRecord want = c.record;
    want.lastYearStats = LastYearStats::kOn;
    want.gamesUsed = 7;
    EXPECT_EQ(p.record, want) << c.name;  // scores back to 0 until graded again
  }
}

}  // namespace
}  // namespace lm
