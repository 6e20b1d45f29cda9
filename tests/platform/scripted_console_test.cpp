/*
 * Plays scripts of keys, mouse actions and waits through a console that has no real screen or
 * keyboard, and checks what a polling program would see. A script is queued first, by chained
 * calls, from text or from a file, and PollEvent then hands it out step by step. Alt state, held
 * buttons, ticks and snapshots are therefore checked between polls, and the order of the
 * expectations is part of each test. The remaining tests cover refused scripts, cells read back as
 * text, and the exit status of the real program.
 */
#include <gtest/gtest.h>

#include "platform/scripted_console.h"
#include "support/screen_assert.h"

#include <sys/wait.h>

#include <cstdlib>

namespace lm {
namespace {

// `button` is the one that changed and `buttons` is the set still down afterwards, so a left
// release has kMouseLeft and 0, and a move has 0 for `button`.
MouseEvent Mouse(MouseEvent::Kind kind, int row, int col, int button, int buttons) {
  return {kind, row, col, button, buttons};
}

constexpr auto kPress = MouseEvent::Kind::Press;
constexpr auto kRelease = MouseEvent::Kind::Release;
constexpr auto kMove = MouseEvent::Kind::Move;

TEST(ScriptedConsole, DeliversEventsOneAPollAndEndsWithTheScript) {
  ScriptedConsole con;
  con.Press(Key::Char('a')).Alt('s').Click(3, 9).Wait(2);
  EXPECT_EQ(con.PollEvent(), Event(Key::Char('a')));
  EXPECT_FALSE(con.AltHeld());
  EXPECT_EQ(con.PollEvent(), Event(Key::Alt('s')));  // Alt+S scan code
  EXPECT_TRUE(con.AltHeld());
  EXPECT_EQ(con.PollEvent(), Event(Mouse(kPress, 3, 9, kMouseLeft, kMouseLeft)));
  EXPECT_FALSE(con.AltHeld());
  EXPECT_EQ(con.PollEvent(), Event(Mouse(kRelease, 3, 9, kMouseLeft, 0)));
  // Only the difference counts: each of the two waiting polls returns an empty event and advances
  // the clock by one tick. The poll after them throws, so a program that keeps polling cannot hang
  // on a finished script.
  const uint32_t before = con.Ticks();
  EXPECT_TRUE(con.PollEvent().empty());
  EXPECT_TRUE(con.PollEvent().empty());
  EXPECT_EQ(con.Ticks(), before + 2);
  EXPECT_THROW(con.PollEvent(), ScriptEnded);
}

TEST(ScriptedConsole, LoadsTheKeysFileFormat) {
  ScriptedConsole con;
  std::string error;
  ASSERT_TRUE(con.LoadScript("# comment\nDown\nEnter\nF1\nAlt+S\ntext:42\nmouse:click 1 12\nsnap\nwait:3\nY\n", &error))
      << error;
  int snaps = 0;
  // Set after loading and still called, because the snapshot is taken when playback reaches it. It
  // uses up no poll of its own.
  con.onSnap = [&](ScriptedConsole&) { ++snaps; };
  EXPECT_EQ(con.PollEvent().key(), Key::Extended(80));
  EXPECT_EQ(con.PollEvent().key(), keys::Enter);
  EXPECT_EQ(con.PollEvent().key(), Key::Extended(59));
  EXPECT_EQ(con.PollEvent().key(), Key::Alt('S'));
  EXPECT_EQ(con.PollEvent().key(), Key::Char('4'));
  EXPECT_EQ(con.PollEvent().key(), Key::Char('2'));
  EXPECT_EQ(con.PollEvent(), Event(Mouse(kPress, 1, 12, kMouseLeft, kMouseLeft)));
  EXPECT_EQ(con.PollEvent(), Event(Mouse(kRelease, 1, 12, kMouseLeft, 0)));
  EXPECT_EQ(snaps, 0);
  EXPECT_TRUE(con.PollEvent().empty());  // snap, then the first wait tick
  EXPECT_EQ(snaps, 1);
  EXPECT_TRUE(con.PollEvent().empty());
  EXPECT_TRUE(con.PollEvent().empty());
  EXPECT_EQ(con.PollEvent().key(), Key::Char('Y'));
}

TEST(ScriptedConsole, ScriptedMoveKeepsTheButtonsHeldWhenItIsPlayed) {
  ScriptedConsole con;
  std::string error;
  // The script names no buttons for a move; they come from the press and release played before it.
  ASSERT_TRUE(con.LoadScript("mouse:press 5 10\nmouse:move 6 12\nmouse:release 6 12\nmouse:move 9 9\n", &error))
      << error;
  EXPECT_EQ(con.PollEvent(), Event(Mouse(kPress, 5, 10, kMouseLeft, kMouseLeft)));
  // A drag: the left button stays down, no new press.
  EXPECT_EQ(con.PollEvent(), Event(Mouse(kMove, 6, 12, 0, kMouseLeft)));
  EXPECT_EQ(con.PollEvent(), Event(Mouse(kRelease, 6, 12, kMouseLeft, 0)));
  // After the release a move holds nothing.
  EXPECT_EQ(con.PollEvent(), Event(Mouse(kMove, 9, 9, 0, 0)));
}

TEST(ScriptedConsole, OneScriptedButtonChangeIsOneEvent) {
  // Buttons given as the state after the event: what is newly down is a
  // press, else what came up is a release; either way one poll.
  ScriptedConsole con;
  con.MouseEvent(4, 4, kMouseLeft).MouseEvent(4, 5, kMouseLeft | kMouseRight).MouseEvent(4, 6, kMouseRight);
  // Going from right to left makes left newly down and right newly up. One event can report only
  // one of them, so the right release shows only in `buttons`, which no longer holds kMouseRight.
  con.MouseEvent(4, 7, kMouseLeft);
  EXPECT_EQ(con.PollEvent(), Event(Mouse(kPress, 4, 4, kMouseLeft, kMouseLeft)));
  EXPECT_EQ(con.PollEvent(), Event(Mouse(kPress, 4, 5, kMouseRight, kMouseLeft | kMouseRight)));
  EXPECT_EQ(con.PollEvent(), Event(Mouse(kRelease, 4, 6, kMouseLeft, kMouseRight)));
  // Right up and left down at once: the press is what counts.
  EXPECT_EQ(con.PollEvent(), Event(Mouse(kPress, 4, 7, kMouseLeft, kMouseLeft)));
}

TEST(ScriptedConsole, RejectsBadScriptLinesByNumber) {
  struct Case {
    const char* script;
    const char* error;
  };
  const Case cases[] = {
      {"Down\nFoo\n", "line 2: unknown key 'Foo'"},
      {"mouse:click 30 1\n", "line 1: mouse:ACTION ROW COL expected (ROW 1..25, COL 1..80)"},
      {"wait:x\n", "line 1: wait:N needs a tick count"},
      {"mouse:hop 1 1\n", "line 1: unknown mouse action 'hop'"},
  };
  for (const Case& c : cases) {
    ScriptedConsole con;
    std::string error;
    EXPECT_FALSE(con.LoadScript(c.script, &error)) << c.script;
    EXPECT_EQ(error, c.error);
    // The first case has a valid "Down" before its bad line, so this also shows that a refused
    // script leaves none of its earlier lines queued.
    EXPECT_TRUE(con.ScriptDone());
  }
}

TEST(ScriptedConsole, RowsReadAsUnicodeText) {
  ScriptedConsole con;
  // A cell is a code page 437 byte and an attribute: 201, 205 and 4 read as ╔, ═ and ♦, and byte 0
  // reads as a space.
  con.At(2, 1) = Cell{201, 0x31};
  con.At(2, 2) = Cell{205, 0x31};
  con.At(2, 3) = Cell{4, 0x31};
  con.At(2, 4) = Cell{0, 0x31};
  EXPECT_EQ(con.Text(2, 1, 4), "╔═♦ ");
  EXPECT_EQ(con.AttrAt(2, 1), 0x31);
}

TEST(ScriptedConsole, WaitsAreLimitedToADayOfTicks) {
  struct Case {
    const char* line;
    bool ok;
  } cases[] = {{"wait:0", true}, {"wait:1573040", true}, {"wait:1573041", false}, {"wait:2147483647", false}};
  // The limit itself passes and one tick more fails. The largest 32-bit int must get the same
  // message, not the one for a malformed count.
  for (const Case& c : cases) {
    ScriptedConsole con;
    std::string error;
    EXPECT_EQ(con.LoadScript(c.line, &error), c.ok) << c.line << ": " << error;
    if (!c.ok) {
      EXPECT_EQ(error, "line 1: wait:N is limited to a day (1573040 ticks)");
    }
  }
}

TEST(ScriptedConsole, AScriptThatCannotBeReadIsAnError) {
  test::TempDir dir;
  ScriptedConsole con;
  std::string error;
  EXPECT_FALSE(con.LoadScriptFile(dir.path(), &error));
  EXPECT_EQ(error, "cannot read the key script: Is a directory");
  EXPECT_FALSE(con.LoadScriptFile(dir.File("missing.keys"), &error));
  EXPECT_EQ(error, "cannot read the key script: No such file or directory");
  dir.Write("run.keys", "Down\nEnter\n");
  EXPECT_TRUE(con.LoadScriptFile(dir.File("run.keys"), &error)) << error;
  // One event for each key line; the two failed loads before it added nothing.
  EXPECT_EQ(con.PendingEvents(), 2u);
  // A script without end (a device) or simply too long is refused, not read
  // into memory without bound.
  ScriptedConsole endless;
  // This device never reaches an end of file, so the load can finish only by stopping at the
  // limit, 16 * 1024 * 1024 = 16777216 bytes.
  EXPECT_FALSE(endless.LoadScriptFile("/dev/zero", &error));
  EXPECT_EQ(error, "the key script is larger than 16777216 bytes (at most 16 MiB)");
  EXPECT_EQ(endless.PendingEvents(), 0u);
}

// The program run on such a script ends with status 2 and says why.
TEST(ScriptedConsole, TheProgramRefusesAKeyScriptThatIsADirectory) {
  test::TempDir dir;
  const std::string command =
      std::string(LM_BINARY_DIR) + "/linemaker --keys " + dir.path() + " 2>" + dir.path() + "/err.txt";
  const int status = std::system(command.c_str());
  // std::system returns a wait status, and WEXITSTATUS has a meaning only after a normal exit, so
  // this check must come first.
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 2);
  EXPECT_NE(dir.Read("err.txt").find("cannot read the key script: Is a directory"), std::string::npos);
}

}  // namespace
}  // namespace lm
