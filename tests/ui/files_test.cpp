// File, disk and printer services of the toolkit.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "support/screen_assert.h"
#include "ui/files.h"
#include "ui/pick_list.h"
#include "ui/printer.h"

namespace lm {
namespace {

// Members are built in the order they are declared, so dir must stay above dataDir, which copies
// its path, and con above kit. Tests may point dataDir elsewhere while dir still names the
// temporary directory.
struct FilesTest : ::testing::Test {
  test::TempDir dir;
  ScriptedConsole con;
  Kit kit{con};
  std::string dataDir = dir.path();  // the directory file names are taken from
};

// Patterns with * and ? are matched against plain files, and an empty file counts as found.
// Directories do not count, so OLD.DAT is not found by its exact name.
TEST_F(FilesTest, FileExists) {
  dir.Write("SCHED96P.DAT", "x");
  dir.Write("TEAMS96P.DAT", "");
  std::filesystem::create_directory(dir.File("OLD.DAT"));
  std::filesystem::create_directory(dir.File("SUBDIR"));
  struct Case {
    std::string name;
    bool found;
  };
  const std::vector<Case> cases = {
      {"SCHED96P.DAT", true},
      {"TEAMS96P.DAT", true},
      {"*.DAT", true},
      {"SCHED??P.DAT", true},
      {"BETS96P.DAT", false},
      {"OLD.DAT", false},
      {"SUBDIR", false},
      {"S*", true},
      {"*.TXT", false},
      {"", false},
      {std::string(65, 'A'), false},
  };
  for (const Case& c : cases) EXPECT_EQ(FileExists(dataDir, c.name), c.found) << c.name;
  // Names run from the data directory; a 64-character name is allowed.
  const std::string longest(64, 'L');
  dir.Write(longest, "");
  EXPECT_TRUE(FileExists(dataDir, longest));
  // The same name is no longer found once the data directory is the subdirectory, so the parent is
  // not searched.
  dataDir = dir.path() + "/SUBDIR";
  EXPECT_FALSE(FileExists(dataDir, "SCHED96P.DAT"));
}

// One reader goes through all the refusals and then opens a good file, so a failed Open must leave
// it closed but usable. While closed, its size is -1, which differs from the 0 of an empty file.
TEST_F(FilesTest, ReaderRefusals) {
  dir.Write("A.DAT", "abc");
  std::filesystem::create_directory(dir.File("D.DAT"));
  FileReader r;
  EXPECT_FALSE(r.Open(dataDir, "MISSING.DAT"));
  EXPECT_FALSE(std::filesystem::exists(dir.File("MISSING.DAT")));  // never created
  EXPECT_FALSE(r.Open(dataDir, ""));
  EXPECT_FALSE(r.Open(dataDir, std::string(65, 'A')));
  EXPECT_FALSE(r.Open(dataDir, "D.DAT"));
  EXPECT_FALSE(r.IsOpen());
  EXPECT_EQ(r.Size(), -1);
  std::string buffer(10, ' ');
  EXPECT_EQ(r.ReadLine(buffer), "");
  EXPECT_TRUE(r.Open(dataDir, "A.DAT"));
  EXPECT_EQ(r.Size(), 3);
}

// Without write permission the file must still open, so the reader may ask for read access alone.
// The size counts the line ends, 5 + 5 bytes, while ReadLine strips them.
TEST_F(FilesTest, ReaderReadsAReadOnlyFile) {
  dir.Write("LMK.TXT", "one\r\ntwo\r\n");
  ::chmod(dir.File("LMK.TXT").c_str(), 0444);
  FileReader r;
  ASSERT_TRUE(r.Open(dataDir, "LMK.TXT"));
  EXPECT_EQ(r.Size(), 10);
  std::string buffer(512, ' ');
  EXPECT_EQ(r.ReadLine(buffer), "one");
  EXPECT_EQ(r.ReadLine(buffer), "two");
}

TEST_F(FilesTest, SpecialFilesAreRefusedWithoutBlocking) {
  ASSERT_EQ(::mkfifo(dir.File("FIFO.DAT").c_str(), 0644), 0);
  // The link leads to a device that supplies zero bytes without end, so reading it to the end
  // would not finish. The check has to look at what the link points to.
  std::filesystem::create_symlink("/dev/zero", dir.File("ZERO.DAT"));
  ::alarm(10);  // a FIFO opened for reading would wait for a writer for ever
  // If an open does block, the alarm signal ends the test program after ten seconds instead of
  // leaving it hanging. The alarm is cancelled after the loop.
  for (const char* name : {"FIFO.DAT", "ZERO.DAT"}) {
    FileReader r;
    EXPECT_FALSE(r.Open(dataDir, name)) << name;
    // A marked cell shows that a refused image leaves the screen as it was.
    con.At(1, 1) = Cell{'k', 0x12};
    LoadScreenImage(kit, dataDir, name);
    EXPECT_EQ(con.At(1, 1), (Cell{'k', 0x12})) << name;
  }
  ::alarm(0);
}

TEST_F(FilesTest, SizeSeekAndRead) {
  dir.Write("EMPTY.DAT", "");
  dir.Write("DATA.DAT", "0123456789");
  FileReader empty;
  ASSERT_TRUE(empty.Open(dataDir, "EMPTY.DAT"));
  EXPECT_EQ(empty.Size(), 0);

  FileReader r;
  ASSERT_TRUE(r.Open(dataDir, "DATA.DAT"));
  r.Seek(3);
  EXPECT_EQ(r.Size(), 10);
  char buf[5] = {'-', '-', '-', '-', '-'};
  r.Read(buf, 4);  // position unchanged by Size
  EXPECT_EQ(std::string(buf, 5), "3456-");
  // The position is 7, so 7, 8 and 9 arrive and the end is reached. The 6 from the read before
  // stays in the fourth place and the dash in the fifth.
  r.Read(buf, 5);  // only three left: what was read is there
  EXPECT_EQ(std::string(buf, 5), "7896-");
  r.Read(buf, 0);
  EXPECT_EQ(std::string(buf, 5), "7896-");
  // Had this moved to the start, the next read would put a 0 in the first place.
  r.Seek(-1);  // ignored
  r.Read(buf, 1);
  EXPECT_EQ(std::string(buf, 5), "7896-");  // still at the end
  r.Seek(0);
  r.Read(buf, 2);
  EXPECT_EQ(std::string(buf, 5), "0196-");
}

// The buffer's size limits how much one call returns: with 5, "abcdefgh" comes back as "abcde" and
// then "fgh". The 0x1A byte ends the text, and after the last line the result is an empty string.
TEST_F(FilesTest, ReadLine) {
  struct Case {
    const char* name;
    std::string bytes;
    size_t bufferSize;
    std::vector<std::string> lines;  // then one empty result
  };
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
    FileReader r;
    ASSERT_TRUE(r.Open(dataDir, "LMK.TXT"));
    std::string buffer(c.bufferSize, ' ');
    for (const std::string& want : c.lines) EXPECT_EQ(r.ReadLine(buffer), want);
    EXPECT_EQ(r.ReadLine(buffer), "");
    // The size is the limit for the next call, so ReadLine must not shrink the caller's buffer to
    // the line it read.
    EXPECT_EQ(buffer.size(), c.bufferSize);
  }
}

TEST_F(FilesTest, ReadLineAfterSeekingToATopic) {
  dir.Write("LMK.TXT", "|\r\ntopic one\r\n|\r\ntopic two\r\n");
  FileReader r;
  ASSERT_TRUE(r.Open(dataDir, "LMK.TXT"));
  // The second topic's text starts at byte 17: 3 for the first bar line, 11 for "topic one" and 3
  // for the second bar line, line ends included.
  r.Seek(17);
  std::string buffer(512, ' ');
  EXPECT_EQ(r.ReadLine(buffer), "topic two");
}

// The first 7 bytes of an image are skipped. Then come pairs of character and attribute, row by
// row, and whatever follows the last cell is ignored.
TEST_F(FilesTest, LoadScreenImageFillsTheScreenFromTheFirstCell) {
  std::string bytes = "1234567";
  for (int i = 0; i < kScreenCells; ++i) {
    bytes.push_back(static_cast<char>('A' + i % 26));
    bytes.push_back(static_cast<char>(i % 128));
  }
  bytes += "extra bytes past the screen";
  dir.Write("LMK_OPN.DAT", bytes);
  LoadScreenImage(kit, dataDir, "LMK_OPN.DAT");
  EXPECT_EQ(con.Text(1, 1, 5), "ABCDE");
  EXPECT_EQ(con.AttrAt(1, 3), 2);
  // The last of the 2000 cells has index 1999, so its letter is 'A' + 23 = 'X' and its attribute
  // is 79.
  EXPECT_EQ(con.At(25, 80).ch, 'A' + 1999 % 26);
  EXPECT_EQ(con.AttrAt(25, 80), 1999 % 128);

  // A short image fills as far as it goes.
  ScriptedConsole fresh;
  con.cells = fresh.cells;
  // After the 7 skipped bytes come one full pair and a lone character. The Y is drawn, and its
  // cell keeps the attribute it had.
  dir.Write("SHORT.DAT", "1234567XaY");
  LoadScreenImage(kit, dataDir, "SHORT.DAT");
  EXPECT_EQ(con.Text(1, 1, 3), "XY ");
  EXPECT_EQ(con.AttrAt(1, 1), 'a');
  EXPECT_EQ(con.AttrAt(1, 2), 0x07);
}

TEST_F(FilesTest, DiskWritableLeavesNoFileBehind) {
  EXPECT_TRUE(DiskWritable(dataDir));
  EXPECT_FALSE(std::filesystem::exists(dir.File("LIKE-WOW.MAN")));
  // A file that already has the probe's name does not survive the check, so that name must not be
  // used for data.
  dir.Write("LIKE-WOW.MAN", "old");
  EXPECT_TRUE(DiskWritable(dataDir));
  EXPECT_FALSE(std::filesystem::exists(dir.File("LIKE-WOW.MAN")));

  // Directories that cannot be written, even by the super-user: a missing
  // one, and one of the kernel's process directory.
  for (const std::string& unwritable : {dir.File("missing"), std::string("/proc/self")}) {
    dataDir = unwritable;
    EXPECT_FALSE(DiskWritable(dataDir)) << unwritable;
    EXPECT_FALSE(std::filesystem::exists(unwritable + "/LIKE-WOW.MAN"));
  }
}

// A printer that refuses every other character it is sent.
struct HiccupConsole : ScriptedConsole {
  int calls = 0;
  // Odd calls are refused before the base class sees the character, so printed holds just the
  // accepted ones. Three characters therefore take six calls.
  bool PrinterPut(uint8_t ch) override { return ++calls % 2 == 0 && ScriptedConsole::PrinterPut(ch); }
};

// The result is -1 when the whole text was accepted, which includes an empty text on a printer
// that takes nothing. Otherwise it is the number of characters accepted, kept to one byte: 300 of
// 400 gives 44. Port 2 prints nothing and gives 0.
TEST_F(FilesTest, PrinterWrite) {
  struct Case {
    int acceptLimit;
    int port;
    std::string text;
    int result;
    size_t printed;
  };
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
    con.printed.clear();
    con.printerAcceptLimit = c.acceptLimit;
    // The starting 7 is not an expected result in the table, so a call that left result unset
    // would fail.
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
  EXPECT_EQ(hiccup.calls, 6);
}

TEST_F(FilesTest, PrinterTimeoutReachesTheConsole) {
  EXPECT_EQ(PrinterTimeout(kit), 20);
  SetPrinterTimeout(kit, 1);
  EXPECT_EQ(PrinterTimeout(kit), 1);
  EXPECT_EQ(con.printerTimeoutCount, 1);
  // 0x14 is 20, the same as the initial timeout. Setting 1 in between is what makes this change
  // visible.
  SetPrinterTimeout(kit, 0x114);  // a byte: the low byte is kept
  EXPECT_EQ(PrinterTimeout(kit), 0x14);
  EXPECT_EQ(con.printerTimeoutCount, 0x14);
}

// Entries count from 1, so a table for ten has eleven elements and 0 can mean that none is used.
// Gaps are allowed: with 4 to 6 empty, entry 7 is still the last, unless the limit passed in stops
// the search at 6.
TEST(PickListEntries, LastUsedIsTheHighestNonEmptyEntry) {
  std::vector<std::string> table(11);
  table[1] = "a";
  table[2] = "b";
  table[3] = "c";
  EXPECT_EQ(LastUsed(table, 10), 3);
  table[7] = "g";
  EXPECT_EQ(LastUsed(table, 10), 7);
  EXPECT_EQ(LastUsed(table, 6), 3);
  EXPECT_EQ(LastUsed(table, 0), 0);
  EXPECT_EQ(LastUsed(std::vector<std::string>(11), 10), 0);
}

}  // namespace
}  // namespace lm
