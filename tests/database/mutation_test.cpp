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

#include "support/classic_season.h"
#include "database/import.h"
#include "database/season_check.h"
#include "records/season_files.h"
#include "support/screen_assert.h"
#include "support/sound_season.h"

namespace lm {
namespace {

using test::SoundSeason;

void PutWord(std::vector<uint8_t>& b, size_t at, int v) {
  const auto u = static_cast<uint16_t>(static_cast<int16_t>(v));
  b[at] = static_cast<uint8_t>(u & 0xFF);
  b[at + 1] = static_cast<uint8_t>(u >> 8);
}

// One field with a range, where a planted value outside it must be found.
struct Plant {
  const char* file;
  int record;
  int length;
  int offset;
  const char* field;
  int lo, hi;
};

Plant RandomPlant(std::mt19937& rng) {
  auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
  static const char* const kGameFields[] = {
      "week", "visitor",    "visitorPoints", "visitorRushYards", "visitorPassYards", "visitorTurnovers",
      "home", "homePoints", "homeRushYards", "homePassYards",    "homeTurnovers"};
  switch (pick(0, 5)) {
    case 0: return {kScheduleFile, HomeFieldRecord(pick(1, kTeams)), 2, 0, "HomeFieldValue", 0, 9};
    case 1:
    case 2: {
      const bool last = pick(0, 1) == 1;
      const int team = pick(1, kTeams), slot = pick(0, kSlots - 1), f = pick(0, 10);
      const int rec = last ? LastSeasonRecordNumber(team, slot) : GameRecordNumber(team, slot);
      const int lo = f == 0 ? 1 : (f == 1 || f == 6) ? 1 : -99;
      const int hi = f == 0 ? kRegularWeeks : (f == 1 || f == 6) ? kTeams : 999;
      return {last ? kLastSeasonFile : kScheduleFile, rec, 24, 2 * f, kGameFields[f], lo, hi};
    }
    case 3: return {kTeamsFile, DivisionRecord(pick(1, kTeams)), 2, 0, "division", 1, 6};
    case 4: {
      static const std::pair<int, const char*> kBet[] = {{0, "week"}, {6, "team1"}, {10, "team2"}};
      const auto& [offset, field] = kBet[pick(0, 2)];
      return {kBetsFile, 1, 22, offset, field, offset == 0 ? 1 : 1, offset == 0 ? kWeeks : kTeams};
    }
    default: {
      static const std::pair<int, const char*> kPick[] = {{0, "week"}, {4, "pickedTeam"}, {6, "otherTeam"}};
      const auto& [offset, field] = kPick[pick(0, 2)];
      return {kPicksFile, 1, 20, offset, field, 1, offset == 0 ? kWeeks : kTeams};
    }
  }
}

int OutOfRange(std::mt19937& rng, int lo, int hi) {
  const int choices[] = {lo - 1, hi + 1, -32768, 32767, lo - 1000, hi + 1000};
  int v = choices[std::uniform_int_distribution<int>(0, 5)(rng)];
  return v < -32768 ? -32768 : (v > 32767 ? 32767 : v);
}

TEST(Mutation, EveryPlantedOutOfRangeFieldIsFound) {
  std::mt19937 rng(19961001);
  for (int i = 0; i < 3000; ++i) {
    SeasonBytes season = SoundSeason();
    const Plant p = RandomPlant(rng);
    const int value = OutOfRange(rng, p.lo, p.hi);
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
  std::string& line = lines[pick(0, lines.size() - 1)];
  std::vector<std::string> fields;
  std::stringstream ss(line);
  for (std::string f; std::getline(ss, f, ',');) fields.push_back(f);
  if (fields.empty()) fields.emplace_back();
  static const char* const kJunk[] = {"",  "-1", "0",    "31", "100", "-100", "99.5",  "40.55", "3.3",        "1e3",
                                      "x", "\"", "1996", "22", "2",   "-7",   "32768", " 7",    "1996-02-30", "7,8"};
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
    for (const OutputFile& f : files) season.files[f.name] = f.bytes;
    season.files[kBetsFile] = std::nullopt;
    season.files[kPicksFile] = std::nullopt;
    const std::vector<SeasonProblem> problems = CheckSeason(season);
    ASSERT_TRUE(problems.empty()) << "case " << i << ": " << ProblemText(problems[0]);
  }
  // Both ways are tried: the changes are not all fatal, nor all harmless.
  EXPECT_GT(refused, 50);
  EXPECT_GT(built, 20);
}

}  // namespace
}  // namespace lm
