// The whole program on a real terminal, for tests that compare what the
// terminal shows with the program's screen buffer.
//
//   program_probe DUMP DATA_DIR
//       runs the program on the season in DATA_DIR (today 1996-09-04). At
//       every key poll, once the screen has been sent to the terminal, the
//       screen buffer is written to DUMP (written aside and renamed into
//       place, so a reader never sees half of it):
//         seq N bytes B depth D
//         25 lines of 80 cells, each four hex digits: character, attribute
//       N counts the polls, B the bytes written to the terminal so far, D
//       the colours the console uses (0 none, 8, 16).
//   program_probe --compare [--erased-ends] DUMP PANE
//       compares PANE, the pane as `tmux capture-pane -p -e -N` prints it,
//       with the screen in DUMP, cell by cell: the glyph and the colours
//       and video attributes. Prints the cells that differ (the first ten)
//       and exits 1 when any does. tmux leaves cells that were erased (not
//       written) at the end of a row out of the capture: with
//       --erased-ends such cells count as right when the screen has a
//       blank there, whose colour the capture cannot tell.
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/cp437.h"
#include "platform/terminal_console.h"
#include "shell/run_program.h"

namespace {

// Bytes this process has written (/proc/self/io, wchar).
long long BytesWritten() {
  std::ifstream io("/proc/self/io");
  std::string key;
  long long value = 0;
  while (io >> key >> value)
    if (key == "wchar:") return value;
  return 0;
}

int DepthNumber(lm::ColourDepth d) { return d == lm::ColourDepth::None ? 0 : d == lm::ColourDepth::Eight ? 8 : 16; }

class ProbeConsole : public lm::TerminalConsole {
 public:
  ProbeConsole(const lm::TerminalOptions& o, std::string dump) : lm::TerminalConsole(o), dump_(std::move(dump)) {}

  lm::Event PollEvent() override {
    Flush();
    Dump();
    return lm::TerminalConsole::PollEvent();
  }

 private:
  void Dump() {
    const long long terminal = BytesWritten() - dumped_;
    std::string text = "seq " + std::to_string(++seq_) + " bytes " + std::to_string(terminal) + " depth " +
                       std::to_string(DepthNumber(Depth())) + "\n";
    for (int r = 1; r <= lm::kScreenRows; ++r) {
      for (int c = 1; c <= lm::kScreenCols; ++c) {
        char cell[8];
        std::snprintf(cell, sizeof cell, "%02x%02x", At(r, c).ch, At(r, c).attr);
        text += cell;
      }
      text += '\n';
    }
    const std::string aside = dump_ + ".new";
    if (std::FILE* f = std::fopen(aside.c_str(), "w")) {
      std::fwrite(text.data(), 1, text.size(), f);
      std::fclose(f);
      std::rename(aside.c_str(), dump_.c_str());
    }
    dumped_ += static_cast<long long>(text.size());
  }

