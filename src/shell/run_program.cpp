// The program's entry: the program-wide state, a whole run, and the two ways
// of running (on the terminal, or headless from a key script).
#include "shell/run_program.h"

#include <sys/stat.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <exception>
#include <fstream>
#include <sstream>

#include "platform/printer_port.h"
#include "platform/scripted_console.h"
#include "platform/terminal_restore.h"
#include "shell/command_line.h"
#include "shell/hot_keys.h"
#include "shell/main_loop.h"
#include "shell/startup.h"
#include "shell/terminal_run.h"

namespace lm {

// Turns a command line into one run and its exit status. LinemakerMain chooses between the
// terminal and a key script; the scripted way builds its console, printer and ProgramState here.
// RunProgram takes that state through StartUp and enters the main loop only if start-up went
// through. ProgramExit and ScriptEnded unwind from wherever the run stands and become a status in
// RunProgram or RunMainLoop, while the reasons for a bad end wait in the state for ReportRunEnd.
ProgramState::ProgramState(Console& console) : con(console), kit(console) {
  kit.checkHotKeys = [this](Key& k) { CheckHotKeys(*this, k); };
  kit.endProgram = [this] {
    // Once: the exit itself must not be asked for again.
    if (exited || endingNow) return;
    // Set before the call, because ExitProgram leaves by throwing and a line after it would not
    // run.
    endingNow = true;
    ExitProgram(*this);
  };
}

int RunProgram(ProgramState& state) {
  try {
    if (!StartUp(state)) return 1;
  } catch (const ProgramExit& e) {
    // ProgramExit has no base class, so the std::exception handler in LinemakerMain would not take
    // it; it has to be caught here.
    return e.status;
  } catch (const ScriptEnded&) {
    return 0;
  }
  return RunMainLoop(state);
}

int RunMainLoop(ProgramState& state) {
  try {
    MainLoop(state);
  } catch (const ProgramExit& e) {
    return e.status;
  } catch (const ScriptEnded&) {
    return 0;
  }
}

namespace {

// Prints a snapshot of the screen: 25 rows, then a separator line.
void PrintSnap(ScriptedConsole& con) {
  std::string out;
  for (int r = 1; r <= kScreenRows; ++r) {
    // Trailing blanks are cut, so an empty screen row prints as a bare newline.
    std::string row = con.RowText(r);
    while (!row.empty() && row.back() == ' ') row.pop_back();
    out += row;
    out += '\n';
  }
  out += std::string(kScreenCols, '-');
  out += '\n';
  std::fwrite(out.data(), 1, out.size(), stdout);
  std::fflush(stdout);
}

int RunScripted(const RunOptions& options) {
  ScriptedConsole con;
  std::string error;
  if (!con.LoadScriptFile(options.keysFile, &error)) {
    std::fprintf(stderr, "linemaker: %s: %s\n", options.keysFile.c_str(), error.c_str());
    return 2;
  }
  if (options.today) {
    con.startTime = *options.today;
  } else {
    const std::time_t t = std::time(nullptr);
    std::tm tm{};
    localtime_r(&t, &tm);
    // std::tm counts years from 1900 and months from 0: tm_year 96 with tm_mon 8 becomes 1996,
    // month 9.
    con.startTime = DateTime{tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec};
  }
  con.onSnap = PrintSnap;
  PrinterPort printer(PrinterTarget(options));
  con.port = &printer;
  // Declared after the console and the printer, so it is destroyed before them; it keeps a
  // reference to the console.
  ProgramState state(con);
  state.options = options;
  const int status = RunProgram(state);
  ReportRunEnd(state);
  return status;
}

}  // namespace

std::string PrinterTarget(const RunOptions& options) {
  if (!options.printer.empty()) return options.printer;
  // A variable set to an empty string counts as unset. Without either choice, a data directory of
  // "S96" gives "S96/LPT1.PRN".
  if (const char* env = std::getenv("LINEMAKER_PRINTER"); env && *env) return env;
  return options.dataDir.empty() ? std::string("LPT1.PRN") : options.dataDir + "/LPT1.PRN";
}

void ReportRunEnd(const ProgramState& state) {
  if (!state.startupError.empty()) std::fprintf(stderr, "linemaker: ERROR:  %s\n", state.startupError.c_str());
  if (!state.startupHint.empty()) std::fprintf(stderr, "linemaker: %s\n", state.startupHint.c_str());
  if (!state.saveError.empty()) std::fprintf(stderr, "linemaker: settings not saved: %s\n", state.saveError.c_str());
}

int LinemakerMain(const std::vector<std::string>& args) {
  const CommandLine cl = ParseCommandLine(args);
  if (!cl.error.empty()) {
    std::fprintf(stderr, "linemaker: %s\n%s\n", cl.error.c_str(), UsageLine(kRunSyntax).c_str());
    return 2;
  }
  if (cl.showHelp) {
    std::fputs(HelpText(kRunSyntax).c_str(), stdout);
    return 0;
  }
  if (cl.showVersion) {
    std::printf("%s\n", kVersionText);
    return 0;
  }
  if (!cl.options.dataDir.empty()) {
    struct stat st {};
    // stat follows symbolic links, so a link to a directory is accepted.
    if (::stat(cl.options.dataDir.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) {
      std::fprintf(stderr, "linemaker: no such season directory: %s\n", cl.options.dataDir.c_str());
      return 2;
    }
  }
  try {
    // An ending signal waits for the save in progress and then for the
    // program's normal exit.
    terminal_restore::DeferEndingSignals();
    const int status = !cl.options.keysFile.empty() ? RunScripted(cl.options) : RunOnTerminal(cl.options);
    // An ending signal overrides the run's own status: SIGTERM, 15, gives 143.
    if (const int sig = terminal_restore::EndRequested(); sig != 0) return 128 + sig;
    return status;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "linemaker: %s\n", e.what());
    return 70;
  }
}

}  // namespace lm
