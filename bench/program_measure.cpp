// The program itself on a real terminal, with a few measurements taken from
// inside (run by measure_program.sh under tmux). Results go to RESULTS, one
// "name value" line each:
//   startup_to_greeting_ms   from the start of main to the greeting window
//                            presented on the terminal;
//   bytes_one_down           bytes written to the terminal for the first
//                            Down key (moving a pull-down menu's highlight).
//
//   program_measure RESULTS DATA_DIR
#include <chrono>
#include <cstdio>
#include <fstream>
#include <string>

#include "platform/terminal_console.h"
#include "proc_io.h"
#include "shell/run_program.h"

namespace {

using lm::bench::BytesWritten;

class MeasuredConsole : public lm::TerminalConsole {
 public:
  MeasuredConsole(const lm::TerminalOptions& o, std::FILE* out, std::chrono::steady_clock::time_point start)
      : lm::TerminalConsole(o), out_(out), start_(start) {}

  lm::Event PollEvent() override {
    Flush();
    if (!greeted_) {
      greeted_ = true;
      const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start_).count();
      std::fprintf(out_, "startup_to_greeting_ms %.2f\n", ms);
      std::fflush(out_);
    }
    if (downMark_ >= 0) {
      std::fprintf(out_, "bytes_one_down %lld\n", BytesWritten() - downMark_);
      std::fflush(out_);
      downMark_ = -1;
      downSeen_ = true;
    }
    const lm::Event event = lm::TerminalConsole::PollEvent();
    if (!downSeen_ && event.key() == lm::Key::Extended(lm::scan::Down)) downMark_ = BytesWritten();
    return event;
  }

 private:
  std::FILE* out_;
  std::chrono::steady_clock::time_point start_;
  bool greeted_ = false;
  bool downSeen_ = false;
  long long downMark_ = -1;
};

}  // namespace

int main(int argc, char** argv) {
  const auto start = std::chrono::steady_clock::now();
  if (argc != 3) {
    std::fprintf(stderr, "usage: program_measure RESULTS DATA_DIR\n");
    return 2;
  }
  std::FILE* out = std::fopen(argv[1], "w");
  if (!out) return 1;
  lm::TerminalOptions topts;
  topts.printerTarget = std::string(argv[2]) + "/LPT1.PRN";
  MeasuredConsole con(topts, out, start);
  if (!con.Ready()) {
    std::fprintf(stderr, "program_measure: %s\n", con.Error().c_str());
    return 1;
  }
  int status = 0;
  {
    lm::ProgramState state(con);
    state.options.dataDir = argv[2];
    state.options.today = lm::DateTime{1996, 9, 10, 10, 0, 0};
    status = lm::RunProgram(state);
    con.Close(false);
  }
  std::fprintf(out, "done %d\n", status);
  std::fclose(out);
  return status;
}
