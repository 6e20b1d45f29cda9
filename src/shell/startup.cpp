// Start-up: from the command line to the first call of the menu bar.
#include <cctype>
#include <string>

#include "database/season_dates.h"
#include "database/season_files.h"
#include "shell/startup.h"
#include "shell/colour_schemes.h"
#include "shell/menu_items.h"
#include "shell/main_loop.h"
#include "ui/dos.h"
#include "ui/screen.h"

namespace lm {

namespace {

// The files that must be there, in the order they are checked.
constexpr const char* kRequiredFiles[] = {"SCHED96P.DAT", "STATS95P.DAT", "LMK.IDX", "LMK_OPN.DAT", "TEAMS96P.DAT"};

constexpr const char* kOpeningScreenFile = "LMK_OPN.DAT";
constexpr const char* kHelpIndexFile = "LMK.IDX";

bool IsColourAdapter(int code) {
  switch (code) {
    case 3: case 5: case 6: case 7: case 8: case 9: case 11:
      return true;
    default:
      return false;
  }
}

void LoadTeamNames(ProgramState& state) {
  SeasonFile teams;
  if (!teams.Open(state.kit.dataDir, kTeamsFile, false)) return;
  for (int t = 1; t <= kTeams; ++t) {
    const std::vector<uint8_t> rec = teams.ReadRecord(13, TeamNameRecord(t));
    state.TeamNames[static_cast<size_t>(t)] = std::string(rec.begin(), rec.end());
    state.TeamDivisions[static_cast<size_t>(t)] = teams.ReadInt(DivisionRecord(t));
  }
  teams.Close();
}

void LoadWeekDates(ProgramState& state) {
  SeasonFile sched;
  if (!sched.Open(state.kit.dataDir, kScheduleFile, false)) return;
  const std::array<int32_t, 22> dates = ReadWeekDates(sched);
  for (int w = 1; w <= kWeeks; ++w) state.WeekDates[static_cast<size_t>(w)] = dates[static_cast<size_t>(w)];
  sched.Close();
}

void LoadSettings(ProgramState& state) {
  if (!state.config.Open(state.kit.dataDir)) return;  // reported when the settings are written
  if (state.config.Size() == 0) return;
  std::array<int16_t, kConfigRecords> v = {state.ColourScheme, state.VigRate, state.AutoVig,
                                           state.PreviousGamesUsed, state.DeleteImportFile};
  state.config.Read(v);
  state.ColourScheme = v[0];
  state.VigRate = v[1];
  state.AutoVig = v[2];
  state.PreviousGamesUsed = v[3];
  state.DeleteImportFile = v[4];
}

void LoadHelpIndex(ProgramState& state) {
  state.HelpIndex.assign(1, HelpIndexEntry{});
  int handle = -1;
  OpenFile(state.kit, kHelpIndexFile, handle);
  if (handle == -1) return;
  const int32_t size = FileSize(state.kit, handle);
  const int n = size > 0 ? size / 6 : 0;
  if (n > 0) {
    std::vector<uint8_t> bytes(static_cast<size_t>(n) * 6, 0);
    ReadBlock(state.kit, handle, bytes.data(), n * 6);
    for (int i = 0; i < n; ++i) {
      const uint8_t* p = bytes.data() + static_cast<size_t>(i) * 6;
      HelpIndexEntry e;
      e.offset = static_cast<int32_t>(static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 |
                                      static_cast<uint32_t>(p[2]) << 16 | static_cast<uint32_t>(p[3]) << 24);
      e.topic = static_cast<int16_t>(p[4] | p[5] << 8);
      state.HelpIndex.push_back(e);
    }
  }
  CloseFile(state.kit, handle);
}

}  // namespace

int32_t DateNumber(const DateTime& d) { return (d.year % 100) * 10000 + d.month * 100 + d.day; }

DateTime Today(ProgramState& state) {
  DateTime now = state.con.Now();
  if (state.options.today) {
    now.year = state.options.today->year;
    now.month = state.options.today->month;
    now.day = state.options.today->day;
  }
  return now;
}

bool StartUp(ProgramState& state) {
  Kit& kit = state.kit;
  lm::ColourSet& colours = state.ColourSet;

  kit.dataDir = state.options.dataDir;

  // 1. Initial values.
  state.HelpTopic = 10;
  state.AutoVig = 0;
  state.VigRate = 100;
  state.ColourScheme = 3;
  state.PreviousGamesUsed = 11;
  state.DeleteImportFile = 0;
  state.TeamNames.assign(31, std::string());
  state.WeekDates.fill(0);
  state.TeamListSave.assign(20 * 20, 0);
  state.startupError.clear();

  // 2. The mouse.
  int present = 0;
  MouseReset(kit, present);
  colours.mouseFlag = static_cast<int16_t>(present);

  // 3. The display.
  colours.adapter = static_cast<int16_t>(DetectAdapter(kit));
  state.IsColour = IsColourAdapter(colours.adapter);
  if (state.options.monochromeDisplay) state.IsColour = false;

  // 4. Start attributes.
  SetStartAttributes(colours, state.IsColour);

  // 5. Today's date.
  state.WeekDates[0] = DateNumber(Today(state));

  // 6. Disk and date.
  const std::string drive = std::string(1, static_cast<char>(CurrentDrive(kit))) + ":";
  LocateCursor(kit, 16, 15);
  if (DiskWritable(kit, drive) == 0) {
    state.startupError = "Disk Is Write Protected.  Please Correct ...";
  } else if (WholeDate(state.WeekDates[0]) < WholeDate(kEarliestToday)) {
    state.startupError = "Please Correct DOS System Date & Restart LMK";
  }

  // 7. The required files.
  for (const char* name : kRequiredFiles) {
    if (FileExists(kit, name) == 0) {
      state.startupError = std::string("File < ") + name + " > Is Not Found On Disk!";
      break;
    }
  }

  // 8. Refusal.
  if (!state.startupError.empty()) {
    colours.boxAttr = 0x70;
    CentredBox(kit, 1, 52, colours);
    PrintAtCursor(kit, "ERROR:  " + state.startupError, 0x70);
    LocateCursor(kit, 24, 1);
    return false;
  }

  // 9. The print-screen key is off for the run.
  PokeByte(kit, 0, 0x500, 1);

  // 10. - 12. Team names, week dates, settings.
  LoadTeamNames(state);
  LoadWeekDates(state);
  LoadSettings(state);

  // 13. The colour scheme.
  if (state.options.monochromeScheme) state.ColourScheme = 1;
  ApplyColourScheme(colours, state.ColourScheme);

  // 14. - 15. The opening screen.
  LoadScreenImage(kit, kOpeningScreenFile);
  PaintRect(kit, 6, 1, 23, 80, colours.deskAttr);
  PaintRect(kit, 25, 1, 25, 80, colours.barAttr);

  // 17. The greeting window.
  FramedWindow(kit, 7, 13, 15, 68, colours, 1);
  PrintAt(kit, "We Hope You Enjoy Using Linemaker!", 13, 16, colours.textAttr);
  PrintAt(kit, std::string(9, ' ') + "\x04" + "  Press Any Key To Continue  " + "\x04", 14, 16, colours.textAttr);

  // 18. The current week.
  state.CurrentWeek = static_cast<int16_t>(CurrentWeekFor(state.WeekDates, state.WeekDates[0]));
  state.UseLastYearStats = state.CurrentWeek < 6 ? -1 : 0;

  // 19. The mouse pointer.
  MouseSetTextPointer(kit, -2, -2);
  MouseSetPos(kit, 1, 1);
  MouseShow(kit);

  // 20. - 21. Menu tables and the help index.
  BuildMenuTables(state);
  LoadHelpIndex(state);

  // 22. The first call of the menu bar starts it.
  state.MenuChoice = lm::MenuChoice{1, 0, 1};

  // 23. - 24. Wait for a key, close the greeting, remove the title box.
  WaitForKey(kit, colours);
  FramedWindow(kit, 7, 13, 15, 68, colours, 0);
  ClearRect(kit, 2, 24, 4, 55, 0);
  return true;
}

}  // namespace lm
