// The record field tables: their rules at the edges of their ranges, and
// the codecs laying each field where its table says.
#include "records/record_fields.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "common/little_endian.h"

namespace lm {
namespace {

TEST(RecordFields, RulesAtTheEdgesOfTheirRanges) {
  SeasonShape modern;
  modern.teams = 32;
  modern.divisions = 8;
  modern.slots = 17;
  modern.regularWeeks = 18;
  modern.lastSlots = 16;
  modern.lastRegularWeeks = 17;
  const SeasonLimits classic = LimitsOf(SeasonShape{}), now = LimitsOf(modern), last = LastSeasonLimitsOf(modern);
  struct Case {
    FieldRule rule;
    SeasonLimits limits;
    int value;
    bool allowed;
  };
  const Case cases[] = {
      {FieldOf<&GameRecord::week>(kGameFields).rule, classic, 17, true},
      {FieldOf<&GameRecord::week>(kGameFields).rule, classic, 18, false},
      {FieldOf<&GameRecord::week>(kGameFields).rule, now, 18, true},
      {FieldOf<&GameRecord::week>(kGameFields).rule, last, 18, false},  // last season had 17
      {FieldOf<&GameRecord::week>(kGameFields).rule, classic, 0, false},
      {FieldOf<&GameRecord::home>(kGameFields).rule, classic, 30, true},
      {FieldOf<&GameRecord::home>(kGameFields).rule, classic, 31, false},
      {FieldOf<&GameRecord::home>(kGameFields).rule, now, 32, true},
      {kResultRule, classic, -99, true},
      {kResultRule, classic, -100, false},
      {kResultRule, classic, 999, true},
      {kResultRule, classic, 1000, false},
      {FieldOf<&GameRecord::homeSpread>(kGameFields).rule, classic, -32768, true},  // no rule
      {FieldOf<&BetRecord::week>(kBetFields).rule, classic, 21, true},
      {FieldOf<&BetRecord::week>(kBetFields).rule, classic, 22, false},
      {FieldOf<&BetRecord::week>(kBetFields).rule, now, 22, true},
      {FieldOf<&BetRecord::betType>(kBetFields).rule, classic, -1, true},
      {FieldOf<&BetRecord::betType>(kBetFields).rule, classic, 0, true},
      {FieldOf<&BetRecord::betType>(kBetFields).rule, classic, 2, true},
      {FieldOf<&BetRecord::betType>(kBetFields).rule, classic, 3, false},
      {FieldOf<&BetRecord::betType>(kBetFields).rule, classic, -2, false},
      {FieldOf<&BetRecord::amount>(kBetFields).rule, classic, kMostBetAmount, true},
      {FieldOf<&BetRecord::amount>(kBetFields).rule, classic, kMostBetAmount + 1, false},
      {FieldOf<&PickRecord::pickSide>(kPickFields).rule, classic, 1, true},
      {FieldOf<&PickRecord::pickSide>(kPickFields).rule, classic, 2, false},
      {FieldOf<&PickRecord::line>(kPickFields).rule, classic, -999, true},
      {FieldOf<&PickRecord::line>(kPickFields).rule, classic, -1000, true},  // no line
      {FieldOf<&PickRecord::line>(kPickFields).rule, classic, 1001, false},
      {kBetTotalsRule, classic, 1000, false},  // a totals bet has its line
      {kTotalsLineField.rule, classic, 0, true},
      {kTotalsLineField.rule, classic, 999, true},
      {kTotalsLineField.rule, classic, 1000, true},  // no line
      {kTotalsLineField.rule, classic, -1000, true},
      {kTotalsLineField.rule, classic, 1001, false},
      {kTotalsLineField.rule, classic, -1, false},
      {kDivisionField.rule, classic, 6, true},
      {kDivisionField.rule, classic, 7, false},
      {kDivisionField.rule, now, 8, true},
      {kSettingsFields[1].rule, {}, 50, true},  // vig rates
      {kSettingsFields[1].rule, {}, 40, false},
      {kSettingsFields[3].rule, {}, 3, false},  // games used
      {kSettingsFields[3].rule, {}, 11, true},
  };
  for (const Case& c : cases) EXPECT_EQ(Allows(c.rule, c.limits, c.value), c.allowed) << c.value;
}

TEST(RecordFields, EachFieldIsWhereItsTableSays) {
  // A record whose every field holds its own number: the encoded word at
  // each table offset is that field's, and decoding gives the record back.
  BetRecord bet;
  int16_t n = 1;
  for (const RecordField<BetRecord>& f : kBetFields) f.set(bet, static_cast<int16_t>(-n++ * 257));
  const auto bytes = EncodeBet(bet);
  for (const RecordField<BetRecord>& f : kBetFields)
    EXPECT_EQ(GetInt16(bytes.data() + f.offset), f.get(bet)) << f.name;
  EXPECT_EQ(DecodeBet(bytes.data()), bet);

  GameRecord game;
  game.week = 3;
  game.homeSpread = -35;
  const auto g = EncodeGame(game);
  EXPECT_EQ(GetInt16(g.data() + FieldOf<&GameRecord::homeSpread>(kGameFields).offset), -35);
  EXPECT_EQ(std::string(FieldOf<&PickRecord::otherTeam>(kPickFields).name), "otherTeam");
  EXPECT_EQ(FieldOf<&PickRecord::otherTeam>(kPickFields).offset, 6);
}

// A record of a number and a flag, and tables over it: the right one, one
// naming a member twice, one with a gap.
enum class Mark : int16_t { kOn = -1, kOff = 0 };
struct NumberAndFlag {
  int16_t number = 0;
  Mark flag = Mark::kOn;  // not 0 when new
};
constexpr RecordField<NumberAndFlag> kBoth[] = {Field<&NumberAndFlag::number>("number", 0, 2, kNoRule),
                                                Field<&NumberAndFlag::flag>("flag", 2, 2, kNoRule)};
constexpr RecordField<NumberAndFlag> kTwice[] = {Field<&NumberAndFlag::number>("number", 0, 2, kNoRule),
                                                 Field<&NumberAndFlag::number>("again", 2, 2, kNoRule)};
constexpr RecordField<NumberAndFlag> kGap[] = {Field<&NumberAndFlag::number>("number", 0, 2, kNoRule),
                                               Field<&NumberAndFlag::flag>("flag", 4, 2, kNoRule)};

TEST(RecordFields, ATableNamesEachMemberOnceAndFindsIt) {
  EXPECT_TRUE(CoversRecord(kBoth, 4));
  EXPECT_FALSE(CoversRecord(kTwice, 4));
  EXPECT_FALSE(CoversRecord(kGap, 4));
  EXPECT_FALSE(CoversRecord(kBoth, 6));
  constexpr const RecordField<NumberAndFlag>& flag = FieldOf<&NumberAndFlag::flag>(kBoth);
  EXPECT_STREQ(flag.name, "flag");
  // A flag's code outside its enumerators is held and read back as stored.
  NumberAndFlag r;
  flag.set(r, 7);
  EXPECT_EQ(flag.get(r), 7);
  EXPECT_EQ(r.number, 0);
}

}  // namespace
}  // namespace lm
