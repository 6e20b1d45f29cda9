// The rules of the record fields in a season of given limits.
#include "records/record_fields.h"

#include <algorithm>

namespace lm {

SeasonLimits LimitsOf(const SeasonShape& shape) {
  return {shape.teams, shape.Weeks(), shape.regularWeeks, shape.divisions};
}

// Team and division counts come from the current shape; only the week counts are last season's
// own.
SeasonLimits LastSeasonLimitsOf(const SeasonShape& shape) {
  return {shape.teams, shape.lastRegularWeeks + kPlayoffRounds, shape.lastRegularWeeks, shape.divisions};
}

ValueRange RangeOf(const FieldRule& rule, const SeasonLimits& limits) {
  switch (rule.bound) {
    case Bound::kAny:
    // The default range 0..-1 holds no value, so for kOneOf Allows() decides by the list alone.
    case Bound::kOneOf: return {};
    case Bound::kFixed: return {rule.lo, rule.hi};
    case Bound::kTeam: return {1, limits.teams};
    case Bound::kWeek: return {1, limits.weeks};
    case Bound::kRegularWeek: return {1, limits.regularWeeks};
    case Bound::kDivision: return {1, limits.divisions};
  }
  return {};
}

bool Allows(const FieldRule& rule, const SeasonLimits& limits, int value) {
  // Must come first: kAny's range is empty too, so the tests below would refuse values it lets
  // stand.
  if (rule.bound == Bound::kAny) return true;
  const ValueRange r = RangeOf(rule, limits);
  if (value >= r.lo && value <= r.hi) return true;
  // With kVigRates, 90 is found and stands, 95 is not; an empty list refuses whatever the range
  // did.
  return std::find(rule.alsoAllowed.begin(), rule.alsoAllowed.end(), value) != rule.alsoAllowed.end();
}

}  // namespace lm