  std::string dump_;
  int seq_ = 0;
  long long dumped_ = 0;
};

// ---- The comparison ----

struct PaneCell {
  char32_t glyph = U' ';
  lm::TerminalStyle style{-1, -1};  // the terminal's own colours
};

void ApplySgr(const std::string& params, lm::TerminalStyle& pen) {
  std::vector<int> n;
  std::stringstream ss(params);
  for (std::string p; std::getline(ss, p, ';');) n.push_back(p.empty() ? 0 : std::stoi(p));
  if (n.empty()) n.push_back(0);
  for (size_t i = 0; i < n.size(); ++i) {
    const int p = n[i];
    if (p == 0) {
      pen = lm::TerminalStyle{-1, -1};
    } else if (p == 1) {
      pen.bold = true;
    } else if (p == 4) {
      pen.underline = true;
    } else if (p == 5) {
      pen.blink = true;
    } else if (p == 7) {
      pen.reverse = true;
    } else if (p == 22) {
      pen.bold = false;
    } else if (p == 24) {
      pen.underline = false;
    } else if (p == 25) {
      pen.blink = false;
    } else if (p == 27) {
      pen.reverse = false;
    } else if (p >= 30 && p <= 37) {
      pen.fg = p - 30;
    } else if (p == 39) {
      pen.fg = -1;
    } else if (p >= 40 && p <= 47) {
      pen.bg = p - 40;
    } else if (p == 49) {
      pen.bg = -1;
    } else if (p >= 90 && p <= 97) {
      pen.fg = p - 90 + 8;
    } else if (p >= 100 && p <= 107) {
      pen.bg = p - 100 + 8;
    } else if ((p == 38 || p == 48) && i + 2 < n.size() && n[i + 1] == 5) {
      (p == 38 ? pen.fg : pen.bg) = n[i + 2];
      i += 2;
    }
  }
}

// One row of the capture; the pen carries over from the row before, as tmux
// does not repeat it at the start of a row.
std::vector<PaneCell> PaneRow(const std::string& line, lm::TerminalStyle& pen) {
  std::vector<PaneCell> row;
  for (size_t i = 0; i < line.size();) {
    const auto b = static_cast<unsigned char>(line[i]);
    if (b == 0x1B && i + 1 < line.size() && line[i + 1] == '[') {
      size_t j = i + 2;
      while (j < line.size() && !(line[j] >= 0x40 && line[j] <= 0x7E)) ++j;
      if (j < line.size() && line[j] == 'm') ApplySgr(line.substr(i + 2, j - i - 2), pen);
      i = j + 1;
      continue;
    }
    const size_t length = b < 0x80 ? 1 : b < 0xE0 ? 2 : b < 0xF0 ? 3 : 4;
    char32_t cp = length == 1 ? b : length == 2 ? b & 0x1F : length == 3 ? b & 0x0F : b & 0x07;
    for (size_t k = 1; k < length && i + k < line.size(); ++k)
      cp = (cp << 6) | (static_cast<unsigned char>(line[i + k]) & 0x3F);
    row.push_back(PaneCell{cp, pen});
    i += length;
  }
  return row;
}

int Compare(const std::string& dumpPath, const std::string& panePath, bool erasedEnds) {
  std::ifstream dump(dumpPath), pane(panePath);
  std::string header;
  if (!std::getline(dump, header)) {
    std::printf("no dump in %s\n", dumpPath.c_str());
    return 2;
  }
  const int depthNumber = std::stoi(header.substr(header.rfind(' ') + 1));
  const lm::ColourDepth depth = depthNumber == 0   ? lm::ColourDepth::None
                                : depthNumber == 8 ? lm::ColourDepth::Eight
                                                   : lm::ColourDepth::Sixteen;
  int differ = 0;
  lm::TerminalStyle pen{-1, -1};
  for (int r = 1; r <= lm::kScreenRows; ++r) {
    std::string cells, line;
    std::getline(dump, cells);
    std::getline(pane, line);
    const std::vector<PaneCell> shown = PaneRow(line, pen);
    for (int c = 1; c <= lm::kScreenCols; ++c) {
      const size_t at = static_cast<size_t>(c - 1) * 4;
      if (cells.size() < at + 4) return 2;
      const auto ch = static_cast<uint8_t>(std::stoi(cells.substr(at, 2), nullptr, 16));
      const auto attr = static_cast<uint8_t>(std::stoi(cells.substr(at + 2, 2), nullptr, 16));
      if (static_cast<size_t>(c) > shown.size() && erasedEnds && ch == ' ') continue;
      const PaneCell cell = static_cast<size_t>(c) <= shown.size() ? shown[static_cast<size_t>(c - 1)] : PaneCell{};
      const lm::TerminalStyle want = lm::StyleFor(attr, depth);
      // A blank's foreground and bold do not show.
      const bool blank = ch == ' ' && cell.glyph == U' ';
      const bool same =
          cell.glyph == lm::Cp437ToUnicode(ch) && cell.style.bg == want.bg && cell.style.reverse == want.reverse &&
          cell.style.underline == want.underline &&
          (blank || (cell.style.fg == want.fg && cell.style.bold == want.bold && cell.style.blink == want.blink));
      if (!same && ++differ <= 10)
        std::printf("cell %d,%d: the pane shows U+%04X fg %d bg %d, the screen 0x%02x attribute 0x%02x\n", r, c,
                    static_cast<unsigned>(cell.glyph), cell.style.fg, cell.style.bg, ch, attr);
    }
  }
  if (differ > 0) std::printf("%d cells differ\n", differ);
  return differ > 0 ? 1 : 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 4 && std::string(argv[1]) == "--compare") return Compare(argv[2], argv[3], false);
  if (argc == 5 && std::string(argv[1]) == "--compare" && std::string(argv[2]) == "--erased-ends")
    return Compare(argv[3], argv[4], true);
  if (argc != 3) {
    std::fprintf(stderr, "usage: program_probe DUMP DATA_DIR | program_probe --compare DUMP PANE\n");
    return 2;
  }
  ProbeConsole con(lm::TerminalOptions{}, argv[1]);
  if (!con.Ready()) {
    std::fprintf(stderr, "program_probe: %s\n", con.Error().c_str());
    return 1;
  }
  int status = 0;
  {
    lm::ProgramState state(con);
    state.options.dataDir = argv[2];
    state.options.today = lm::DateTime{1996, 9, 4, 10, 0, 0};
    status = lm::RunProgram(state);
    con.Close(false);
  }
  return status;
}
