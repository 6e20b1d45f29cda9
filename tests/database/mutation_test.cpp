// A few thousand damaged season files and CSV inputs, made from the shipped
// season and the sample data with a fixed seed, so every build tries the
// same ones: the check finds every out-of-range field planted, and the
// import either refuses with a located message or builds a season the check
// finds sound.
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "database/import.h"
#include "database/season_check.h"
#include "database/settings_file.h"
#include "database/totals_lines.h"
#include "records/record_fields.h"
#include "records/season_files.h"
#include "support/classic_season.h"
#include "support/screen_assert.h"
#include "support/sound_season.h"

namespace lm {
namespace {

using test::SoundSeason;

// The value is stored as a signed 16-bit word, low byte first: -99 is 0xFF9D and becomes 9D FF.
// The caller must see to it that at + 1 is inside b and that v fits in 16 bits.
void PutWord(std::vector<uint8_t>& b, size_t at, int v) {
  const auto u = static_cast<uint16_t>(static_cast<int16_t>(v));
  b[at] = static_cast<uint8_t>(u & 0xFF);
  b[at + 1] = static_cast<uint8_t>(u >> 8);
}

// One field with a rule, where a planted value the rule does not allow must be found.
struct Plant {
  const char* file;
  int record;
  int length;
  int offset;
  const char* field;
  FieldRule rule;
  SeasonLimits limits;
};

// The fields of a table that have a rule.
template <class R, size_t N>
std::vector<const RecordField<R>*> RuledFields(const RecordField<R> (&table)[N]) {
  std::vector<const RecordField<R>*> out;
  for (const RecordField<R>& f : table)
    if (f.rule.bound != Bound::kAny) out.push_back(&f);
  return out;
}

// The record of a file of one-integer records.
Plant WordPlant(const char* file, int record, const WordField& f, const SeasonLimits& limits) {
  return {file, record, f.length, 0, f.name, f.rule, limits};
}

Plant RandomPlant(std::mt19937& rng) {
  auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
  auto one = [&](const auto& list) { return list[static_cast<size_t>(pick(0, static_cast<int>(list.size()) - 1))]; };
  static const auto kGame = RuledFields(kGameFields);
  static const auto kBet = RuledFields(kBetFields);
  static const auto kPick = RuledFields(kPickFields);
  const SeasonLimits limits = LimitsOf(kClassicShape);
  const int team = pick(1, kTeams);
  switch (pick(0, 7)) {
    case 0: return WordPlant(kScheduleFile, HomeFieldRecord(team), kHomeFieldField, limits);
    case 1:
    case 2: {
      const bool last = pick(0, 1) == 1;
      const int slot = pick(0, kSlots - 1);
      const RecordField<GameRecord>& f = *one(kGame);
      return {last ? kLastSeasonFile : kScheduleFile,
              last ? LastSeasonRecordNumber(team, slot) : GameRecordNumber(team, slot),
              kGameRecordLength,
              f.offset,
              f.name,
              f.rule,
              last ? LastSeasonLimitsOf(kClassicShape) : limits};
    }
    case 3: return WordPlant(kTeamsFile, DivisionRecord(team), kDivisionField, limits);
    case 4: {
      const RecordField<BetRecord>& f = *one(kBet);
      return {kBetsFile, 1, kBetRecordLength, f.offset, f.name, f.rule, limits};
    }
    case 5: {
      const RecordField<PickRecord>& f = *one(kPick);
      return {kPicksFile, 1, kPickRecordLength, f.offset, f.name, f.rule, limits};
    }
    case 6: return WordPlant(kTotalsLinesFile, pick(1, kClassicShape.ScheduleRecords()), kTotalsLineField, limits);
    default: {
      const int r = pick(1, static_cast<int>(std::size(kSettingsFields)));
      return WordPlant(kConfigFile, r, kSettingsFields[r - 1], limits);
    }
  }
}

// A value the plant's rule does not allow: just outside its range or its
// list, or an extreme.
int Disallowed(std::mt19937& rng, const Plant& p) {
  const ValueRange r = RangeOf(p.rule, p.limits);
  std::vector<int> choices{-32768, 32767};
  if (r.lo <= r.hi) choices.insert(choices.end(), {r.lo - 1, r.hi + 1, r.lo - 1000, r.hi + 1000});
  for (const int16_t v : p.rule.alsoAllowed) choices.insert(choices.end(), {v - 1, v + 1, v + 1000});
  std::erase_if(choices, [&](int v) { return v < -32768 || v > 32767 || Allows(p.rule, p.limits, v); });
  if (choices.empty()) {
    ADD_FAILURE() << p.field << ": its rule allows every value tried";
    return 0;
  }
  return choices[std::uniform_int_distribution<size_t>(0, choices.size() - 1)(rng)];
}

TEST(Mutation, EveryPlantedOutOfRangeFieldIsFound) {
  std::mt19937 rng(19961001);
  for (int i = 0; i < 3000; ++i) {
    SeasonBytes season = SoundSeason();
    // With the settings and the totals lines, so that their records are damaged too.
    const auto settings = EncodeSettings(Settings{});
    season.files[kConfigFile] = std::vector<uint8_t>(settings.begin(), settings.end());
    season.files[kTotalsLinesFile] = EncodeTotalsLines(kClassicShape, TotalsLines());
    const Plant p = RandomPlant(rng);
    const int value = Disallowed(rng, p);
    std::vector<uint8_t>& bytes = *season.files[p.file];
    PutWord(bytes, static_cast<size_t>((p.record - 1) * p.length + p.offset), value);
    bool found = false;
    for (const SeasonProblem& problem : CheckSeason(season))
      found = found || (problem.file == p.file && problem.record == p.record && problem.field == p.field &&
                        problem.value == std::to_string(value));
    ASSERT_TRUE(found) << "case " << i << ": " << p.file << " record " << p.record << " " << p.field << " = " << value;
  }
}

// A random change to one field of one line of the sample games.
std::string MutatedCsv(const std::string& text, std::mt19937& rng) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string l; std::getline(in, l);) lines.push_back(l);
  auto pick = [&](size_t lo, size_t hi) { return std::uniform_int_distribution<size_t>(lo, hi)(rng); };
  // The header can be drawn as well as a row. line refers into lines, so rewriting it changes the
  // text put together at the end.
  std::string& line = lines[pick(0, lines.size() - 1)];
  std::vector<std::string> fields;
  std::stringstream ss(line);
  // getline yields no field after a final comma, so a line that ends in one comes back a column
  // shorter.
  for (std::string f; std::getline(ss, f, ',');) fields.push_back(f);
  // An empty line gives no fields, and size() - 1 would then wrap around to a huge index.
  if (fields.empty()) fields.emplace_back();
  static const char* const kJunk[] = {"",  "-1", "0",    "31", "100", "-100", "99.5",  "40.55", "3.3",        "1e3",
                                      "x", "\"", "1996", "22", "2",   "-7",   "32768", " 7",    "1996-02-30", "7,8"};
  // Some of the junk breaks the shape of the row and not just a value: "7,8" adds a column, and a
  // lone quote opens a field that isn't closed.
  fields[pick(0, fields.size() - 1)] = kJunk[pick(0, std::size(kJunk) - 1)];
  line.clear();
  for (size_t k = 0; k < fields.size(); ++k) line += (k ? "," : "") + fields[k];
  std::string out;
  for (const std::string& l : lines) out += l + "\n";
  return out;
}

