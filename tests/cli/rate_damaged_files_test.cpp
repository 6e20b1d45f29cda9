// Damaged season files made from the shipped season with a fixed seed, so
// every build tries the same ones: the check and the start-up length test
// find every short file, and `rate` either rates or fails with a message,
// never reading a damaged file as sound.
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "support/classic_season.h"
#include "cli/rate_command.h"
#include "database/season_check.h"
#include "records/season_files.h"
#include "support/screen_assert.h"
#include "support/sound_season.h"

namespace lm {
namespace {

using test::SoundSeason;
using test::TempDir;

// Random byte damage: flipped bytes, a cut, bytes added.
void Damage(std::vector<uint8_t>& b, std::mt19937& rng) {
  auto pick = [&](size_t lo, size_t hi) { return std::uniform_int_distribution<size_t>(lo, hi)(rng); };
  switch (pick(0, 2)) {
    case 0:
      for (size_t k = pick(1, 8); k > 0 && !b.empty(); --k)
        b[pick(0, b.size() - 1)] = static_cast<uint8_t>(pick(0, 255));
      break;
    case 1: b.resize(pick(0, b.size())); break;
    default:
      for (size_t k = pick(1, 40); k > 0; --k) b.push_back(static_cast<uint8_t>(pick(0, 255)));
  }
}

TEST(Mutation, DamagedFilesAreFoundOrRatedNeverMisread) {
  std::mt19937 rng(8);
  const char* const files[] = {kScheduleFile, kLastSeasonFile, kTeamsFile, kBetsFile, kPicksFile};
  TempDir dir;
  for (int i = 0; i < 600; ++i) {
    SeasonBytes season = SoundSeason();
    const char* file = files[std::uniform_int_distribution<int>(0, 4)(rng)];
    Damage(*season.files[file], rng);
    const std::vector<SeasonProblem> problems = CheckSeason(season);
    const std::vector<uint8_t>& bytes = *season.files[file];
    const std::string shortReason = ShortFileReason(kClassicShape, file, static_cast<int64_t>(bytes.size()));
    if (!shortReason.empty()) {
      bool listed = false;
      for (const SeasonProblem& p : problems) listed = listed || (p.file == file && p.record == 0);
      ASSERT_TRUE(listed) << "case " << i << ": " << shortReason;
    }
    if (i % 6 != 0) continue;  // the files on disk, and `rate` on them, for a sixth of the cases
    for (const auto& [name, b] : season.files) dir.Write(name, std::string(b->begin(), b->end()));
    ASSERT_EQ(FindDamagedSeasonFile(dir.path(), kClassicShape).has_value(), !shortReason.empty()) << "case " << i;
    std::ostringstream out, err;
    const int status = RunRate({"--data", dir.path(), "--week", "9", "--all"}, out, err, 961001);
    ASSERT_TRUE(status == 0 || status == 1) << "case " << i << ": " << err.str();
    if (status == 1) {
      ASSERT_FALSE(err.str().empty()) << "case " << i;
      ASSERT_EQ(out.str(), "") << "case " << i;
    }
    if (!shortReason.empty() && file != std::string(kBetsFile) && file != std::string(kPicksFile)) {
      ASSERT_EQ(status, 1) << "case " << i << ": a damaged file was read: " << out.str();
    }
    std::istringstream lines(out.str());
    for (std::string line; std::getline(lines, line);) {
      const size_t at = line.find(" homeGames=");
      if (at == std::string::npos) continue;
      ASSERT_LE(std::stoi(line.substr(at + 11)), 11) << "case " << i << ": " << line;
    }
  }
}

}  // namespace
}  // namespace lm
