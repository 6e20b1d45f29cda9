// The standard number text and rounding with halves to even.
#include "common/numbers.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>

namespace lm {

std::string NumberText(int16_t v) { return NumberText(static_cast<int32_t>(v)); }

std::string NumberText(int32_t v) { return (v < 0 ? "" : " ") + std::to_string(v); }

std::string NumberText(float v) {
  if (std::isnan(v)) return " NaN";
  if (std::isinf(v)) return v < 0 ? "-INF" : " INF";
  // Minus zero takes the blank too, so it reads " 0".
  std::string out = std::signbit(v) && v != 0 ? "-" : " ";
  if (v == 0) return out + "0";

  // Seven significant digits: d.dddddde[+-]x
  char buf[32];
  // Rounding comes before the choice of form, which goes by the rounded exponent: 16777216 becomes
  // 1.677722e+07 and is written " 1.677722E+07".
  std::snprintf(buf, sizeof buf, "%.6e", std::fabs(static_cast<double>(v)));
  std::string digits;
  digits.push_back(buf[0]);
  // buf[1] is the point, buf[2] to buf[7] the six decimals and buf[8] the e, so the exponent
  // starts at buf[9].
  digits.append(buf + 2, 6);
  const int exponent = std::atoi(buf + 9);
  while (digits.size() > 1 && digits.back() == '0') digits.pop_back();

  if (exponent >= kPlainHighestExponent + 1 || exponent < kPlainLowestExponent) {
    out += digits.substr(0, 1);
    if (digits.size() > 1) out += "." + digits.substr(1);
    out += exponent < 0 ? "E-" : "E+";
    const int e = std::abs(exponent);
    if (e < 10) out += '0';
    out += std::to_string(e);
    return out;
  }
  if (exponent >= 0) {
    const auto wholeDigits = static_cast<size_t>(exponent) + 1;
    // 1500 has digits "15" and exponent 3, so two zeros fill it to four digits; 12.5 has "125" and
    // exponent 1, so the point goes after the second.
    if (digits.size() <= wholeDigits) return out + digits + std::string(wholeDigits - digits.size(), '0');
    return out + digits.substr(0, wholeDigits) + "." + digits.substr(wholeDigits);
  }
  // 0.05 has exponent -2, so one zero stands before the 5.
  return out + "." + std::string(static_cast<size_t>(-exponent - 1), '0') + digits;
}

int32_t RoundHalfEven(double v) {
  // NaN would fail both limit tests below and reach the cast, which is undefined for it.
  if (std::isnan(v)) return 0;
  // The default rounding mode, which the program never changes, rounds to
  // the nearest integer with halves to the even one.
  const double r = std::nearbyint(v);
  // The limits are tested on the double, since casting a value out of range is undefined.
  if (r >= static_cast<double>(std::numeric_limits<int32_t>::max())) return std::numeric_limits<int32_t>::max();
  if (r <= static_cast<double>(std::numeric_limits<int32_t>::min())) return std::numeric_limits<int32_t>::min();
  return static_cast<int32_t>(r);
}

int16_t RoundHalfEven16(double v) {
  const int32_t r = RoundHalfEven(v);
  if (r > std::numeric_limits<int16_t>::max()) return std::numeric_limits<int16_t>::max();
  if (r < std::numeric_limits<int16_t>::min()) return std::numeric_limits<int16_t>::min();
  return static_cast<int16_t>(r);
}

}  // namespace lm
