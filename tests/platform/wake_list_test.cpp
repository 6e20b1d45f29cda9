#include <gtest/gtest.h>

#include "platform/wake_list.h"

namespace lm {
namespace {

TEST(WakeList, EachMomentIsKeptUntilItHasPassed) {
  WakeList list;
  EXPECT_EQ(list.MsUntilNext(100.0), -1);  // nothing asked for: wait for input
  list.Add(200, 110.0);                    // the end of a wait, far away
  list.Add(20, 101.0);                     // the clock's next second
  list.Add(20, 101.0);                     // asked again at every poll
  EXPECT_EQ(list.Size(), 2u);
  EXPECT_EQ(list.MsUntilNext(100.0), 1000);
  EXPECT_EQ(list.MsUntilNext(100.9995), 1);
  EXPECT_EQ(list.MsUntilNext(101.0001), 0);     // due: the poll returns
  EXPECT_EQ(list.MsUntilNext(101.0001), 9000);  // the later one is still there
  list.Add(38, 102.0);
  EXPECT_EQ(list.MsUntilNext(101.5), 500);
  EXPECT_EQ(list.MsUntilNext(111.0), 0);
  EXPECT_EQ(list.MsUntilNext(111.0), -1);
}

TEST(WakeList, TooManyKeepTheEarliest) {
  WakeList list;
  for (uint32_t t = 0; t < 100; ++t) list.Add(1000 - t, 1000.0 - t);
  EXPECT_EQ(list.Size(), WakeList::kMost);
  EXPECT_EQ(list.MsUntilNext(900.5), 500);  // 901 is the earliest kept
}

}  // namespace
}  // namespace lm
