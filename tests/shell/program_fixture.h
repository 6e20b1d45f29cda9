// A small hand-made season directory and a program on the scripted console
// for the shell's tests.
#pragma once

#include <array>
#include <map>
#include <string>
#include <vector>

#include "database/season_dates.h"
#include "platform/scripted_console.h"
#include "screens/desk/dos_access.h"
#include "screens/settings/colour_schemes.h"
#include "shell/command_line.h"
#include "shell/help_viewer.h"
#include "shell/hot_keys.h"
#include "shell/main_loop.h"
#include "shell/menu_items.h"
#include "shell/run_program.h"
#include "shell/startup.h"
#include "support/screen_assert.h"

namespace lm::test {

// The week dates of the fixture's season (1..21; 0 = none stored).
WeekDateTable FixtureWeekDates();

// Team t's name as the fixture stores it (13 characters).
std::string FixtureTeamName(int t);

// The opening screen of the fixture: every cell of row r holds the letter
// 'a' + (r - 1) % 26 in attribute 0x5A, except the title box (rows 2..4,
// columns 24..55), which holds '#'.
constexpr uint8_t kImageAttr = 0x5A;
char ImageChar(int row, int col);

// Body line i (from 1) of a fixture help topic.
std::string TopicLine(int topic, int i);

struct SeasonDir {
  TempDir dir;
  WeekDateTable weekDates = FixtureWeekDates();
  // Help topics: topic -> number of body lines (the two hidden lines come
  // on top). A topic of -n lines has no "|" line after it (the file ends).
  std::vector<std::pair<int, int>> topics = {{10, 14}, {20, 3}, {33, 3}, {105, 5}, {150, 3}, {260, 3}};

  SeasonDir() { WriteAll(); }
  void WriteAll();
  void WriteSchedule();
  void WriteHelp();
  std::string path() const { return dir.path(); }
  std::string File(const std::string& name) const { return dir.File(name); }
  void Remove(const std::string& name) const;
  bool Exists(const std::string& name) const;
};

// Settings as CONFIG.DAT records.
std::string ConfigBytes(const std::vector<int16_t>& records);

// What the screen looked like at one point of a run.
struct Shot {
  std::array<Cell, kScreenCells> cells{};
  int cursorRow = 0, cursorCol = 0;
  const Cell& At(int row, int col) const { return cells[static_cast<size_t>((row - 1) * kScreenCols + col - 1)]; }
  std::string Text(int row, int col, int length) const;  // raw bytes
};

// A program on the scripted console, working in a season directory, today
// 1996-09-10 unless set otherwise. Every "snap" of the script is kept.
struct Program {
  explicit Program(const std::string& dataDir);
  ScriptedConsole con;
  ProgramState state{con};
  std::vector<Shot> shots;

  void SetToday(int y, int m, int d) { state.options.today = DateTime{y, m, d, 10, 0, 0}; }
  int Run() { return RunProgram(state); }    // the whole program
  int Loop() { return RunMainLoop(state); }  // the main loop, after Start
  // Start-up with one key for the greeting (call it before adding the rest
  // of the script); true when it went through.
  bool Start();
  Shot Now() const;
};

// A number typed into a number field as the user types it, then Enter: a
// half point is ".", so "-3.5" is "-", "3", "."; "" is Enter alone.
inline void TypeNumber(ScriptedConsole& con, const std::string& text) {
  std::string keys = text;
  if (keys.size() > 2 && keys.substr(keys.size() - 2) == ".5") keys.resize(keys.size() - 1);
  con.Type(keys).Named("Enter");
}

}  // namespace lm::test
