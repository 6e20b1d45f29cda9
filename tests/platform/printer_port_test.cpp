// The printer port: file targets, command targets, failures and time-outs.
#include "platform/printer_port.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "platform/scripted_console.h"
#include "support/screen_assert.h"

namespace lm {
namespace {

using test::TempDir;

bool PutAll(PrinterPort& port, const std::string& text) {
  for (char c : text)
    if (!port.Put(static_cast<uint8_t>(c))) return false;
  return true;
}

TEST(PrinterPort, FileTargetIsCreatedAndAppendedToReportByReport) {
  TempDir dir;
  PrinterPort port(dir.File("LPT1.PRN"));
  EXPECT_TRUE(PutAll(port, "LINE 1\r\n\f"));
  // The report is on the disk once its form feed is accepted.
  EXPECT_EQ(dir.Read("LPT1.PRN"), "LINE 1\r\n\f");
  EXPECT_TRUE(PutAll(port, "LINE 2\r\n\f"));
  EXPECT_EQ(dir.Read("LPT1.PRN"), "LINE 1\r\n\fLINE 2\r\n\f");

  // An existing file is never truncated.
  dir.Write("OLD.PRN", "kept\n");
  PrinterPort other(dir.File("OLD.PRN"));
  EXPECT_TRUE(PutAll(other, "new\f"));
  EXPECT_EQ(dir.Read("OLD.PRN"), "kept\nnew\f");
}

TEST(PrinterPort, FailedWritesAreNotAccepted) {
  struct Case {
    const char* target;
  };
  const Case cases[] = {{"/dev/full"}, {"/nonexistent-directory/LPT1.PRN"}, {""}};
  for (const Case& c : cases) {
    PrinterPort port(c.target);
    EXPECT_FALSE(port.Put('A')) << c.target;
    EXPECT_FALSE(port.LastError().empty()) << c.target;
    // A retry fails again rather than reporting success.
    EXPECT_FALSE(port.Put('A')) << c.target;
  }
}

TEST(PrinterPort, CommandTargetRunsOncePerReport) {
  TempDir dir;
  const std::string out = dir.File("out.txt");
  const std::string runs = dir.File("runs.txt");
  PrinterPort port("|cat >> '" + out + "'; echo run >> '" + runs + "'");
  EXPECT_TRUE(PutAll(port, "first\r\n\f"));
  // The command has finished when the form feed returns.
  EXPECT_EQ(dir.Read("out.txt"), "first\r\n\f");
  EXPECT_TRUE(PutAll(port, "second\f"));
  EXPECT_EQ(dir.Read("out.txt"), "first\r\n\fsecond\f");
  EXPECT_EQ(dir.Read("runs.txt"), "run\nrun\n");
}

TEST(PrinterPort, CommandThatFailsMakesTheReportFail) {
  // The command ends at once with status 3 without reading: the form feed,
  // at the latest, is not accepted, and the program is not ended by SIGPIPE.
  PrinterPort port("|exit 3");
  bool allAccepted = true;
  for (int i = 0; i < 3; ++i) allAccepted = port.Put('x') && allAccepted;
  usleep(50 * 1000);
  allAccepted = port.Put('\f') && allAccepted;
  EXPECT_FALSE(allAccepted);
  EXPECT_FALSE(port.LastError().empty());
}

TEST(PrinterPort, BusyPrinterTimesOutAndCanBeRetried) {
  TempDir dir;
  const std::string fifo = dir.File("printer.fifo");
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  const int reader = open(fifo.c_str(), O_RDONLY | O_NONBLOCK);
  ASSERT_GE(reader, 0);

  PrinterPort port(fifo);
  port.SetTimeoutCount(1);
  EXPECT_EQ(port.TimeoutMs(), 100);
  // Nobody reads: the pipe fills and then a character times out.
  int accepted = 0;
  bool refused = false;
  std::chrono::steady_clock::duration refusalTime{};
  while (accepted < (1 << 22)) {
    const auto start = std::chrono::steady_clock::now();
    if (!port.Put('x')) {
      refusalTime = std::chrono::steady_clock::now() - start;
      refused = true;
      break;
    }
    ++accepted;
  }
  ASSERT_TRUE(refused);
  EXPECT_GT(accepted, 0);
  EXPECT_GE(refusalTime, std::chrono::milliseconds(90));
  EXPECT_LT(refusalTime, std::chrono::seconds(2));

  // The printer takes data again: the retry is accepted.
  char buf[8192];
  ASSERT_GT(read(reader, buf, sizeof buf), 0);
  EXPECT_TRUE(port.Put('y'));

  // The printer goes away: not accepted, and no SIGPIPE ends the test.
  close(reader);
  EXPECT_FALSE(port.Put('z'));
  EXPECT_FALSE(port.LastError().empty());
}

TEST(PrinterPort, TimeOutFollowsTheBiosCount) {
  PrinterPort port("/dev/null");
  EXPECT_EQ(port.TimeoutMs(), 2000) << "the PC default count 20";
  port.SetTimeoutCount(0);
  EXPECT_EQ(port.TimeoutMs(), 0);
}

TEST(PrinterPort, ScriptedConsoleForwardsToAPort) {
  TempDir dir;
  PrinterPort port(dir.File("LPT1.PRN"));
  ScriptedConsole con;
  con.port = &port;
  con.SetPrinterTimeout(1);
  for (char c : std::string("AB\f")) EXPECT_TRUE(con.PrinterPut(static_cast<uint8_t>(c)));
  EXPECT_EQ(dir.Read("LPT1.PRN"), "AB\f");
  EXPECT_EQ(con.printed, "");
  EXPECT_EQ(port.TimeoutMs(), 100);
}

}  // namespace
}  // namespace lm