TEST(Mutation, ImportRefusesWithALocationOrBuildsASoundSeason) {
  const std::string games = test::ReadWholeFile(std::string(LM_SAMPLE_DATA_DIR) + "/games-1995-1996.csv");
  const std::string teams = test::ReadWholeFile(std::string(LM_SAMPLE_DATA_DIR) + "/teams-1996.csv");
  std::mt19937 rng(1995);
  int refused = 0, built = 0;
  for (int i = 0; i < 300; ++i) {
    // Every fifth case damages the teams and the others the games, so one text of each pair stays
    // intact.
    const bool teamsFile = i % 5 == 0;
    ImportInput in{"games.csv", teamsFile ? games : MutatedCsv(games, rng), "teams.csv",
                   teamsFile ? MutatedCsv(teams, rng) : teams, static_cast<int>(i % 18)};
    std::vector<OutputFile> files;
    std::string error;
    if (!BuildImportedSeason(in, &files, &error)) {
      ++refused;
      ASSERT_TRUE(error.rfind("games.csv", 0) == 0 || error.rfind("teams.csv", 0) == 0)
          << "case " << i << ": " << error;
      continue;
    }
    ++built;
    SeasonBytes season;
    // The built files go straight from memory into the check. Bets and picks are entered with no
    // bytes.
    for (const OutputFile& f : files) season.files[f.name] = f.bytes;
    season.files[kBetsFile] = std::nullopt;
    season.files[kPicksFile] = std::nullopt;
    const std::vector<SeasonProblem> problems = CheckSeason(season);
    // problems[0] is evaluated only when the assertion fails, and then the list has at least one
    // entry.
    ASSERT_TRUE(problems.empty()) << "case " << i << ": " << ProblemText(problems[0]);
  }
  // Both ways are tried: the changes are not all fatal, nor all harmless.
  EXPECT_GT(refused, 50);
  EXPECT_GT(built, 20);
}

}  // namespace
}  // namespace lm
