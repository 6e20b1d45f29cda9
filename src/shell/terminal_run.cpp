/*
 * Runs the program against a console opened on the terminal and returns its status, or 1 when that
 * console cannot be opened.
 */
#include "shell/terminal_run.h"

#include "shell/run_program.h"

#include <cstdio>
#include <exception>

#include "platform/terminal_console.h"

namespace lm {

int RunOnTerminal(const RunOptions& options) {
  TerminalOptions topts;
  topts.printerTarget = PrinterTarget(options);
  std::string error;
  std::unique_ptr<TerminalConsole> con = TerminalConsole::Open(topts, &error);
  if (!con) {
    std::fprintf(stderr, "linemaker: %s\n", error.c_str());
    return 1;
  }
  int status = 0;
  bool leaveScreen = false;
  {
    ProgramState state(*con);
    state.options = options;
    try {
      status = RunProgram(state);
    } catch (...) {
      // The terminal is given back before the exception travels on, so a message about it can be
      // read on a normal screen.
      con->Close(false);
      throw;
    }
    // A refusal or an unsaved settings message stays readable on the terminal.
    leaveScreen = !state.startupError.empty() || !state.saveError.empty();
    con->Close(leaveScreen);
    ReportRunEnd(state);
  }
  return status;
}

}  // namespace lm
