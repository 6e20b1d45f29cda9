// The classic season's files are the bytes they always were: the shipped
// season of `init` and the 1996 season imported from the sample data (no
// results, through week 8, every result), each season file compared with a
// digest of the file the program wrote before seasons had other shapes.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "cli/import_command.h"
#include "cli/init_command.h"
#include "support/sample_season.h"
#include "support/screen_assert.h"

namespace lm {
namespace {

using test::TempDir;

// FNV-1a, 64 bits.
uint64_t Digest(const std::string& bytes) {
  uint64_t h = 0xcbf29ce484222325ull;
  for (const char c : bytes) h = (h ^ static_cast<uint8_t>(c)) * 0x100000001b3ull;
  return h;
}

struct File {
  const char* name;
  size_t size;
  uint64_t digest;
};

void ExpectFiles(const TempDir& dir, const std::string& season, const std::vector<File>& files) {
  for (const File& f : files) {
    const std::string bytes = dir.Read(season + "/" + f.name);
    EXPECT_EQ(bytes.size(), f.size) << f.name;
    EXPECT_EQ(Digest(bytes), f.digest) << f.name << " is not the bytes it was";
  }
}

constexpr File kTeams = {"TEAMS96P.DAT", 468, 0xf89258e9be72f606ull};

TEST(ClassicFiles, InitWritesTheShippedSeasonAsBefore) {
  TempDir tmp;
  ASSERT_EQ(InitCommand({tmp.path() + "/season"}), 0);
  ExpectFiles(tmp, "season",
              {kTeams,
               {"SCHED96P.DAT", 12360, 0xb01c08faa283d441ull},
               {"STATS95P.DAT", 11664, 0x14ff0e621b2522d0ull},
               {"LINES96P.DAT", 1030, 0xa8670dbc44b08d14ull}});
}

TEST(ClassicFiles, The1996ImportWritesTheSameBytesAsBefore) {
  if (!test::HasRealData()) GTEST_SKIP() << "no sample data";
  constexpr File kLast = {"STATS95P.DAT", 11664, 0x45a471ea800d40d8ull};
  struct Case {
    int through;
    File schedule, lines;
  };
  const Case cases[] = {
      {0, {"SCHED96P.DAT", 12360, 0xca8127c3fd385c81ull}, {"LINES96P.DAT", 1030, 0xa8670dbc44b08d14ull}},
      {8, {"SCHED96P.DAT", 12360, 0xd9d7a7218a1cf7d9ull}, {"LINES96P.DAT", 1030, 0x2d4d236871095560ull}},
      {17, {"SCHED96P.DAT", 12360, 0x953e4896e044e0e1ull}, {"LINES96P.DAT", 1030, 0x6ab9aa2ccb60ca44ull}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("results through week " + std::to_string(c.through));
    TempDir tmp;
    ASSERT_EQ(ImportCommand({test::kGamesCsv, "--teams", test::kTeamsCsv, "--into", tmp.path() + "/season",
                             "--results-through", std::to_string(c.through)}),
              0);
    ExpectFiles(tmp, "season", {kTeams, c.schedule, kLast, c.lines});
  }
}

}  // namespace
}  // namespace lm
