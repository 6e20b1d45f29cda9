// Picture formatting of number texts: money columns and signed spreads.
#include "common/format_number.h"

#include <string>

#include "common/numbers.h"

namespace lm {
namespace {

// What a picture asks for, apart from its length, which FormatNumber takes as the width of the
// result.
struct Picture {
  bool plus = false;    // a sign on non-negative values too
  bool dollar = false;  // "$" left of the first digit
  bool stars = false;   // fill with "*" instead of blanks
  bool point = false;
  // The picture has places left of the point, so a value below 1 shows a "0" there.
  bool intPositions = false;
  int decimals = 0;
  int commas = 0;
};

// The prefixes are taken in the order "+", "$$", "**", with one "$" allowed after the stars.
// Characters the loop does not know set nothing but still count toward the width.
Picture ReadPicture(std::string_view p) {
  Picture pic;
  size_t at = 0;
  if (at < p.size() && p[at] == '+') {
    pic.plus = true;
    ++at;
  }
  if (p.substr(at, 2) == "$$") {
    pic.dollar = true;
    pic.intPositions = true;
    at += 2;
  }
  if (p.substr(at, 2) == "**") {
    pic.stars = true;
    pic.intPositions = true;
    at += 2;
    if (at < p.size() && p[at] == '$') {
      pic.dollar = true;
      ++at;
    }
  }
  for (; at < p.size(); ++at) {
    const char c = p[at];
    if (c == '.') {
      pic.point = true;
    } else if (c == '#') {
      if (pic.point)
        ++pic.decimals;
      else
        pic.intPositions = true;
    } else if (c == ',') {
      ++pic.commas;
      if (!pic.point) pic.intPositions = true;
    }
  }
  return pic;
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

// Works on the decimal digits themselves, so no binary fraction enters the rounding. " 1234.5"
// with "$$#####,.##" has digits 12345 and the point after four; the fraction is filled to 50 and
// the result is "$1,234.50" behind two blanks, eleven characters like the picture.
std::string FormatNumber(std::string_view numberText, std::string_view picture) {
  const Picture pic = ReadPicture(picture);

  // The number text: sign, digits with an optional point, optional exponent.
  size_t at = 0;
  bool negative = false;
  if (at < numberText.size() && (numberText[at] == '-' || numberText[at] == ' ' || numberText[at] == '+')) {
    negative = numberText[at] == '-';
    ++at;
  }
  std::string digits;
  // The number of digits before the point; -1 until a point is seen, so a second point ends the
  // scan.
  long pointAt = -1;
  for (; at < numberText.size(); ++at) {
    const char c = numberText[at];
    if (IsDigit(c))
      digits.push_back(c);
    else if (c == '.' && pointAt < 0)
      pointAt = static_cast<long>(digits.size());
    else
      break;
  }
  if (pointAt < 0) pointAt = static_cast<long>(digits.size());
  if (at < numberText.size() &&
      (numberText[at] == 'E' || numberText[at] == 'D' || numberText[at] == 'e' || numberText[at] == 'd')) {
    ++at;
    bool expNegative = false;
    if (at < numberText.size() && (numberText[at] == '-' || numberText[at] == '+')) {
      expNegative = numberText[at] == '-';
      ++at;
    }
    long exponent = 0;
    // Stopping once the value reaches 1000 keeps the exponent at 9999 or less, which bounds the
    // zeros supplied below.
    for (; at < numberText.size() && IsDigit(numberText[at]) && exponent < 1000; ++at)
      exponent = exponent * 10 + (numberText[at] - '0');
    pointAt += expNegative ? -exponent : exponent;
  }
  // Supply zeros so the point falls inside or at the ends of the digits.
  if (pointAt < 0) {
    // For " 1E-04" the point moves from 1 to -3, so three zeros go in front and the fraction
    // becomes 0001.
    digits = std::string(static_cast<size_t>(-pointAt), '0') + digits;
    pointAt = 0;
  }
  if (pointAt > static_cast<long>(digits.size())) digits.append(static_cast<size_t>(pointAt) - digits.size(), '0');
  std::string whole = digits.substr(0, static_cast<size_t>(pointAt));
  std::string fraction = digits.substr(static_cast<size_t>(pointAt));
  const size_t firstDigit = whole.find_first_not_of('0');
  whole = firstDigit == std::string::npos ? std::string() : whole.substr(firstDigit);

  // Round half up on the first dropped digit; a carry can add a leading 1.
  const auto places = static_cast<size_t>(pic.decimals);
  if (fraction.size() > places) {
    // The sign was set aside, so halves round away from zero: -2.5 without decimals gives -3.
    const bool up = fraction[places] >= '5';
    fraction.resize(places);
    if (up) {
      // Whole part and fraction are joined so that a carry can cross the point: 9.96 to one
      // decimal holds 99, turns to 00, gains a 1 and splits again into 10 and 0.
      std::string all = whole + fraction;
      long i = static_cast<long>(all.size()) - 1;
      for (; i >= 0; --i) {
        if (all[static_cast<size_t>(i)] == '9') {
          all[static_cast<size_t>(i)] = '0';
        } else {
          ++all[static_cast<size_t>(i)];
          break;
        }
      }
      if (i < 0) all = "1" + all;
      whole = all.substr(0, all.size() - places);
      fraction = all.substr(all.size() - places);
    }
  } else {
    fraction.append(places - fraction.size(), '0');
  }

  // Built from the right, in reverse.
  std::string rev(fraction.rbegin(), fraction.rend());
  if (pic.point) rev.push_back('.');
  for (size_t n = 0; n < whole.size(); ++n) {
    if (pic.commas == 1 && n > 0 && n % 3 == 0) rev.push_back(',');
    rev.push_back(whole[whole.size() - 1 - n]);
  }
  if (whole.empty() && pic.intPositions) rev.push_back('0');
  if (pic.dollar) rev.push_back('$');
  if (negative)
    rev.push_back('-');
  else if (pic.plus)
    rev.push_back('+');

  const size_t width = picture.size();
  const bool overflow = rev.size() > width;
  // The text is reversed, so padding lands on the left, and so does the cut when it is too long:
  // 12345 in "###" keeps 345 and shows "%45".
  rev.resize(width, pic.stars ? '*' : ' ');
  std::string out(rev.rbegin(), rev.rend());
  if (overflow && !out.empty()) out[0] = '%';
  return out;
}

}  // namespace lm
