// LINES96P.DAT: its layout, a season without it or with a short one, the
// writer of a game's two copies, and what `check` finds in it.
#include "support/classic_season.h"
#include "database/totals_lines.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "database/season_check.h"
#include "database/shipped_season.h"
#include "platform/transaction.h"
#include "support/screen_assert.h"

namespace lm {
namespace {

using test::TempDir;

std::string Word(int v) {
  const auto u = static_cast<uint16_t>(static_cast<int16_t>(v));
  return std::string{static_cast<char>(u & 0xFF), static_cast<char>(u >> 8)};
}

TEST(TotalsLines, LayoutFollowsTheScheduleRecordNumbers) {
  TotalsLines lines;
  lines.stored[static_cast<size_t>(TotalsLineRecord(1, 0))] = 385;  // record 13
  lines.stored[static_cast<size_t>(PlayoffGameRecord(21, 1))] = -1000;
  const std::vector<uint8_t> bytes = EncodeTotalsLines(kClassicShape, lines);
  ASSERT_EQ(bytes.size(), 1030u);
  EXPECT_EQ(bytes[24], 0x81);  // 385 = 0x0181 at bytes 24..25
  EXPECT_EQ(bytes[25], 0x01);
  EXPECT_EQ(bytes[0], 0xE8);  // record 1 (unused) holds 1000, no line
  EXPECT_EQ(bytes[1], 0x03);
  EXPECT_EQ(bytes[1028], 0xE8);  // -1000 is written back as 1000

  const TotalsLines back = DecodeTotalsLines(bytes);
  EXPECT_EQ(back.OfSlot(kClassicShape, 1, 0), 385);
  EXPECT_EQ(back.OfSlot(kClassicShape, 1, 1), 0);
  EXPECT_EQ(back.At(PlayoffGameRecord(21, 1)), 0);
  EXPECT_EQ(back.At(0), 0);
  EXPECT_EQ(back.At(516), 0);

  // A short file: the records it holds, no line after it; 0 is no line.
  const std::vector<uint8_t> shortBytes(bytes.begin(), bytes.begin() + 27);  // through record 13 and a stray byte
  EXPECT_EQ(DecodeTotalsLines(shortBytes).OfSlot(kClassicShape, 1, 0), 385);
  EXPECT_EQ(DecodeTotalsLines(shortBytes).OfSlot(kClassicShape, 1, 1), 0);
  EXPECT_FALSE(IsTotalsLine(0));
  EXPECT_FALSE(IsTotalsLine(1000));
  EXPECT_TRUE(IsTotalsLine(5));
}

TEST(TotalsLines, ReadingASeasonDirectory) {
  TempDir dir;
  TotalsLines lines;
  std::string error;
  EXPECT_TRUE(ReadTotalsLines(dir.path(), kClassicShape, &lines, &error)) << error;  // none kept yet: no lines
  EXPECT_EQ(lines.OfSlot(kClassicShape, 5, 3), 0);

  std::filesystem::create_directory(dir.File(kTotalsLinesFile));
  EXPECT_FALSE(ReadTotalsLines(dir.path(), kClassicShape, &lines, &error));
  EXPECT_NE(error.find(dir.File(kTotalsLinesFile)), std::string::npos) << error;
}

TEST(TotalsLines, GameWriterWritesBothCopiesInTheSave) {
  TempDir dir;
  std::string error;
  Transaction tx(dir.path());
  WriteGameTotalsLineIn(tx, kClassicShape, 4, 2, 29, 3, 415);
  EXPECT_FALSE(std::filesystem::exists(dir.File(kTotalsLinesFile)));  // nothing before the commit
  ASSERT_EQ(tx.Commit(), CommitResult::kSaved) << tx.error();
  TotalsLines lines;
  ASSERT_TRUE(ReadTotalsLines(dir.path(), kClassicShape, &lines, &error)) << error;
  EXPECT_EQ(lines.OfSlot(kClassicShape, 4, 2), 415);
  EXPECT_EQ(lines.OfSlot(kClassicShape, 29, 3), 415);
  EXPECT_EQ(lines.OfSlot(kClassicShape, 4, 3), 0);  // made by the commit: the records never written are no line
  // Record 13 (team 1's slot 0) is bytes 24..25.
  WriteTotalsLineIn(tx, kClassicShape, TotalsLineRecord(1, 0), 385);
  ASSERT_EQ(tx.Commit(), CommitResult::kSaved) << tx.error();
  EXPECT_EQ(dir.Read(kTotalsLinesFile).substr(24, 2), std::string("\x81\x01", 2));
  // Taken back: no line in both; what is no line is stored as 1000.
  WriteGameTotalsLineIn(tx, kClassicShape, 4, 2, 29, 3, 0);
  ASSERT_EQ(tx.Commit(), CommitResult::kSaved) << tx.error();
  ASSERT_TRUE(ReadTotalsLines(dir.path(), kClassicShape, &lines, &error));
  EXPECT_EQ(lines.OfSlot(kClassicShape, 4, 2), 0);
  EXPECT_EQ(lines.stored[static_cast<size_t>(TotalsLineRecord(29, 3))], kNoTotalsLine);

  // A place that is not a season directory: nothing saved.
  TempDir plain;
  plain.Write("file", "x");
  Transaction bad(plain.File("file"));
  WriteGameTotalsLineIn(bad, kClassicShape, 4, 2, 29, 3, 415);
  EXPECT_EQ(bad.Commit(), CommitResult::kNotSaved);
  EXPECT_FALSE(bad.error().empty());
}

TEST(TotalsLines, CheckFindsBadLinesAndDisagreeingCopies) {
  TempDir dir;
  std::string error;
  ASSERT_TRUE(WriteShippedSeason(dir.path(), &error)) << error;
  // init makes the file, and the season is sound with it.
  EXPECT_EQ(dir.Read(kTotalsLinesFile).size(), 1030u);
  EXPECT_TRUE(CheckSeason(ReadSeasonBytes(dir.path(), kClassicShape)).empty());

  // Team 1's first game: a line in its copy only, and a value no line can be.
  const std::vector<uint8_t> sched = ShippedBytes(kScheduleFile);
  const GameRecord g = DecodeGame(sched.data() + 12 * 24);
  const int other = OpponentOf(g, 1);
  int otherSlot = -1;
  for (int s = 0; s < kSlots && otherSlot < 0; ++s)
    if (DecodeGame(sched.data() + static_cast<size_t>(GameRecordNumber(other, s) - 1) * 24).week == g.week)
      otherSlot = s;
  ASSERT_GE(otherSlot, 0);
  std::string bytes = dir.Read(kTotalsLinesFile);
  bytes.replace(24, 2, Word(410));
  bytes.replace(2, 2, Word(-45));  // record 2, in the unused head of the file
  dir.Write(kTotalsLinesFile, bytes + "x");
  std::vector<std::string> found;
  for (const SeasonProblem& p : CheckSeason(ReadSeasonBytes(dir.path(), kClassicShape))) found.push_back(ProblemText(p));
  const std::vector<std::string> expected = {
      "LINES96P.DAT: ends in a partial record 516 of 1 byte (records are 2 bytes)",
      "LINES96P.DAT: record 13 (bytes 24..25): totalsLine = 410: team " + std::to_string(other) + "'s copy (record " +
          std::to_string(GameRecordNumber(other, otherSlot)) + ") holds 1000",
      "LINES96P.DAT: record 2 (bytes 2..3): totalsLine = -45: expected a line 0..999 (tenths of a point) or 1000 "
      "(no line)",
  };
  std::sort(found.begin(), found.end());
  EXPECT_EQ(found, expected);
}

}  // namespace
}  // namespace lm
