/*
 * Keeps the requested wake-up moments sorted by time, so that expired ones form a prefix to erase,
 * the front gives the next wait and trimming the tail drops the latest.
 */
#include "platform/wake_list.h"

#include <algorithm>
#include <cmath>

namespace lm {

void WakeList::Add(uint32_t tick, double at) {
  for (const WakeUp& w : wakeUps_)
    if (w.tick == tick) return;
  const auto place =
      std::upper_bound(wakeUps_.begin(), wakeUps_.end(), at, [](double t, const WakeUp& w) { return t < w.at; });
  wakeUps_.insert(place, WakeUp{tick, at});
  if (wakeUps_.size() > kMost) wakeUps_.resize(kMost);
}

int WakeList::MsUntilNext(double now) {
  const auto future = std::find_if(wakeUps_.begin(), wakeUps_.end(), [now](const WakeUp& w) { return w.at > now; });
  const bool due = future != wakeUps_.begin();
  wakeUps_.erase(wakeUps_.begin(), future);
  if (due) return 0;
  if (wakeUps_.empty()) return -1;
  // Rounded up: 0.0021 s left gives 3 ms, since 2 would end too early.
  return std::max(1, static_cast<int>(std::ceil((wakeUps_.front().at - now) * 1000.0)));
}

}  // namespace lm
