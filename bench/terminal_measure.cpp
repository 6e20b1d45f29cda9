// Measurements of the terminal console in a real terminal (run by
// measure_terminal.sh under tmux). Results go to RESULTS, one "name value"
// line each, since the terminal itself is in use.
//
//   terminal_measure RESULTS idle SECONDS
//       waits for a key the way the program does (one poll after another,
//       with a wake-up asked for at the end) for SECONDS and reports the CPU
//       time used and how often a poll returned (the wake-ups).
//   terminal_measure RESULTS clock SECONDS
//       the same with the on-screen clock running on row 24, and how many
//       different times the clock showed.
//   terminal_measure RESULTS bytes
//       draws a typical screen (menu bar, desk, a framed list window) and
//       reports the bytes written to the terminal for the first screen, for
//       moving the list's highlight bar by one row and for a full redraw.
//
// Bytes are counted from the kernel's count of bytes this process wrote
// (/proc/self/io, wchar); between the marks only the terminal is written to.
#include <sys/resource.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "platform/terminal_console.h"
#include "proc_io.h"
#include "ui/kit.h"
#include "ui/keyboard_mouse.h"
#include "ui/screen.h"
#include "ui/timer_sound.h"
#include "ui/windows.h"

namespace {

using lm::bench::BytesWritten;

double CpuSeconds() {
  rusage u{};
  getrusage(RUSAGE_SELF, &u);
  return static_cast<double>(u.ru_utime.tv_sec + u.ru_stime.tv_sec) +
         static_cast<double>(u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
}

constexpr int kListTop = 6, kListLeft = 22, kListRows = 15, kListWidth = 36;

void DrawDesk(lm::Kit& kit, const lm::ColourSet& colours) {
  // Menu bar and status line, the shaded desk between them.
  lm::ClearRect(kit, 1, 1, 1, 80, colours.barAttr);
  lm::PrintAt(kit, "  Database   Analysis   Reports   Settings   Accessories   Help", 1, 1, colours.barAttr);
  for (int r = 2; r <= 24; ++r) lm::PrintAt(kit, std::string(80, '\xB0'), r, 1, colours.deskAttr);
  lm::ClearRect(kit, 25, 1, 25, 80, colours.barAttr);
  lm::PrintAt(kit, " F1 Help   F10 Exit", 25, 1, colours.barAttr);
  // A list window with a highlight bar on its first row.
  lm::FramedWindow(kit, kListTop - 1, kListLeft - 2, kListTop + kListRows, kListLeft + kListWidth + 1, colours, 1);
  for (int i = 0; i < kListRows; ++i) {
    char line[64];
    std::snprintf(line, sizeof line, " %2d  Team number %-2d   10/%02d  -3.5 ", i + 1, i + 1, i + 1);
    lm::PrintAt(kit, std::string(line).substr(0, kListWidth), kListTop + i, kListLeft, colours.textAttr);
  }
  lm::PaintRect(kit, kListTop, kListLeft, kListTop, kListLeft + kListWidth - 1, colours.highlightAttr);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: terminal_measure RESULTS idle|clock SECONDS | RESULTS bytes\n");
    return 2;
  }
  std::FILE* out = std::fopen(argv[1], "w");
  if (!out) return 2;
  const std::string mode = argv[2];
  std::string error;
  auto con = lm::TerminalConsole::Open(lm::TerminalOptions{}, &error);
  if (!con) {
    std::fprintf(out, "error %s\n", error.c_str());
    return 1;
  }
  lm::Kit kit(*con);
  lm::ColourSet colours;
  DrawDesk(kit, colours);

  std::vector<std::string> results;
  if (mode == "idle" || mode == "clock") {
    const double seconds = argc > 3 ? std::stod(argv[3]) : 10.0;
    const bool clock = mode == "clock";
    if (clock) lm::ScreenClock(kit, 24, 70, colours.barAttr, 1);
    con->Flush();
    const auto start = std::chrono::steady_clock::now();
    const double cpu0 = CpuSeconds();
    con->WakeAt(con->Ticks() + static_cast<uint32_t>(seconds * lm::kTicksPerSecond) + 1);
    long polls = 0;
    std::set<std::string> shown;
    while (std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() < seconds) {
      if (!lm::ReadKey(kit).empty()) break;
      ++polls;
      if (clock) {
        std::string text;
        for (int c = 70; c < 81; ++c) text.push_back(static_cast<char>(con->At(24, c).ch));
        shown.insert(text);
      }
    }
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    const double cpu = CpuSeconds() - cpu0;
    results.push_back(mode + "_wall_seconds " + std::to_string(wall));
    results.push_back(mode + "_cpu_seconds " + std::to_string(cpu));
    results.push_back(mode + "_cpu_percent " + std::to_string(100.0 * cpu / wall));
    results.push_back(mode + "_wakeups " + std::to_string(polls));
    if (clock) results.push_back("clock_times_shown " + std::to_string(shown.size()));
  } else if (mode == "bytes") {
    long long before = BytesWritten();
    con->Flush();
    results.push_back("first_screen_bytes " + std::to_string(BytesWritten() - before));

    long long most = 0, total = 0;
    const int moves = kListRows - 1;
    for (int i = 0; i < moves; ++i) {
      const int from = kListTop + i;
      lm::PaintRect(kit, from, kListLeft, from, kListLeft + kListWidth - 1, colours.textAttr);
      lm::PaintRect(kit, from + 1, kListLeft, from + 1, kListLeft + kListWidth - 1, colours.highlightAttr);
      before = BytesWritten();
      con->Flush();
      const long long n = BytesWritten() - before;
      most = std::max(most, n);
      total += n;
    }
    results.push_back("bar_move_bytes_max " + std::to_string(most));
    results.push_back("bar_move_bytes_mean " + std::to_string(total / moves));

    before = BytesWritten();
    con->Redraw();
    results.push_back("full_redraw_bytes " + std::to_string(BytesWritten() - before));

    before = BytesWritten();
    con->Flush();
    results.push_back("unchanged_flush_bytes " + std::to_string(BytesWritten() - before));
  }
  con->Close(false);
  for (const std::string& r : results) std::fprintf(out, "%s\n", r.c_str());
  std::fprintf(out, "done\n");
  std::fclose(out);
  return 0;
}
