// LINEMKR8: the program itself. One ProgramState holds everything the whole
// run shares; the entry point owns it and passes it by reference to every
// command. Nothing of the program lives in globals.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/console.h"
#include "platform/keys.h"
#include "shell/config_file.h"
#include "ui/kit.h"
#include "ui/pulldown.h"
#include "ui/vertmenu.h"

namespace lm {

// Thrown by ExitProgram: the program ends with this status. The entry point
// (RunProgram) catches it.
struct ProgramExit {
  int status = 0;
};

// One entry of the help index LMK.IDX.
struct HelpIndexEntry {
  int32_t offset = 0;  // byte position of the topic in LMK.TXT
  int16_t topic = 0;
};

// The exchange between the main loop and the menu bar.
struct MenuChoice {
  int action = 1;
  int menu = 0;
  int item = 1;
};

using HelpTopicTableType = std::array<std::array<int16_t, 7>, 9>;  // [item row][menu]

// What the command line asked for.
struct RunOptions {
  std::string dosLine;          // the words that form the DOS-style command line (/B, /M)
  bool monochromeDisplay = false;  // "/B"
  bool monochromeScheme = false;   // "/M"
  std::string dataDir;          // "" = the current directory
  std::optional<DateTime> today;  // the date the program sees; unset = the console's clock
  std::string printer;          // printer target ("" = default)
  std::string keysFile;         // run on the scripted console from this script
};

struct ProgramState {
  explicit ProgramState(Console& console);
  ProgramState(const ProgramState&) = delete;
  ProgramState& operator=(const ProgramState&) = delete;

  Console& con;
  Kit kit;
  RunOptions options;

  // ---- The season ----
  std::vector<std::string> TeamNames = std::vector<std::string>(31);  // 1..30, 13 characters as stored
  std::array<int16_t, 31> TeamDivisions{};                           // 1..30
  std::array<int32_t, 22> WeekDates{};  // 0 today, 1..21 the weeks (YYMMDD, 0 = none)
  int16_t CurrentWeek = 1;

  // ---- Settings ----
  int16_t UseLastYearStats = 0;   // -1 true, 0 false
  int16_t PreviousGamesUsed = 11;
  int16_t AutoVig = 0;
  int16_t VigRate = 100;
  int16_t DeleteImportFile = 0;
  int16_t ColourScheme = 3;
  bool IsColour = true;
  lm::ColourSet ColourSet;

  // ---- Interaction ----
  int16_t HelpTopic = 10;
  int16_t SelectedTeam = 0;
  Key LastKey;
  lm::MenuChoice MenuChoice;
  MenuLabelTable MenuLabels{};
  MenuFlagTable MenuDisabled{};
  HelpTopicTableType HelpTopicTable{};
  std::vector<HelpIndexEntry> HelpIndex = std::vector<HelpIndexEntry>(1);  // 1..N (entry 0 unused)
  RectBuffer TeamListSave;

  MenuBarState menuBar;
  PickListState pickList;

  // ---- Files ----
  ConfigFile config;  // CONFIG.DAT, open from start-up to exit

  // ---- How the run ended ----
  std::string startupError;  // the refusal message; empty when start-up went through
  std::string saveError;     // CONFIG.DAT could not be written at exit
  bool exited = false;       // ended in ExitProgram
};

// ---- Start-up and the main loop ----

// Runs the program on state.con from start-up to its end: ExitProgram, a
// start-up refusal, or the end of a scripted console's script. Returns the
// exit status (0 normally, 1 after a refusal or a failed settings write).
int RunProgram(ProgramState& state);

// Start-up up to the greeting window's key wait (included) and the removal of
// the title box. Returns false when start-up refused to run (the message is in
// state.startupError and on the screen).
bool StartUp(ProgramState& state);

// The main loop; it ends only by an exception (ProgramExit, ScriptEnded).
[[noreturn]] void MainLoop(ProgramState& state);
// The main loop after start-up, to the end of the run; returns the exit
// status as RunProgram does.
int RunMainLoop(ProgramState& state);

// The menu bar's tables as start-up makes them.
void BuildMenuTables(ProgramState& state);
// Rebuilds the check mark of an option label of the Settings menu (rows 5
// and 6 of menu 4): its first 20 characters and character 251 or 0.
void SetOptionMark(ProgramState& state, int row, bool on);

// Runs the command of a menu choice (the dispatch table); pairs without a
// command do nothing.
void DispatchCommand(ProgramState& state, int menu, int item);

// The identification line written on row 25.
extern const char* const kIdentification;

// ---- Colour schemes ----
struct ColourScheme {
  const char* name;
  uint8_t barAttr, boxAttr, textAttr, dimAttr, highlightAttr, alertAttr, deskAttr;
};
extern const std::array<ColourScheme, 8> kColourSchemes;  // 1..7 (entry 0 unused)

// Sets the seven attributes from scheme number `scheme`; a number outside
// 1..7 changes nothing.
void ApplyColourScheme(lm::ColourSet& colours, int scheme);
// The start attributes for a colour or a monochrome display.
void SetStartAttributes(lm::ColourSet& colours, bool isColour);

// ---- Hot keys, exit and the team list ----
void CheckHotKeys(ProgramState& state, Key& key);
void ExitPrompt(ProgramState& state);
void TeamPick(ProgramState& state, std::vector<std::string>& list);
[[noreturn]] void ExitProgram(ProgramState& state);

// ---- Help viewer ----
void HelpViewer(ProgramState& state);

// ---- DOS Access ----
void DosAccess(ProgramState& state);

// ---- The date the program sees ----
DateTime Today(ProgramState& state);
// YYMMDD of a date.
int32_t DateNumber(const DateTime& d);

// ---- Command line and the program's entry ----
struct CommandLine {
  RunOptions options;
  bool showHelp = false;
  bool showVersion = false;
  std::string error;  // a usage error: one line
};
CommandLine ParseCommandLine(const std::vector<std::string>& args);
std::string UsageText();
extern const char* const kVersionText;

// Repeats on standard error why a run ended badly (a refusal, settings not
// written); says nothing after a normal run.
void ReportRunEnd(const ProgramState& state);

// The program's entry point: parses the command line, runs the program on
// the terminal (or headless with --keys) and returns the exit status.
int LinemakerMain(const std::vector<std::string>& args);

}  // namespace lm
