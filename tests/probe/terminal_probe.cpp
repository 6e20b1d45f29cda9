// A small program for testing the terminal console in a real terminal: it
// draws a framed window with a shadow and coloured cells, then writes every
// key and mouse event it receives (as PC codes) to a log file, one line each,
// until the key q (or l, which leaves the last screen on the terminal).
//
//   terminal_probe LOG
//
// Log lines:
//   ready PID adapter A mouse 0|1          the screen is drawn
//   key ext SCAN alt=0|1                   an extended key
//   key chr CODE alt=0|1                   an ordinary key
//   mouse buttons B row R col C presses L  a mouse event (L: left presses)
//   shell STATUS                           after the key d ran the command
//                                          interpreter ($SHELL)
//   end
#include <cstdio>
#include <string>

#include <unistd.h>

#include "platform/keys.h"
#include "platform/terminal_console.h"
#include "ui/mouse_tracker.h"

namespace {

void Put(lm::Console& con, int row, int col, const std::string& bytes, uint8_t attr) {
  for (size_t i = 0; i < bytes.size(); ++i) {
    lm::Cell& c = con.At(row, col + static_cast<int>(i));
    c.ch = static_cast<uint8_t>(bytes[i]);
    c.attr = attr;
  }
}

void Draw(lm::Console& con) {
  for (lm::Cell& c : con.cells) c = lm::Cell{' ', 0x07};
  // Double frame, rows 3..12, columns 5..40, bright white on blue.
  const int top = 3, left = 5, bottom = 12, right = 40;
  for (int r = top; r <= bottom; ++r)
    for (int c = left; c <= right; ++c) con.At(r, c) = lm::Cell{' ', 0x1F};
  con.At(top, left).ch = 201;
  con.At(top, right).ch = 187;
  con.At(bottom, left).ch = 200;
  con.At(bottom, right).ch = 188;
  for (int c = left + 1; c < right; ++c) con.At(top, c).ch = con.At(bottom, c).ch = 205;
  for (int r = top + 1; r < bottom; ++r) con.At(r, left).ch = con.At(r, right).ch = 186;
  // Shadow: attribute 8 on the two columns right of the window and the row below.
  for (int r = top + 1; r <= bottom + 1; ++r)
    for (int c = right + 1; c <= right + 2; ++c) con.At(r, c).attr = 0x08;
  for (int c = left + 2; c <= right + 2; ++c) con.At(bottom + 1, c).attr = 0x08;

  Put(con, 4, 7, "Terminal probe", 0x1F);
  Put(con, 6, 7, " ALERT ", 0x4E);
  Put(con, 8, 7, std::string{'\x04', ' ', '\x18', ' ', '\x19', ' ', '\xFB', ' ', '\xEC', ' ', '\xB0', '\xB1', '\xB2'},
      0x1E);
  Put(con, 10, 7, "blink", 0x9F);
  Put(con, 25, 1, "press q to end", 0x70);
  con.cursorRow = 25;
  con.cursorCol = 16;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: terminal_probe LOG\n");
    return 2;
  }
  std::FILE* log = std::fopen(argv[1], "w");
  if (!log) {
    std::perror(argv[1]);
    return 2;
  }
  std::string error;
  auto con = lm::TerminalConsole::Open(lm::TerminalOptions{}, &error);
  if (!con) {
    std::fprintf(stderr, "terminal_probe: %s\n", error.c_str());
    std::fprintf(log, "error %s\n", error.c_str());
    std::fclose(log);
    return 1;
  }
  Draw(*con);
  con->Flush();
  std::fprintf(log, "ready %ld adapter %d mouse %d\n", static_cast<long>(getpid()), con->AdapterCode(),
               con->HasMouse() ? 1 : 0);
  std::fflush(log);

  lm::MouseTracker mouse;
  lm::PointerState seen = mouse.Pointer();
  for (;;) {
    const lm::Event event = con->PollEvent();
    const lm::Key key = event.key();
    if (!key.empty()) {
      const int alt = con->AltHeld() ? 1 : 0;
      if (key.IsExtended())
        std::fprintf(log, "key ext %d alt=%d\n", key.scan(), alt);
      else
        std::fprintf(log, "key chr %d alt=%d\n", static_cast<unsigned char>(key.ch()), alt);
      std::fflush(log);
      if (key.IsChar('d')) {
        std::fprintf(log, "shell %d\n", con->RunCommandInterpreter());
        std::fflush(log);
        continue;
      }
      if (key.IsChar('q') || key.IsChar('l')) {
        con->Close(key.IsChar('l'));
        break;
      }
      continue;
    }
    if (!event.IsMouse()) continue;
    mouse.Feed(event.mouse());
    const lm::PointerState now = mouse.Pointer();
    const int presses = mouse.TakePresses(lm::kMouseLeft).count;
    if (now != seen || presses != 0) {
      std::fprintf(log, "mouse buttons %d row %d col %d presses %d\n", now.buttons, now.row, now.col, presses);
      std::fflush(log);
      seen = now;
    }
  }
  std::fprintf(log, "end\n");
  std::fclose(log);
  return 0;
}
