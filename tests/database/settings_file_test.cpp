// CONFIG.DAT read by a reader that only reads it (`rate`): defaults for a
// missing file, range rules, read-only files, and files that are no files.
#include "database/settings_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "support/screen_assert.h"

namespace lm {
namespace {

using test::TempDir;

// Builds file contents as 16-bit words, low byte first: 90 becomes 5A 00 and -1 becomes FF FF. The
// cast to unsigned keeps the sign out of the shift.
std::string Bytes(std::initializer_list<int16_t> values) {
  std::string s;
  for (int16_t v : values) {
    s.push_back(static_cast<char>(static_cast<uint16_t>(v) & 0xFF));
    s.push_back(static_cast<char>(static_cast<uint16_t>(v) >> 8));
  }
  return s;
}

TEST(ReadSettingsFile, TakesWhatTheFileHoldsWithinTheRanges) {
  struct Case {
    const char* name;
    std::string bytes;
    Settings want;
  };
  // A value out of range falls back alone and leaves its neighbours: a rate of 95 gives 100, and 3
  // or 12 games give 11. Only -1 switches a flag on, so 1 and 2 read as off. Half a record counts
  // as absent, and bytes after the fifth record are ignored.
  const Case cases[] = {
      {"Full", Bytes({5, 90, -1, 6, -1}), {5, 90, true, 6, true}},
      {"Empty", "", {}},
      {"TwoRecordsAndAHalf", Bytes({2, 60}) + "\x07", {2, 60, false, 11, false}},
      {"OutOfRange", Bytes({0, 95, 1, 3, 2}), {0, 100, false, 11, false}},
      {"GamesAbove11", Bytes({3, 100, 0, 12, 0}), {3, 100, false, 11, false}},
      {"Longer", Bytes({7, 0, 0, 4, 0, 99}), {7, 0, false, 4, false}},
  };
  for (const Case& c : cases) {
    TempDir dir;
    dir.Write("CONFIG.DAT", c.bytes);
    ::chmod(dir.File("CONFIG.DAT").c_str(), 0444);  // only read: a read-only file does
    // Starts from values unlike the expected ones, so a field the reader failed to set would show.
    Settings s{1, 1, true, 1, true};
    std::string error;
    EXPECT_TRUE(ReadSettingsFile(dir.path(), s, &error)) << c.name << ": " << error;
    EXPECT_EQ(s, c.want) << c.name;
    EXPECT_EQ(dir.Read("CONFIG.DAT"), c.bytes) << c.name;
  }
}

TEST(ReadSettingsFile, AMissingFileGivesTheDefaults) {
  TempDir dir;
  Settings s{1, 1, true, 1, true};
  EXPECT_TRUE(ReadSettingsFile(dir.path(), s, nullptr));
  EXPECT_EQ(s, Settings{});
  EXPECT_FALSE(std::filesystem::exists(dir.File("CONFIG.DAT"))) << "a reader makes nothing";
}

TEST(ReadSettingsFile, AFileThatCannotBeReadIsAnErrorNamingIt) {
  TempDir dir;
  std::filesystem::create_directory(dir.File("CONFIG.DAT"));
  Settings s{1, 1, true, 1, true};
  std::string error;
  EXPECT_FALSE(ReadSettingsFile(dir.path(), s, &error));
  EXPECT_EQ(error, "Cannot open CONFIG.DAT: not a regular file");
  // Even on failure the caller's old values are replaced by the defaults.
  EXPECT_EQ(s, Settings{});

  TempDir fifo;
  ASSERT_EQ(::mkfifo(fifo.File("CONFIG.DAT").c_str(), 0644), 0);
  ::alarm(10);  // reading a FIFO would wait for a writer for ever
  // If the read did block, the alarm's signal would end the test program instead of leaving it
  // hanging.
  EXPECT_FALSE(ReadSettingsFile(fifo.path(), s, &error));
  ::alarm(0);
  EXPECT_EQ(error, "Cannot open CONFIG.DAT: not a regular file");
}

// Compares with the bytes as well as decoding them, since a round trip alone would miss a mistake
// made both ways.
TEST(EncodeSettings, WritesTheFiveRecordsInOrder) {
  const auto b = EncodeSettings({4, 80, true, 6, false});
  EXPECT_EQ(std::string(b.begin(), b.end()), Bytes({4, 80, -1, 6, 0}));
  EXPECT_EQ(DecodeSettings(b.data(), b.size()), (Settings{4, 80, true, 6, false}));
  // The flags are -1 and 0 in the file only.
  const auto on = EncodeSettings({3, 100, false, 11, true});
  EXPECT_EQ(std::string(on.begin(), on.end()), Bytes({3, 100, 0, 11, -1}));
}

}  // namespace
}  // namespace lm
