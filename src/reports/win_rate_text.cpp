/*
 * Turns a won-lost record into its win percentage with the Wilson interval's bounds, or a dash
 * when no rate is known.
 */
#include "reports/win_rate_text.h"

#include <cstdio>

#include "picks/win_rate.h"

namespace lm {

std::string WinRateText(int wins, int losses) {
  const WinRate w = WilsonInterval(wins, losses);
  if (!w.known) return "-";
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.1f%% (%.1f-%.1f)", 100 * w.rate, 100 * w.low, 100 * w.high);
  return buf;
}

}  // namespace lm
