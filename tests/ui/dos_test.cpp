// File, disk, printer, system memory and table helpers.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "support/screen_assert.h"
#include "ui/dos.h"

namespace lm {
namespace {

struct DosTest : ::testing::Test {
  test::TempDir dir;
  ScriptedConsole con;
  Kit kit{con};
  // File names in the tests are resolved against this temporary directory.
  DosTest() { kit.dataDir = dir.path(); }

  int Open(const std::string& name) {
    // Starts at a value that is no refusal, so a test expecting -1 passes only if OpenFile really
    // stores it.
    int handle = 99;
    OpenFile(kit, name, handle);
    return handle;
  }
};

TEST_F(DosTest, FileExists) {
  dir.Write("SCHED96P.DAT", "x");
  dir.Write("TEAMS96P.DAT", "");
  std::filesystem::create_directory(dir.File("OLD.DAT"));
  std::filesystem::create_directory(dir.File("SUBDIR"));
  struct Case {
    std::string name;
    int found;
  };
  // -1 means found and 0 not found. An empty file counts, a directory does not, even when its name
  // fits, and patterns may use * and ?. An empty name or one of 65 characters finds nothing.
  const std::vector<Case> cases = {
      {"SCHED96P.DAT", -1},
      {"TEAMS96P.DAT", -1},
      {"*.DAT", -1},
      {"SCHED??P.DAT", -1},
      {"BETS96P.DAT", 0},
      {"OLD.DAT", 0},
      {"SUBDIR", 0},
      {"S*", -1},
      {"*.TXT", 0},
      {"", 0},
      {std::string(65, 'A'), 0},
  };
  for (const Case& c : cases) EXPECT_EQ(FileExists(kit, c.name), c.found) << c.name;
  // Names run from the data directory; a 64-character name is allowed.
  const std::string longest(64, 'L');
  dir.Write(longest, "");
  EXPECT_EQ(FileExists(kit, longest), -1);
  // The file still exists one level up, so finding nothing here shows that the search stays within
  // the data directory.
  kit.dataDir = dir.path() + "/SUBDIR";
  EXPECT_EQ(FileExists(kit, "SCHED96P.DAT"), 0);
}

// Each refusal must give -1 and also leave no entry in kit.files, so a failed open uses up no
// handle.
TEST_F(DosTest, OpenFileRefusals) {
  dir.Write("A.DAT", "abc");
  std::filesystem::create_directory(dir.File("D.DAT"));
  EXPECT_EQ(Open("MISSING.DAT"), -1);
  EXPECT_FALSE(std::filesystem::exists(dir.File("MISSING.DAT")));  // never created
  EXPECT_EQ(Open(""), -1);
  EXPECT_EQ(Open(std::string(65, 'A')), -1);
  EXPECT_EQ(Open("D.DAT"), -1);
  EXPECT_TRUE(kit.files.empty());

  // Opening the same file twice gives two separate handles. Numbers start at 5 because DOS
  // reserves 0 to 4 for its standard devices.
  const int a = Open("A.DAT"), b = Open("A.DAT");
  EXPECT_GE(a, 5);
  EXPECT_GE(b, 5);
  EXPECT_NE(a, b);
  CloseFile(kit, a);
  EXPECT_EQ(Open("A.DAT"), a);  // the freed handle is used again
}

TEST_F(DosTest, OpenFileRefusesAReadOnlyFile) {
  // The file is written first, since the mode set next would stop an ordinary user from filling
  // it.
  dir.Write("RO.DAT", "abc");
  ::chmod(dir.File("RO.DAT").c_str(), 0444);
  // Refused for every user, the super-user too, who could write it anyway.
  EXPECT_EQ(Open("RO.DAT"), -1);
  EXPECT_TRUE(kit.files.empty());
  // Writable by its owner only: a file that can be written.
  ::chmod(dir.File("RO.DAT").c_str(), 0644);
  EXPECT_GE(Open("RO.DAT"), 5);
}

TEST_F(DosTest, OpenFileReadOnlyReadsAReadOnlyFile) {
  dir.Write("LMK.TXT", "one\r\ntwo\r\n");
  ::chmod(dir.File("LMK.TXT").c_str(), 0444);
  int h = 99;
  OpenFileReadOnly(kit, "LMK.TXT", h);
  ASSERT_GE(h, 5);
  // Two lines of three characters plus CR and LF make 10 bytes. Asking for the size must not move
  // the position, or the next read would not return "one".
  EXPECT_EQ(FileSize(kit, h), 10);
  std::string buffer(512, ' ');
  EXPECT_EQ(ReadLine(kit, h, buffer), "one");
  EXPECT_EQ(ReadLine(kit, h, buffer), "two");
  CloseFile(kit, h);
  OpenFileReadOnly(kit, "MISSING.TXT", h);
  EXPECT_EQ(h, -1);
}

// Pipes and devices must be turned away by every opening routine. If one blocks, the alarm ends
// the whole test program instead of letting it hang; alarm(0) at the end cancels it so that later
// tests are not killed.
TEST_F(DosTest, SpecialFilesAreRefusedWithoutBlocking) {
  ASSERT_EQ(::mkfifo(dir.File("FIFO.DAT").c_str(), 0644), 0);
  // The link leads to a device that never runs out of bytes, so the check has to look at what the
  // link points to.
  std::filesystem::create_symlink("/dev/zero", dir.File("ZERO.DAT"));
  ::alarm(10);  // a FIFO opened for reading would wait for a writer for ever
  for (const char* name : {"FIFO.DAT", "ZERO.DAT"}) {
    EXPECT_EQ(Open(name), -1) << name;
    int h = 99;
    OpenFileReadOnly(kit, name, h);
    EXPECT_EQ(h, -1) << name;
    // A marked cell, and below it marked memory, show that a refused load writes nothing at all.
    con.At(1, 1) = Cell{'k', 0x12};
    LoadScreenImage(kit, name);
    EXPECT_EQ(con.At(1, 1), (Cell{'k', 0x12})) << name;
    char memory[4] = {'m', 'm', 'm', 'm'};
    LoadImage(kit, name, memory, sizeof memory);
    EXPECT_EQ(std::string(memory, 4), "mmmm") << name;
  }
  ::alarm(0);
  EXPECT_TRUE(kit.files.empty());
}

TEST_F(DosTest, SizeSeekAndReadBlock) {
  dir.Write("EMPTY.DAT", "");
  dir.Write("DATA.DAT", "0123456789");
  const int empty = Open("EMPTY.DAT");
  EXPECT_EQ(FileSize(kit, empty), 0);

  const int h = Open("DATA.DAT");
  SeekFile(kit, h, 3);
  EXPECT_EQ(FileSize(kit, h), 10);
  char buf[5] = {'-', '-', '-', '-', '-'};
  ReadBlock(kit, h, buf, 4);  // position unchanged by FileSize
  EXPECT_EQ(std::string(buf, 5), "3456-");
  // The read before stopped at offset 7, so "789" replaces the first three characters and the old
  // "6" and "-" stay behind it.
  ReadBlock(kit, h, buf, 5);  // only three left: what was read is there
  EXPECT_EQ(std::string(buf, 5), "7896-");
  ReadBlock(kit, h, buf, 0);
  EXPECT_EQ(std::string(buf, 5), "7896-");

  SeekFile(kit, 0, 1);  // handle 0 refused, no crash
  EXPECT_EQ(FileSize(kit, -1), -1);
  EXPECT_EQ(FileSize(kit, 77), -1);
  CloseFile(kit, h);
  // A closed handle answers just like one that was never opened.
  EXPECT_EQ(FileSize(kit, h), -1);
  // Negative and reserved handles are ignored, so the one entry left is the empty file, which is
  // still open.
  for (int refused : {-1, 0, 4}) CloseFile(kit, refused);
  EXPECT_EQ(kit.files.size(), 1u);
}

TEST_F(DosTest, ReadLine) {
  struct Case {
    const char* name;
    std::string bytes;
    size_t bufferSize;
    std::vector<std::string> lines;  // then one empty result
  };
  // A buffer of 5 has room for "abcd" and its CR but not the LF, yet the next read must start at
  // "xy". A longer line comes out in pieces, "abcde" then "fgh", with nothing lost. The DOS end
  // mark 0x1A is never part of a line.
  const std::vector<Case> cases = {
      {"lines", "one\r\ntwo\r\nlast", 512, {"one", "two", "last"}},
      {"end mark", "abc\r\ndef\x1A", 512, {"abc", "def"}},
      {"end mark alone", "abc\r\n\x1A", 512, {"abc"}},
      {"longest line fits", "abcd\r\nxy\r\n", 5, {"abcd", "xy"}},
      {"long line is cut", "abcdefgh\r\nxy\r\n", 5, {"abcde", "fgh", "xy"}},
      {"empty file", "", 512, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    dir.Write("LMK.TXT", c.bytes);
    const int h = Open("LMK.TXT");
    std::string buffer(c.bufferSize, ' ');
    for (const std::string& want : c.lines) EXPECT_EQ(ReadLine(kit, h, buffer), want);
    // Past the end the result is empty, which is also what a refused handle gives.
    EXPECT_EQ(ReadLine(kit, h, buffer), "");
    EXPECT_EQ(buffer.size(), c.bufferSize);
    CloseFile(kit, h);
  }
  std::string buffer(10, ' ');
  EXPECT_EQ(ReadLine(kit, -1, buffer), "");
}

TEST_F(DosTest, ReadLineAfterSeekingToATopic) {
  dir.Write("LMK.TXT", "|\r\ntopic one\r\n|\r\ntopic two\r\n");
  const int h = Open("LMK.TXT");
  // Offset 17 is 3 bytes for the first bar line, 11 for "topic one" and 3 for the second bar line,
  // each with its CR and LF.
  SeekFile(kit, h, 17);
  std::string buffer(512, ' ');
  EXPECT_EQ(ReadLine(kit, h, buffer), "topic two");
}

TEST_F(DosTest, LoadImageSkipsTheHeader) {
  // The first 7 bytes are skipped whatever they hold. The payload is shorter than the memory, so
  // the last three bytes must keep their dots.
  dir.Write("IMG.DAT", std::string("HEADER!") + "payload");
  std::array<char, 10> memory;
  memory.fill('.');
  LoadImage(kit, "IMG.DAT", memory.data(), memory.size());
  EXPECT_EQ(std::string(memory.data(), memory.size()), "payload...");
  memory.fill('.');
  // The length passed in limits the copy even though the file has more to give.
  LoadImage(kit, "IMG.DAT", memory.data(), 3);
  EXPECT_EQ(std::string(memory.data(), memory.size()), "pay.......");
  memory.fill('.');
  LoadImage(kit, "NONE.DAT", memory.data(), memory.size());
  EXPECT_EQ(std::string(memory.data(), memory.size()), "..........");
}

TEST_F(DosTest, LoadScreenImageFillsTheScreenFromTheFirstCell) {
  std::string bytes = "1234567";
  // After the 7-byte header each cell is a character followed by its attribute. The different
  // cycles, 26 and 128, make a shifted or swapped pair show up.
  for (int i = 0; i < kScreenCells; ++i) {
    bytes.push_back(static_cast<char>('A' + i % 26));
    bytes.push_back(static_cast<char>(i % 128));
  }
  // Bytes beyond the last cell must be dropped, not written past the end of the screen.
  bytes += "extra bytes past the screen";
  dir.Write("LMK_OPN.DAT", bytes);
  LoadScreenImage(kit, "LMK_OPN.DAT");
  EXPECT_EQ(con.Text(1, 1, 5), "ABCDE");
  EXPECT_EQ(con.AttrAt(1, 3), 2);
  EXPECT_EQ(con.At(25, 80).ch, 'A' + 1999 % 26);
  EXPECT_EQ(con.AttrAt(25, 80), 1999 % 128);

  // A short image fills as far as it goes.
  ScriptedConsole fresh;
  con.cells = fresh.cells;
  // After the header come one full pair and a lone character: the second cell takes the "Y" but
  // keeps its old attribute, 0x07.
  dir.Write("SHORT.DAT", "1234567XaY");
  LoadScreenImage(kit, "SHORT.DAT");
  EXPECT_EQ(con.Text(1, 1, 3), "XY ");
  EXPECT_EQ(con.AttrAt(1, 1), 'a');
  EXPECT_EQ(con.AttrAt(1, 2), 0x07);
}

TEST_F(DosTest, DiskWritableLeavesNoFileBehind) {
  EXPECT_EQ(DiskWritable(kit, "C:"), -1);
  EXPECT_FALSE(std::filesystem::exists(dir.File("LIKE-WOW.MAN")));
  // A file that already has the probe's name is gone afterwards too; its contents are not kept.
  dir.Write("LIKE-WOW.MAN", "old");
  EXPECT_EQ(DiskWritable(kit, ""), -1);
  EXPECT_FALSE(std::filesystem::exists(dir.File("LIKE-WOW.MAN")));

  // Directories that cannot be written, even by the super-user: a missing
  // one, and one of the kernel's process directory.
  for (const std::string& unwritable : {dir.File("missing"), std::string("/proc/self")}) {
    kit.dataDir = unwritable;
    EXPECT_EQ(DiskWritable(kit, "C:"), 0) << unwritable;
    EXPECT_FALSE(std::filesystem::exists(unwritable + "/LIKE-WOW.MAN"));
  }
  // dataDir still names a directory that cannot be written, and these two answers do not depend on
  // it.
  EXPECT_EQ(CurrentDrive(kit), 'C');
  EXPECT_EQ(DosVersion(kit), 622);
}

// A printer that refuses every other character it is sent.
struct HiccupConsole : ScriptedConsole {
  int calls = 0;
  // Odd calls are refused before they reach the base class, so printed holds accepted characters
  // only.
  bool PrinterPut(uint8_t ch) override { return ++calls % 2 == 0 && ScriptedConsole::PrinterPut(ch); }
};

TEST_F(DosTest, PrinterWrite) {
  struct Case {
    int acceptLimit;
    int port;
    std::string text;
    int result;
    size_t printed;
  };
  // -1 means the whole text was accepted, which holds for an empty text even on a printer that
  // takes nothing. Otherwise the result is the number accepted, kept to one byte: 300 comes back
  // as 44. A port other than 1 prints nothing.
  const std::vector<Case> cases = {
      {-1, 1, "REPORT\r\n\f", -1, 9},
      {-1, 1, "", -1, 0},
      {0, 1, "REPORT", 0, 0},
      {0, 1, "", -1, 0},
      {40, 1, std::string(100, 'x'), 40, 40},
      {300, 1, std::string(400, 'x'), 300 % 256, 300},
      {-1, 2, "REPORT", 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.acceptLimit);
    // The console keeps adding to this text, so each case has to start from an empty one.
    con.printed.clear();
    con.printerAcceptLimit = c.acceptLimit;
    int result = 7;
    PrinterWrite(kit, c.port, c.text, result);
    EXPECT_EQ(result, c.result);
    EXPECT_EQ(con.printed.size(), c.printed);
  }

  HiccupConsole hiccup;
  Kit k2{hiccup};
  int result = 0;
  PrinterWrite(k2, 1, "abc", result);
  EXPECT_EQ(result, -1);  // each character accepted on its second try
  EXPECT_EQ(hiccup.printed, "abc");
  // Three characters with one refusal each make six calls; a refused character is sent again, not
  // skipped.
  EXPECT_EQ(hiccup.calls, 6);
}

TEST_F(DosTest, PeekAndPokeTheSystemBytes) {
  EXPECT_EQ(PeekByte(kit, 0, 1144), 20);
  PokeByte(kit, 0, 1144, 1);
  EXPECT_EQ(PeekByte(kit, 0, 1144), 1);
  EXPECT_EQ(con.printerTimeoutCount, 1);
  // Segment 0x40 and offset 0x78 give 0x40 * 16 + 0x78 = 1144, so the address has to be worked out
  // before it is compared. Of 0x114 only 0x14 is stored.
  PokeByte(kit, 0x40, 0x78, 0x114);  // the same byte, low byte stored
  EXPECT_EQ(PeekByte(kit, 0, 1144), 0x14);
  EXPECT_EQ(con.printerTimeoutCount, 0x14);

  // Other addresses behave as plain memory that starts at zero, and writing there leaves the
  // printer's byte alone.
  EXPECT_EQ(PeekByte(kit, 0, 0x500), 0);
  PokeByte(kit, 0, 0x500, 1);
  EXPECT_EQ(PeekByte(kit, 0, 0x500), 1);
  EXPECT_EQ(PeekByte(kit, 0, 1144), 0x14);
}

TEST(DosHelpers, TextAndTableHelpers) {
  EXPECT_EQ(StrLength(""), 0);
  EXPECT_EQ(StrLength("Dallas"), 6);
  EXPECT_EQ(FirstCharCode(""), -1);
  EXPECT_EQ(FirstCharCode(ExtendedKey(scan::F1).substr(1)), 59);
  // The byte must be read as unsigned; as a signed char it would be -1, the answer for an empty
  // string.
  EXPECT_EQ(FirstCharCode("\xFF"), 255);
  EXPECT_EQ(MinInt(-3, 2), -3);
  EXPECT_EQ(MinInt(7, 7), 7);

  std::vector<std::string> table(11);
  table[1] = "a";
  table[2] = "b";
  table[3] = "c";
  // Entries count from 1 and 0 means none is used. The search looks for the last filled entry, so
  // the gap at 4 to 6 does not stop it, while a limit of 6 hides entry 7.
  EXPECT_EQ(LastUsed(table, 10), 3);
  table[7] = "g";
  EXPECT_EQ(LastUsed(table, 10), 7);
  EXPECT_EQ(LastUsed(table, 6), 3);
  EXPECT_EQ(LastUsed(table, 0), 0);
  EXPECT_EQ(LastUsed(std::vector<std::string>(11), 10), 0);

  std::array<int16_t, 5> seq{9, 9, 9, 9, 9};
  FillSequence(seq.data(), 1, 3);
  EXPECT_EQ(seq, (std::array<int16_t, 5>{1, 2, 3, 9, 9}));
  // A count of 0 writes nothing, so the first element keeps its 1 instead of becoming -5.
  FillSequence(seq.data(), -5, 0);
  EXPECT_EQ(seq[0], 1);
}

TEST(DosHelpers, SortIndexFollowsItsQuicksort) {
  struct Case {
    std::vector<int16_t> keys;
    std::vector<int16_t> index;
    int descending;
    std::vector<int16_t> sorted;
  };
  // The keys stay in place and only the index table is reordered: for keys 3, 1, 2 ascending it
  // becomes 1, 2, 0. Equal keys do not keep their order, and the cases pin down the exact result.
  const std::vector<Case> cases = {
      {{3, 1, 2}, {0, 1, 2}, 1, {0, 2, 1}},          {{3, 1, 2}, {0, 1, 2}, 0, {1, 2, 0}},
      {{5, 5, 5}, {0, 1, 2}, 0, {2, 1, 0}},  // equal keys: the order the procedure leaves
      {{2, 1, 2, 1}, {0, 1, 2, 3}, 0, {3, 1, 0, 2}}, {{7, 8}, {1, 0}, 0, {0, 1}},
  };
  for (const Case& c : cases) {
    std::vector<int16_t> index = c.index;
    SortIndex(c.keys.data(), index.data(), static_cast<int>(index.size()), c.descending);
    EXPECT_EQ(index, c.sorted);
  }
  // Count 0 or 1 leaves the table alone.
  const int16_t keys[] = {4, 3, 2};
  int16_t index[] = {2, 0, 1};
  SortIndex(keys, index, 1, 0);
  SortIndex(keys, index, 0, 0);
  EXPECT_EQ(index[0], 2);
  EXPECT_EQ(index[1], 0);

  // Any table comes out ordered, as a permutation of the entries.
  std::mt19937 rng(7);
  for (int round = 0; round < 200; ++round) {
    const int n = 1 + static_cast<int>(rng() % 40);
    std::vector<int16_t> k(static_cast<size_t>(n)), idx(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) {
      // Nine values from -4 to 4 over up to 40 entries give many equal and negative keys. The
      // inner cast to int comes before the subtraction, which would wrap around if it were
      // unsigned.
      k[static_cast<size_t>(i)] = static_cast<int16_t>(static_cast<int>(rng() % 9) - 4);
      idx[static_cast<size_t>(i)] = static_cast<int16_t>(i);
    }
    const int desc = round % 2;
    SortIndex(k.data(), idx.data(), n, desc);
    for (int i = 1; i < n; ++i) {
      const int16_t a = k[static_cast<size_t>(idx[static_cast<size_t>(i - 1)])];
      const int16_t b = k[static_cast<size_t>(idx[static_cast<size_t>(i)])];
      ASSERT_TRUE(desc ? a >= b : a <= b) << "round " << round;
    }
    // Order alone would also accept a table that repeats one entry, so a sorted copy must read 0
    // to n - 1, showing that none was lost or doubled.
    std::vector<int16_t> check = idx;
    std::sort(check.begin(), check.end());
    for (int i = 0; i < n; ++i) ASSERT_EQ(check[static_cast<size_t>(i)], i);
  }
}

}  // namespace
}  // namespace lm
