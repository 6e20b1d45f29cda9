// Start-up: from the command line to the first call of the menu bar.
#include <sys/stat.h>

#include <algorithm>
#include <cctype>
#include <optional>
#include <string>

#include "common/little_endian.h"
#include "database/season_check.h"
#include "database/season_dates.h"
#include "database/season_recovery.h"
#include "database/week_schedule.h"
#include "platform/directory_list.h"
#include "platform/season_file_limits.h"
#include "records/season_files.h"
#include "screens/help_topics.h"
#include "screens/settings/colour_schemes.h"
#include "shell/hot_keys.h"
#include "shell/main_loop.h"
#include "shell/menu_items.h"
#include "shell/startup.h"
#include "ui/files.h"
#include "ui/keyboard_mouse.h"
#include "ui/screen.h"
#include "ui/system_services.h"
#include "ui/windows.h"

namespace lm {

namespace {

constexpr const char* kOpeningScreenFile = "LMK_OPN.DAT";
constexpr const char* kHelpIndexFile = "LMK.IDX";

// The files that must be there, in the order they are checked.
std::vector<std::string> RequiredFiles(const SeasonShape& shape) {
  return {shape.ScheduleFile(), shape.LastSeasonFile(), kHelpIndexFile, kOpeningScreenFile, shape.TeamsFile()};
}

bool IsColourAdapter(int code) {
  switch (code) {
    case 3:
    case 5:
    case 6:
    case 7:
    case 8:
    case 9:
    case 11: return true;
    default: return false;
  }
}

// A season file that cannot be opened or read here (an I/O error) would
// give blank names or dates without a word: start-up refuses as for a
// damaged file. False with the refusal set.
bool SeasonFileUnreadable(ProgramState& state, const std::string& name, const std::string& error) {
  state.startupError = "File < " + name + " > Is Damaged ...";
  state.startupHint = error.empty() ? "cannot read " + name : error;
  return false;
}

bool LoadTeamNames(ProgramState& state) {
  const SeasonShape& shape = state.season.Shape;
  const std::string name = shape.TeamsFile();
  SeasonFile teams;
  if (!teams.Open(state.season.dataDir, name, false)) return SeasonFileUnreadable(state, name, teams.error());
  for (int t = 1; t <= shape.teams; ++t) {
    const std::vector<uint8_t> rec = teams.ReadRecord(13, shape.TeamNameRecord(t));
    state.season.TeamNames[t] = std::string(rec.begin(), rec.end());
    state.season.TeamDivisions[t] = teams.ReadInt(shape.DivisionRecord(t));
  }
  state.season.TeamCodes = ReadTeamCodes(teams, shape);  // none in a classic teams file
  if (!teams.error().empty()) return SeasonFileUnreadable(state, name, teams.error());
  teams.Close();
  state.season.TeamList.assign(state.season.TeamNames.begin(), state.season.TeamNames.begin() + shape.teams + 1);
  return true;
}

bool LoadWeekDates(ProgramState& state) {
  const SeasonShape& shape = state.season.Shape;
  const std::string name = shape.ScheduleFile();
  SeasonFile sched;
  if (!sched.Open(state.season.dataDir, name, false)) return SeasonFileUnreadable(state, name, sched.error());
  const WeekDateTable dates = ReadWeekDates(sched, shape);
  if (!sched.error().empty()) return SeasonFileUnreadable(state, name, sched.error());
  for (int w = 1; w <= shape.Weeks(); ++w)
    state.season.WeekDates[static_cast<size_t>(w)] = dates[static_cast<size_t>(w)];
  // --week next: from here on as if that week had been given.
  if (state.options.weekWithoutResults) state.options.week = FirstWeekWithoutResults(sched, shape);
  // Today outside the season (a season of another year, the summer): the
  // week to work on is the first without results, not the final's.
  if (!state.options.week && IsOutsideSeason(state.season.WeekDates, shape.Weeks(), state.season.WeekDates[0]))
    state.weekOutsideSeason = static_cast<int16_t>(FirstWeekWithoutResults(sched, shape));
  sched.Close();
  return true;
}

void LoadSettings(ProgramState& state) {
  if (!state.config.Open(state.season.dataDir)) return;  // reported when the settings are written
  if (state.config.Size() == 0) return;
  state.config.Read(state.settings);
}

void LoadHelpIndex(ProgramState& state) {
  state.ui.HelpIndex.assign(1, HelpIndexEntry{});
  FileReader index;
  if (!index.Open(state.season.dataDir, kHelpIndexFile)) return;
  // Never more than an index may be, whatever its size (start-up refused
  // a larger one already).
  const int64_t size = std::min<int64_t>(index.Size(), kLargestSmallFile);
  const int n = size > 0 ? static_cast<int>(size / 6) : 0;
  if (n > 0) {
    std::vector<uint8_t> bytes(static_cast<size_t>(n) * 6, 0);
    index.Read(bytes.data(), bytes.size());
    for (int i = 0; i < n; ++i) {
      const uint8_t* p = bytes.data() + static_cast<size_t>(i) * 6;
      HelpIndexEntry e;
      e.offset = GetInt32(p);
      e.topic = GetInt16(p + 4);
      state.ui.HelpIndex.push_back(e);
    }
  }
}

// ---- The steps of start-up, in the order StartUp runs them ----

void SetInitialValues(ProgramState& state) {
  state.season.dataDir = state.options.dataDir;
  state.ui.HelpTopic = kHelpGeneral;
  state.settings = Settings{};  // automatic vig off at 10 %, colour scheme 3, 11 games used, no deleting
  state.season.TeamNames.fill(std::string());
  state.season.TeamCodes.fill(std::string());
  state.season.WeekDates.fill(0);
  state.ui.TeamListSave.assign(20 * 20, 0);
  state.startupError.clear();
  state.startupHint.clear();
}

// The mouse, the display adapter, colour or monochrome, the start attributes.
void DetectDisplay(ProgramState& state) {
  Kit& kit = state.kit;
  state.display.ColourSet.mouseFlag = MouseReset(kit);
  state.display.ColourSet.adapter = static_cast<int16_t>(DetectAdapter(kit));
  state.display.IsColour = IsColourAdapter(state.display.ColourSet.adapter);
  if (state.options.monochromeDisplay) state.display.IsColour = false;
  SetStartAttributes(state.display.ColourSet, state.display.IsColour);
}

// The disk must be writable and today's date plausible.
void CheckDiskAndDate(ProgramState& state) {
  Kit& kit = state.kit;
  LocateCursor(kit, 16, 15);
  if (!DiskWritable(state.season.dataDir)) {
    state.startupError = "Disk Is Write Protected.  Please Correct ...";
  } else if (!IsAcceptedToday(state.season.WeekDates[0])) {
    state.startupError = "Please Correct DOS System Date & Restart LMK";
  }
}

std::string SeasonDirectoryShown(const ProgramState& state) {
  return state.options.dataDir.empty() ? std::string("the current directory") : state.options.dataDir;
}

// Every required file must be there; the first one missing is named. Its
// message replaces a disk or date message.
bool CheckRequiredFiles(ProgramState& state) {
  for (const std::string& name : RequiredFiles(state.season.Shape)) {
    if (!FileExists(state.season.dataDir, name)) {
      state.startupError = "File < " + name + " > Is Not Found On Disk!";
      state.startupHint = SeasonDirectoryShown(state) +
                          " holds no season; make a season directory with `linemaker init DIR` (the shipped "
                          "season) or `linemaker import GAMES.CSV --teams TEAMS.CSV --into DIR`, then run "
                          "`linemaker --data DIR`";
      return false;
    }
  }
  return true;
}

// A shipped season file shorter than its layout would read as zeros.
bool CheckDamagedFiles(ProgramState& state) {
  std::optional<DamagedFile> damaged = FindDamagedSeasonFile(state.options.dataDir, state.season.Shape);
  // The help index is read whole as well: one larger than it may be is
  // damage, not an allocation of its size.
  struct stat st {};
  if (!damaged && ::stat(JoinPath(state.options.dataDir, kHelpIndexFile).c_str(), &st) == 0 && S_ISREG(st.st_mode))
    if (std::string why = ShortFileReason(state.season.Shape, kHelpIndexFile, st.st_size); !why.empty())
      damaged = DamagedFile{kHelpIndexFile, std::move(why)};
  if (!damaged) return true;
  // A file that cannot be read (an I/O error, no permission) is not said
  // to be damaged: its bytes may be sound.
  const bool unreadable = damaged->reason.rfind("cannot read ", 0) == 0;
  state.startupError = "File < " + damaged->name + (unreadable ? " > Cannot Be Read ..." : " > Is Damaged ...");
  state.startupHint = damaged->reason + " (`linemaker check` lists the damage)";
  return false;
}

// The season of the directory: its year and shape from its schedule. A
// directory without a schedule is taken as the shipped season's, so that the
// missing file is named; the files of two seasons, or a schedule whose shape
// cannot be read, are refused.
bool LocateTheSeason(ProgramState& state) {
  std::string why;
  if (LocateSeason(state.options.dataDir, &state.season.Shape, &why)) return true;
  state.season.Shape = ClassicShape(1996);
  if (why.find("holds no season") != std::string::npos) return true;
  if (why.find("more than one season") != std::string::npos) {
    // The seasons of every season file there (a bets file of another year
    // counts as much as a schedule), in order.
    std::vector<std::string> names;
    std::vector<int> seen;
    if (ListDirectory(state.options.dataDir, &names, nullptr))
      for (const std::string& n : names)
        if (IsSeasonFileName(n)) seen.push_back(FullYear(SeasonYearOfFileName(n)));
    std::sort(seen.begin(), seen.end());
    seen.erase(std::unique(seen.begin(), seen.end()), seen.end());
    std::string years;
    for (const int y : seen) years += (years.empty() ? "" : ", ") + std::to_string(y);
    if (seen.size() < 2) years = "Two Years";
    state.startupError = "Seasons < " + years + " > In One Directory";
  } else {
    // "SCHEDyyP.DAT is damaged: ..." names the schedule whose shape record is no shape.
    const std::string name = why.compare(0, 5, "SCHED") == 0 ? why.substr(0, why.find(' ')) : "SCHEDyyP.DAT";
    state.startupError = "File < " + name + " > Is Damaged ...";
  }
  state.startupHint = why;
  return false;
}

bool JournalPresent(const ProgramState& state) { return InspectJournal(state.options.dataDir, nullptr, nullptr); }

// Under the lock: the journal of an unfinished save applied (or a torn one
// dropped), and the temporary files of an earlier run taken away.
bool RecoverSeasonFiles(ProgramState& state) {
  const SeasonRecovery r = RecoverSeason(state.options.dataDir, state.season.diskFaults);
  if (r.journal == ReplayResult::kReplayed) {
    state.recoveryTitle = "An Unfinished Save Was Completed";
    for (const std::string& f : r.files) state.recoveryFiles += (state.recoveryFiles.empty() ? "" : ", ") + f;
  } else if (r.journal == ReplayResult::kDropped) {
    state.recoveryTitle = "An Unfinished Save Was Dropped";
    state.recoveryFiles = "Cut Short Before It Changed Any File";
  }
  if (!ReplayBlocks(r.journal)) return true;
  state.startupError = std::string("File < ") + kJournalFile + " > Is Damaged ...";
  state.startupHint = "an unfinished save cannot be completed: " + r.error;
  return false;
}

// Text for the refusal box: at most kRefusalWidth characters.
constexpr size_t kRefusalWidth = 44;

// One program per season: the directory stays locked for the whole run.
bool LockSeasonDirectory(ProgramState& state) {
  if (state.seasonLock.Acquire(state.options.dataDir)) return true;
  const SeasonLock& lock = state.seasonLock;
  std::string name = lock.directory();
  if (const size_t slash = name.find_last_of('/'); slash != std::string::npos && slash + 1 < name.size())
    name = name.substr(slash + 1);
  const std::string holder =
      lock.holderPid() > 0 ? " > In Use By PID " + std::to_string(lock.holderPid()) : std::string(" > Is In Use");
  const size_t room = kRefusalWidth - std::min(kRefusalWidth, std::string("Season < ").size() + holder.size());
  if (name.size() > room) name = room > 3 ? "..." + name.substr(name.size() - (room - 3)) : std::string();
  state.startupError = "Season < " + name + holder;
  state.startupHint = lock.error();
  return false;
}

// The one-line box; nothing else has been drawn or opened.
void ShowRefusal(ProgramState& state) {
  Kit& kit = state.kit;
  state.display.ColourSet.boxAttr = 0x70;
  CentredBox(kit, 1, 52, state.display.ColourSet);
  PrintAtCursor(kit, "ERROR:  " + state.startupError, 0x70);
  LocateCursor(kit, 24, 1);
}

// Team names, week dates and settings, then the colour scheme. False (with
// the refusal set) when a season file cannot be read.
bool LoadSeasonAndSettings(ProgramState& state) {
  if (!LoadTeamNames(state) || !LoadWeekDates(state)) return false;
  const int weeks = state.season.Shape.Weeks();
  if (state.options.week && *state.options.week > weeks) {
    state.startupError = "Week " + std::to_string(*state.options.week) + " Is Not A Week Of The " +
                         std::to_string(state.season.Shape.year) + " Season";
    state.startupHint = "--week needs a week from 1 to " + std::to_string(weeks) + " in this season";
    return false;
  }
  LoadSettings(state);
  if (state.options.monochromeScheme) state.settings.ColourScheme = 1;
  ApplyColourScheme(state.display.ColourSet, state.settings.ColourScheme);
  return true;
}

void ShowOpeningScreen(ProgramState& state) {
  Kit& kit = state.kit;
  LoadScreenImage(kit, state.season.dataDir, kOpeningScreenFile);
  PaintRect(kit, 6, 1, 23, 80, state.display.ColourSet.deskAttr);
  PaintRect(kit, 25, 1, 25, 80, state.display.ColourSet.barAttr);
  // The image's status row names the shipped season, 1996; another season's
  // names its own year.
  if (state.season.Shape.year != 1996) {
    std::string line = Identification(state.season.Shape.year);
    line.resize(80, ' ');
    PrintAt(kit, line, 25, 1, 255);
  }
}

// What start-up did with an unfinished save, in a box below the greeting;
// the greeting's key closes both.
void ShowRecovery(ProgramState& state) {
  if (state.recoveryTitle.empty()) return;
  Kit& kit = state.kit;
  constexpr size_t kWidth = 56;
  std::string files = state.recoveryFiles;
  if (files.size() > kWidth) files = files.substr(0, kWidth - 3) + "...";
  LocateCursor(kit, 17, 1);
  CentredBox(kit, 2, static_cast<int>(kWidth), state.display.ColourSet);
  const int left = 40 - static_cast<int>(kWidth + 4) / 2 + 2;
  auto centred = [&](const std::string& text, int row) {
    PrintAt(kit, text, row, left + static_cast<int>((kWidth - text.size()) / 2), state.display.ColourSet.boxAttr);
  };
  centred(state.recoveryTitle, 18);
  centred(files, 19);
}

void OpenGreeting(ProgramState& state) {
  Kit& kit = state.kit;
  const lm::ColourSet& colours = state.display.ColourSet;
  FramedWindow(kit, 7, 13, 15, 68, colours, 1);
  PrintAt(kit, "We Hope You Enjoy Using Linemaker!", 13, 16, colours.textAttr);
  PrintAt(kit, std::string(9, ' ') + "\x04" + "  Press Any Key To Continue  " + "\x04", 14, 16, colours.textAttr);
}

// The week from today's date, or the one asked for with --week; last year's
// statistics are on in weeks 1..5.
void SetCurrentWeek(ProgramState& state) {
  const SeasonState& s = state.season;
  state.season.CurrentWeek = static_cast<int16_t>(
      state.options.week           ? *state.options.week
      : state.weekOutsideSeason > 0 ? state.weekOutsideSeason
                                   : CurrentWeekFor(s.WeekDates, s.Shape.Weeks(), s.WeekDates[0]));
  state.season.UseLastYearStats = state.season.CurrentWeek < 6;
}

void ShowMousePointer(ProgramState& state) {
  MouseMoveTo(state.kit, 1, 1);
  MouseShow(state.kit);
}

// The menu tables and the help index. A week chosen with --week dims
// "Missing Data..." as choosing it in "Date Of Games..." does.
void BuildTables(ProgramState& state) {
  BuildMenuTables(state);
  if (state.options.week && state.season.CurrentWeek > state.season.Shape.regularWeeks + 1)
    EntryOf(state.ui.MenuDisabled, MenuItem::MissingData) = true;
  LoadHelpIndex(state);
  state.ui.MenuChoice = lm::MenuChoice{0, 1};  // where the menu bar starts
}

// Waits for a key, closes the greeting and removes the title box.
void CloseGreeting(ProgramState& state) {
  Kit& kit = state.kit;
  WaitForKey(kit, state.display.ColourSet);
  if (!state.recoveryTitle.empty()) CentredBox(kit, 0, 0, state.display.ColourSet);
  FramedWindow(kit, 7, 13, 15, 68, state.display.ColourSet, 0);
  ClearRect(kit, 2, 24, 4, 55, 0);
}

}  // namespace

int32_t DateNumber(const DateTime& d) { return YymmddOf(d.year, d.month, d.day); }

DateTime Today(ProgramState& state) {
  DateTime now = SystemDateTime(state.kit);
  if (state.options.today) {
    now.year = state.options.today->year;
    now.month = state.options.today->month;
    now.day = state.options.today->day;
  }
  return now;
}

bool StartUp(ProgramState& state) {
  SetInitialValues(state);
  DetectDisplay(state);
  state.season.WeekDates[0] = DateNumber(Today(state));

  CheckDiskAndDate(state);
  bool sound = LocateTheSeason(state) && CheckRequiredFiles(state);
  // An unfinished save is completed under the lock before anything reads the files.
  if (sound && state.startupError.empty() && JournalPresent(state) &&
      (!LockSeasonDirectory(state) || !RecoverSeasonFiles(state))) {
    ShowRefusal(state);
    return false;
  }
  sound = sound && CheckDamagedFiles(state);
  if (!sound || !state.startupError.empty() || (!state.seasonLock.held() && !LockSeasonDirectory(state)) ||
      !RecoverSeasonFiles(state)) {
    ShowRefusal(state);
    return false;
  }

  if (!LoadSeasonAndSettings(state)) {
    ShowRefusal(state);
    return false;
  }
  ShowOpeningScreen(state);
  ShowRecovery(state);
  OpenGreeting(state);
  ShowSettingsRefusal(state);  // a CONFIG.DAT that cannot be written is said now, not only at exit
  SetCurrentWeek(state);
  ShowMousePointer(state);
  BuildTables(state);
  CloseGreeting(state);
  return true;
}

}  // namespace lm
