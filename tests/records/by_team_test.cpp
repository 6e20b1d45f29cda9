// The team-indexed table: every team number 0..32 indexes it, nothing else.
#include "records/by_team.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <string>

namespace lm {
namespace {

TEST(ByTeam, HoldsAnEntryForNoTeamAndEachTeamNumber) {
  ByTeam<int> t{};
  EXPECT_EQ(ByTeam<int>::size(), kMaxTeams + 1);
  for (int team = 0; team <= kMaxTeams; ++team) EXPECT_EQ(t[team], 0) << team;
  for (int team = 0; team <= kMaxTeams; ++team) t[team] = 100 + team;
  int expected = 100;
  for (const int v : t) EXPECT_EQ(v, expected++);  // in team-number order, from entry 0
  const ByTeam<int>& view = t;
  EXPECT_EQ(view[kMaxTeams], 100 + kMaxTeams);

  ByTeam<std::string> names;
  names.fill("?");
  names[7] = "Dallas";
  ByTeam<std::string> same = names;
  EXPECT_EQ(names, same);
  same[8] = "Denver";
  EXPECT_NE(names, same);
  EXPECT_EQ(names[0], "?");
}

// A size_t made of a team number does not index it: only the number itself.
template <class Index>
concept IndexesATable = requires(ByTeam<int> t, Index i) {
  t[i];
};
static_assert(IndexesATable<int> && IndexesATable<int16_t>);
static_assert(!IndexesATable<size_t>);

TEST(ByTeam, AnIndexOutsideTheTeamNumbersStopsACheckedBuild) {
#if !defined(NDEBUG) || defined(_GLIBCXX_ASSERTIONS)
  ByTeam<int> t{};
  EXPECT_DEATH(t[kMaxTeams + 1] = 1, "");
  EXPECT_DEATH(t[-1] = 1, "");
#else
  GTEST_SKIP() << "indexes are checked only in the checked builds";
#endif
}

}  // namespace
}  // namespace lm
