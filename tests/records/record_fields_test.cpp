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
      {FieldOf(kGameFields, &GameRecord::week).rule, classic, 17, true},
      {FieldOf(kGameFields, &GameRecord::week).rule, classic, 18, false},
      {FieldOf(kGameFields, &GameRecord::week).rule, now, 18, true},
      {FieldOf(kGameFields, &GameRecord::week).rule, last, 18, false},  // last season had 17
      {FieldOf(kGameFields, &GameRecord::week).rule, classic, 0, false},
      {FieldOf(kGameFields, &GameRecord::home).rule, classic, 30, true},
      {FieldOf(kGameFields, &GameRecord::home).rule, classic, 31, false},
      {FieldOf(kGameFields, &GameRecord::home).rule, now, 32, true},
      {kResultRule, classic, -99, true},
      {kResultRule, classic, -100, false},
      {kResultRule, classic, 999, true},
      {kResultRule, classic, 1000, false},
      {FieldOf(kGameFields, &GameRecord::homeSpread).rule, classic, -32768, true},  // no rule
      {FieldOf(kBetFields, &BetRecord::week).rule, classic, 21, true},
      {FieldOf(kBetFields, &BetRecord::week).rule, classic, 22, false},
      {FieldOf(kBetFields, &BetRecord::week).rule, now, 22, true},
      {FieldOf(kBetFields, &BetRecord::betType).rule, classic, -1, true},
      {FieldOf(kBetFields, &BetRecord::betType).rule, classic, 0, true},
      {FieldOf(kBetFields, &BetRecord::betType).rule, classic, 2, true},
      {FieldOf(kBetFields, &BetRecord::betType).rule, classic, 3, false},
      {FieldOf(kBetFields, &BetRecord::betType).rule, classic, -2, false},
      {FieldOf(kBetFields, &BetRecord::amount).rule, classic, kMostBetAmount, true},
      {FieldOf(kBetFields, &BetRecord::amount).rule, classic, kMostBetAmount + 1, false},
      {FieldOf(kPickFields, &PickRecord::pickSide).rule, classic, 1, true},
      {FieldOf(kPickFields, &PickRecord::pickSide).rule, classic, 2, false},
      {FieldOf(kPickFields, &PickRecord::line).rule, classic, -999, true},
      {FieldOf(kPickFields, &PickRecord::line).rule, classic, -1000, true},  // no line
      {FieldOf(kPickFields, &PickRecord::line).rule, classic, 1001, false},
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
  for (const RecordField<BetRecord>& f : kBetFields) bet.*f.member = static_cast<int16_t>(-n++ * 257);
  const auto bytes = EncodeBet(bet);
  for (const RecordField<BetRecord>& f : kBetFields)
    EXPECT_EQ(GetInt16(bytes.data() + f.offset), bet.*f.member) << f.name;
  EXPECT_EQ(DecodeBet(bytes.data()), bet);

  GameRecord game;
  game.week = 3;
  game.homeSpread = -35;
  const auto g = EncodeGame(game);
  EXPECT_EQ(GetInt16(g.data() + FieldOf(kGameFields, &GameRecord::homeSpread).offset), -35);
  EXPECT_EQ(std::string(FieldOf(kPickFields, &PickRecord::otherTeam).name), "otherTeam");
  EXPECT_EQ(FieldOf(kPickFields, &PickRecord::otherTeam).offset, 6);
}

}  // namespace
}  // namespace lm
