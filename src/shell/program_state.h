// The program-wide state. One ProgramState holds everything the whole run
// shares; the entry point owns it. The shell passes each command only the
// parts it uses: the season, the settings, the display, the interaction and
// the screen tools. Nothing of the program lives in globals.
//
// Naming: the parts that hold the program's named variables (SeasonState,
// Settings, Display, Interaction) keep those names, in PascalCase; the
// program's own plumbing (ProgramState itself, RunOptions, the toolkit's
// states) is camelCase.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "database/config_file.h"
#include "database/season_lock.h"
#include "platform/console.h"
#include "platform/keys.h"
#include "screens/screen_state.h"
#include "screens/screen_tools.h"
#include "ui/kit.h"
#include "ui/menu_bar.h"
#include "ui/pick_list.h"

namespace lm {

// Thrown by ExitProgram: the program ends with this status. The entry point
// (RunProgram) catches it.
struct ProgramExit {
  int status = 0;
};

// What the command line asked for.
struct RunOptions {
  std::string dosLine;             // the words that form the DOS-style command line (/B, /M)
  bool monochromeDisplay = false;  // "/B"
  bool monochromeScheme = false;   // "/M"
  std::string dataDir;             // "" = the current directory
  std::optional<DateTime> today;   // the date the program sees; unset = the console's clock
  std::optional<int> week;         // --week: the week to start in (1..21); unset = from the date
  std::string printer;             // printer target ("" = default)
  std::string keysFile;            // run on the scripted console from this script
  // --week next: start in the first week with a game without results.
  bool weekWithoutResults = false;
};

struct ProgramState {
  explicit ProgramState(Console& console);
  ProgramState(const ProgramState&) = delete;
  ProgramState& operator=(const ProgramState&) = delete;

  Console& con;
  Kit kit;
  RunOptions options;

  SeasonState season;
  // The first week without results when today lies outside the season (0
  // inside it, or when a week was given): the week the run starts in.
  int16_t weekOutsideSeason = 0;

  lm::Settings settings;  // those kept in CONFIG.DAT
  lm::Display display;
  Interaction ui;

  MenuBar menuBar;
  PickList pickList;

  // What the screens draw and ask with: the toolkit, the colours, the list.
  ScreenTools tools{kit, display.ColourSet, pickList};

  // ---- Files ----
  ConfigFile config;      // CONFIG.DAT, open from start-up to exit
  SeasonLock seasonLock;  // the season directory, held from start-up to the end of the run

  // ---- How the run ended ----
  std::string startupError;  // the refusal message; empty when start-up went through
  std::string startupHint;   // a refusal's further line for standard error ("" = none)
  // What start-up did with an unfinished save: its box's two lines ("" = nothing).
  std::string recoveryTitle, recoveryFiles;
  std::string saveError;     // CONFIG.DAT could not be written at exit
  bool exited = false;       // ended in ExitProgram
  bool endingNow = false;    // ExitProgram was called for an end request
};

}  // namespace lm
