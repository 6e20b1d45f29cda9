/*
 * Works out the observed rate and its interval in one pass, and returns the default record, with
 * known false, when nothing was won or lost.
 */
#include "picks/win_rate.h"

#include <algorithm>
#include <cmath>

namespace lm {

WinRate WilsonInterval(int wins, int losses) {
  WinRate w;
  const int n = wins + losses;
  if (n <= 0) return w;
  constexpr double z = 1.96;
  const double nn = n;
  const double p = wins / nn;
  const double denominator = 1 + z * z / nn;
  const double centre = (p + z * z / (2 * nn)) / denominator;
  const double half = z * std::sqrt(p * (1 - p) / nn + z * z / (4 * nn * nn)) / denominator;
  w.known = true;
  w.rate = p;
  // With no wins, centre and half are equal on paper, so rounding could leave low just under 0.
  w.low = std::max(0.0, centre - half);
  w.high = std::min(1.0, centre + half);
  return w;
}

}  // namespace lm
