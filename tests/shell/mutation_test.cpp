// The whole program on damaged files, made from the shipped season with a
// fixed seed: the settings, the help index and text, the opening screen and
// the season files each damaged in turn. Every run either refuses at
// start-up with its message or runs the script to its end.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "database/shipped_season.h"
#include "program_fixture.h"

namespace lm::test {
namespace {

std::string Damaged(std::string b, std::mt19937& rng) {
  auto pick = [&](size_t lo, size_t hi) { return std::uniform_int_distribution<size_t>(lo, hi)(rng); };
  switch (pick(0, 3)) {
    case 0:
      for (size_t k = pick(1, 16); k > 0 && !b.empty(); --k) b[pick(0, b.size() - 1)] = static_cast<char>(pick(0, 255));
      break;
    case 1: b.resize(pick(0, b.size())); break;
    case 2:
      for (size_t k = pick(1, 64); k > 0; --k) b.push_back(static_cast<char>(pick(0, 255)));
      break;
    default:
      // A 16- or 32-bit field set to an extreme, as a torn write might leave it.
      if (b.size() >= 4) {
        const size_t at = pick(0, b.size() - 4);
        const char extreme = pick(0, 1) ? '\xff' : '\x7f';
        for (size_t k = 0; k < (pick(0, 1) ? 2u : 4u); ++k) b[at + k] = k == 0 ? extreme : '\xff';
      }
  }
  return b;
}

// 350 cases in 7 shards of 50, each case with its own seed, so that the
// shards run side by side; every shard damages each of the files in turn.
constexpr int kShards = 7, kCasesPerShard = 50;

struct Mutation : ::testing::TestWithParam<int> {};

TEST_P(Mutation, TheProgramRefusesOrRunsOnDamagedFiles) {
  const char* const files[] = {"CONFIG.DAT",   "LMK.IDX",      "LMK.TXT",     "LMK_OPN.DAT",
                               "SCHED96P.DAT", "STATS95P.DAT", "TEAMS96P.DAT"};
  int refused = 0, ran = 0;
  const int first = GetParam() * kCasesPerShard;
  for (int i = first; i < first + kCasesPerShard; ++i) {
    std::mt19937 rng(static_cast<std::mt19937::result_type>(1996 + i));
    TempDir dir;
    std::string error;
    ASSERT_TRUE(WriteShippedSeason(dir.path() + "/s", &error)) << error;
    const std::string season = dir.path() + "/s";
    const char* file = files[i % std::size(files)];
    std::string bytes =
        file == std::string("CONFIG.DAT") ? std::string("\x03\x00\x64\x00\x00\x00\x0b\x00\x00\x00", 10) : [&] {
          const std::vector<uint8_t> b = ShippedBytes(file);
          return std::string(b.begin(), b.end());
        }();
    dir.Write(std::string("s/") + file, Damaged(bytes, rng));

    Program p(season);
    p.con.Type("x");
    p.con.Named("F1").Named("PgDn").Named("Down").Named("End").Named("Esc");
    p.con.Alt('s').Named("Down").Named("Down").Named("Down").Named("F1").Named("PgDn").Named("Esc").Named("Esc");
    p.con.Alt('d').Named("Enter").Named("Esc").Named("Esc").Named("Esc");
    p.con.Named("F10").Type("Y");
    const int status = p.Run();
    if (!p.state.startupError.empty()) {
      ++refused;
      ASSERT_EQ(status, 1) << "case " << i << " (" << file << ")";
    } else {
      ++ran;
      ASSERT_TRUE(p.state.exited || p.con.ScriptDone()) << "case " << i << " (" << file << ")";
    }
  }
  // Both outcomes are reached in every shard.
  EXPECT_GT(refused, 1);
  EXPECT_GT(ran, 14);
}

INSTANTIATE_TEST_SUITE_P(Shards, Mutation, ::testing::Range(0, kShards));

}  // namespace
}  // namespace lm::test
