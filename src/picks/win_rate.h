// A record's win rate with its 95 % Wilson score interval, pushes left out:
// with n = wins + losses, p = wins / n and z = 1.96,
//   centre     (p + z^2/2n) / (1 + z^2/n)
//   half-width z sqrt(p(1-p)/n + z^2/4n^2) / (1 + z^2/n).
// Arithmetic only.
#pragma once

#include <string>

namespace lm {

struct WinRate {
  bool known = false;  // n > 0
  double rate = 0;     // p, 0..1
  double low = 0;      // the interval's ends, 0..1
  double high = 0;
};

WinRate WilsonInterval(int wins, int losses);

}  // namespace lm
