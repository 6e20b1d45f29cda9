// The fields of every fixed-length record kind, each named once: its name
// (as the check's messages give it), its offset and width in the record,
// and the rule its stored values follow. The codecs encode and decode
// through these tables, the season check takes its offsets, names and
// ranges from them, and the damage tests plant values by them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

#include "records/season_files.h"
#include "records/season_shape.h"

namespace lm {

// Which values a field may hold.
enum class Bound : uint8_t {
  kAny,          // every value (no rule)
  kOneOf,        // only the listed values
  kFixed,        // lo..hi
  kTeam,         // a team of the season, 1..teams
  kWeek,         // a week of the season, 1..weeks
  kRegularWeek,  // a regular-season week, 1..regular weeks
  kDivision,     // a division of the season, 1..divisions
};

struct FieldRule {
  Bound bound = Bound::kAny;
  int lo = 0, hi = 0;                    // the range of kFixed
  std::span<const int16_t> alsoAllowed;  // values allowed besides the range (the only ones for kOneOf)
};
inline constexpr FieldRule kNoRule{Bound::kAny, 0, 0, {}};
constexpr FieldRule BoundRule(Bound bound) { return {bound, 0, 0, {}}; }
constexpr FieldRule FixedRule(int lo, int hi, std::span<const int16_t> alsoAllowed = {}) {
  return {Bound::kFixed, lo, hi, alsoAllowed};
}
constexpr FieldRule OneOfRule(std::span<const int16_t> values) { return {Bound::kOneOf, 0, 0, values}; }
constexpr bool SameRule(const FieldRule& a, const FieldRule& b) {
  return a.bound == b.bound && a.lo == b.lo && a.hi == b.hi && a.alsoAllowed.data() == b.alsoAllowed.data() &&
         a.alsoAllowed.size() == b.alsoAllowed.size();
}

// The season's numbers a rule's range is taken from: this season's, or
// last season's for the blocks of the last season's file.
struct SeasonLimits {
  int teams = 0;
  int weeks = 0;
  int regularWeeks = 0;
  int divisions = 0;
};
SeasonLimits LimitsOf(const SeasonShape& shape);
SeasonLimits LastSeasonLimitsOf(const SeasonShape& shape);

struct ValueRange {
  int lo = 0, hi = -1;  // empty for kAny and kOneOf
};
// The range of the rule in a season of those limits.
ValueRange RangeOf(const FieldRule& rule, const SeasonLimits& limits);
// Whether the rule lets value stand (kAny lets every value stand).
bool Allows(const FieldRule& rule, const SeasonLimits& limits, int value);

// The record kind and the member type of a pointer to a record's member.
template <class P>
struct MemberOf;
template <class R, class T>
struct MemberOf<T R::*> {
  using Record = R;
  using Type = T;
};

// The stored code of the member M (an int16_t, or a flag enum whose
// underlying type is int16_t, so that any stored code is held), and the
// member set from a stored code: the one conversion of a flag to its code.
template <auto M>
constexpr int16_t StoredCode(const typename MemberOf<decltype(M)>::Record& r) {
  static_assert(sizeof(typename MemberOf<decltype(M)>::Type) == sizeof(int16_t));
  return static_cast<int16_t>(r.*M);
}
template <auto M>
constexpr void SetStoredCode(typename MemberOf<decltype(M)>::Record& r, int16_t code) {
  r.*M = static_cast<typename MemberOf<decltype(M)>::Type>(code);
}

// One 16-bit little-endian integer field of a record kind R.
template <class R>
struct RecordField {
  const char* name;
  int offset;  // bytes from the record's start
  int width;   // bytes
  int16_t (*get)(const R&);      // the member's stored code
  void (*set)(R&, int16_t);      // the member from a stored code
  FieldRule rule;
};

// The table entry of the member M.
template <auto M>
constexpr RecordField<typename MemberOf<decltype(M)>::Record> Field(const char* name, int offset, int width,
                                                                      FieldRule rule) {
  return {name, offset, width, &StoredCode<M>, &SetStoredCode<M>, rule};
}

// One integer record of a file of 2-byte records (the home-field values,
// the divisions, the totals lines, CONFIG.DAT's settings).
struct WordField {
  const char* name;
  int length;  // the record's length: the field is the whole record
  FieldRule rule;
};

// ---- The rules ----
// Results are whole numbers -99..999 once entered (0 before).
inline constexpr FieldRule kResultRule = FixedRule(-99, 999);
// The most a bet's amount may be (the amount's field takes no more).
inline constexpr int kMostBetAmount = 32750;
// The stored code of a flag enumerator.
template <class E>
constexpr int16_t CodeOf(E flag) {
  return static_cast<int16_t>(flag);
}
inline constexpr int16_t kBetTypes[] = {CodeOf(BetType::kTeam), CodeOf(BetType::kUnder), CodeOf(BetType::kOver),
                                        CodeOf(BetType::kDeleted)};
inline constexpr int16_t kBetResults[] = {CodeOf(BetResult::kNotGraded), CodeOf(BetResult::kWon),
                                          CodeOf(BetResult::kLost), CodeOf(BetResult::kPush)};
inline constexpr int16_t kPickSides[] = {CodeOf(PickSide::kHome), CodeOf(PickSide::kVisitor),
                                         CodeOf(PickSide::kWithdrawn)};
inline constexpr int16_t kNoLines[] = {kNoLineSpread, -kNoLineSpread};
inline constexpr int16_t kVigRates[] = {100, 90, 80, 70, 60, 50, 0};
// A spread in tenths: within the spread field's -99.9..99.9 points, or no line.
inline constexpr FieldRule kSpreadRule = FixedRule(-999, 999, kNoLines);
// A bet's totals line in tenths: 0..99.9 points.
inline constexpr FieldRule kBetTotalsRule = FixedRule(0, 999);

// ---- Game records (the schedule and last season's file) ----
// The week's rule is a team's block's: a playoff slot holds its own week.
inline constexpr RecordField<GameRecord> kGameFields[] = {
    Field<&GameRecord::week>("week", 0, 2, BoundRule(Bound::kRegularWeek)),
    Field<&GameRecord::visitor>("visitor", 2, 2, BoundRule(Bound::kTeam)),
    Field<&GameRecord::visitorPoints>("visitorPoints", 4, 2, kResultRule),
    Field<&GameRecord::visitorRushYards>("visitorRushYards", 6, 2, kResultRule),
    Field<&GameRecord::visitorPassYards>("visitorPassYards", 8, 2, kResultRule),
    Field<&GameRecord::visitorTurnovers>("visitorTurnovers", 10, 2, kResultRule),
    Field<&GameRecord::home>("home", 12, 2, BoundRule(Bound::kTeam)),
    Field<&GameRecord::homePoints>("homePoints", 14, 2, kResultRule),
    Field<&GameRecord::homeRushYards>("homeRushYards", 16, 2, kResultRule),
    Field<&GameRecord::homePassYards>("homePassYards", 18, 2, kResultRule),
    Field<&GameRecord::homeTurnovers>("homeTurnovers", 20, 2, kResultRule),
    Field<&GameRecord::homeSpread>("homeSpread", 22, 2, kNoRule),  // tenths; only the copies' agreement is checked
};

// ---- Bets (BETSyyP.DAT) ----
// The line is a spread (kSpreadRule) or a totals line (kBetTotalsRule) by
// the bet's type, so it has no rule of its own.
inline constexpr RecordField<BetRecord> kBetFields[] = {
    Field<&BetRecord::week>("week", 0, 2, BoundRule(Bound::kWeek)),
    Field<&BetRecord::betType>("betType", 2, 2, OneOfRule(kBetTypes)),
    Field<&BetRecord::result>("result", 4, 2, OneOfRule(kBetResults)),
    Field<&BetRecord::team1>("team1", 6, 2, BoundRule(Bound::kTeam)),
    Field<&BetRecord::team1Score>("team1Score", 8, 2, kNoRule),
    Field<&BetRecord::team2>("team2", 10, 2, BoundRule(Bound::kTeam)),
    Field<&BetRecord::team2Score>("team2Score", 12, 2, kNoRule),
    Field<&BetRecord::team1Home>("team1Home", 14, 2, kNoRule),
    Field<&BetRecord::line>("line", 16, 2, kNoRule),
    Field<&BetRecord::amount>("amount", 18, 2, FixedRule(0, kMostBetAmount)),
    Field<&BetRecord::vig>("vig", 20, 2, FixedRule(0, 1000)),  // tenths of a percent
};

// ---- Picks (PICKSyyP.DAT) ----
inline constexpr RecordField<PickRecord> kPickFields[] = {
    Field<&PickRecord::week>("week", 0, 2, BoundRule(Bound::kWeek)),
    Field<&PickRecord::pickSide>("pickSide", 2, 2, OneOfRule(kPickSides)),
    Field<&PickRecord::pickedTeam>("pickedTeam", 4, 2, BoundRule(Bound::kTeam)),
    Field<&PickRecord::otherTeam>("otherTeam", 6, 2, BoundRule(Bound::kTeam)),
    Field<&PickRecord::line>("line", 8, 2, kSpreadRule),
    Field<&PickRecord::reserved>("reserved", 10, 2, kNoRule),
    Field<&PickRecord::lastYearStats>("lastYearStats", 12, 2, kNoRule),
    Field<&PickRecord::gamesUsed>("gamesUsed", 14, 2, kNoRule),
    Field<&PickRecord::pickedScore>("pickedScore", 16, 2, kNoRule),
    Field<&PickRecord::otherScore>("otherScore", 18, 2, kNoRule),
};

// ---- Records of one integer ----
inline constexpr WordField kHomeFieldField{"HomeFieldValue", 2, FixedRule(0, 9)};       // schedule
inline constexpr WordField kDivisionField{"division", 2, BoundRule(Bound::kDivision)};  // teams file
// LINESyyP.DAT: a line 0..99.9 points in tenths, or no line.
inline constexpr WordField kTotalsLineField{"totalsLine", 2, FixedRule(0, 999, kNoLines)};
// CONFIG.DAT's records 1..5, in their order.
inline constexpr WordField kSettingsFields[] = {
    {"ColourScheme", 2, FixedRule(1, 7)},        // the scheme's number
    {"VigRate", 2, OneOfRule(kVigRates)},        // tenths of a percent
    {"AutoVig", 2, FixedRule(-1, 0)},            // -1 automatic, 0 manual
    {"PreviousGamesUsed", 2, FixedRule(4, 11)},  // games
    {"DeleteImportFile", 2, FixedRule(-1, 0)},   // -1 on, 0 off
};

// A member is known by what it holds, function pointers not being
// comparable while compiling: a record whose every field holds 0 but the
// member M, which holds 1, shows M's entry as the one that reads 1.
template <auto M, class R, size_t N>
constexpr bool IsFieldOf(const RecordField<R> (&table)[N], const RecordField<R>& field) {
  R r{};
  for (const RecordField<R>& f : table) f.set(r, 0);
  SetStoredCode<M>(r, 1);
  return field.get(r) == 1;
}

// The entry of the record's member M in its table.
template <auto M, class R, size_t N>
consteval const RecordField<R>& FieldOf(const RecordField<R> (&table)[N]) {
  for (const RecordField<R>& f : table)
    if (IsFieldOf<M>(table, f)) return f;
  throw "not a field of the table";
}

// Whether the table lays its fields one after the other from byte 0 to the
// record's length, every one 2 bytes wide and a different member of R, so
// that every member of R (a record of 16-bit fields only) has its field:
// each field set to its own number reads it back once all are set.
template <class R, size_t N>
constexpr bool CoversRecord(const RecordField<R> (&table)[N], int length) {
  int at = 0;
  R r{};
  for (size_t i = 0; i < N; ++i) {
    if (table[i].offset != at || table[i].width != 2) return false;
    table[i].set(r, static_cast<int16_t>(i + 1));
    at += table[i].width;
  }
  for (size_t i = 0; i < N; ++i)
    if (table[i].get(r) != static_cast<int16_t>(i + 1)) return false;
  return at == length && sizeof(R) == N * sizeof(int16_t);
}

static_assert(CoversRecord(kGameFields, kGameRecordLength));
static_assert(CoversRecord(kBetFields, kBetRecordLength));
static_assert(CoversRecord(kPickFields, kPickRecordLength));

}  // namespace lm
