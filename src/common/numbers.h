// The program's number conventions: the standard number text, rounding with
// halves to even, and integer division toward zero.
#pragma once

#include <cstdint>
#include <string>

namespace lm {

// Number text: a blank before a non-negative number, "-" before a negative
// one; no decimal point for whole values; no zero before the point (" .5");
// at most seven significant digits for single precision; exponent form
// (E, sign, two digits) for values too large or small for the plain form.
// A single-precision value, rounded to seven significant digits, is written
// plainly when 10^kPlainLowestExponent <= |v| < 10^(kPlainHighestExponent+1),
// that is from .001 up to 9999999: " 1234567", " .001", " 1E+07", " 1E-04".
constexpr int kPlainLowestExponent = -3;
constexpr int kPlainHighestExponent = 6;
std::string NumberText(int16_t v);
std::string NumberText(int32_t v);
std::string NumberText(float v);

// Nearest integer, an exact half going to the even neighbour. Values beyond
// the result's range give its nearest limit.
int32_t RoundHalfEven(double v);
int16_t RoundHalfEven16(double v);

// Integer division truncating toward zero (what C++ does; named for clarity).
constexpr int IntDiv(int a, int b) { return a / b; }

}  // namespace lm
