// The moments an empty key poll has been asked to end by (Console::WakeAt),
// each kept until it has passed. Times are seconds on a clock that never
// jumps; the caller converts ticks to them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace lm {

class WakeList {
 public:
  // Adds the moment `at` for tick `tick`; a tick already asked for is not
  // added again. At most kMost are kept: the earliest (waking too early is
  // harmless, too late is not).
  void Add(uint32_t tick, double at);

  // Forgets the moments that have passed at `now`. Returns 0 when one had
  // (the poll is to return now), -1 when none is left, otherwise the
  // milliseconds until the next one (at least 1).
  int MsUntilNext(double now);

  size_t Size() const { return wakeUps_.size(); }

  static constexpr size_t kMost = 32;

 private:
  struct WakeUp {
    uint32_t tick;
    double at;
  };
  std::vector<WakeUp> wakeUps_;  // earliest first
};

}  // namespace lm
