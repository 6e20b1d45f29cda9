#include "screens/data/data_entry.h"

#include <string>

#include "common/fault_text.h"
#include "common/numbers.h"
#include "database/grading.h"
#include "database/schedule_view.h"
#include "database/weekly_entry.h"
#include "screens/file_fault.h"
#include "screens/team_pick.h"
#include "ui/number_field.h"
#include "ui/screen.h"
#include "ui/team_list.h"

namespace lm {
namespace {

constexpr int kTop = 7, kLeft = 8, kBottom = 19, kRight = 69;
constexpr int kFirstRow = 10, kLastRow = 17, kPromptRow = 18;
constexpr int kFieldCol = 41;
constexpr int kClockRow = 24, kClockCol = 70;
constexpr char kMarkLeft = 16, kMarkRight = 17;

void RestoreTeamList(ScreenTools& tools, const Interaction& ui) { RestoreTeamListArea(tools.kit, ui.TeamListSave); }

// The week list; the chosen week with a game, or 0 after Esc.
int ChooseWeek(ScreenTools& tools, int16_t& helpTopic, const WeekList& weeks) {
  Kit& kit = tools.kit;
  helpTopic = 37;
  LocateCursor(kit, 3, 56);
  std::vector<std::string> items = weeks.labels;
  const int regularWeeks = static_cast<int>(items.size()) - 1;
  // Seventeen weeks reach row 21; an eighteenth takes row 22.
  ListSpec spec{&items, 5, 4 + regularWeeks, weeks.initialWeek == 0 ? 1 : weeks.initialWeek, {}, {}};
  // The bye: Enter leaves the list open.
  spec.accepts = [&weeks, regularWeeks](int week) {
    return week >= 1 && week <= regularWeeks && weeks.opponent[static_cast<size_t>(week)] != 0;
  };
  const ListAnswer answer = ChooseFromList(kit, tools.lists, spec, tools.colours);
  ClosePickList(kit, tools.lists, items, tools.colours);
  return answer.chosen.value_or(0);
}

struct Entry {
  Entry(ScreenTools& t, int16_t& topic) : tools(t), helpTopic(topic) {}
  ScreenTools& tools;
  int16_t& helpTopic;
  SeasonShape shape;
  int team = 0;
  int week = 0;
  int slot = 0;
  bool asVisitor = false;
  GameRecord game;  // the team's own values in the home half while entering
  int clockAttr = 0;

  Kit& kit() { return tools.kit; }
  const ColourSet& colours() { return tools.colours; }
  int16_t& Value(int row) { return game.*kEntryRows[static_cast<size_t>(row - kFirstRow)].field; }

  void ShowPrompt(int row) {
    PrintAt(kit(),
            std::string(kEntryRows[static_cast<size_t>(row - kFirstRow)].prompt) + BareNumber(Value(row)) + "] ? ", row,
            10, colours().textAttr);
  }
  // The kept value in the field, right-aligned to end in column 43.
  void ShowKept(int row) { PrintAt(kit(), RightAlign(BareNumber(Value(row)), 3), row, kFieldCol, colours().boxAttr); }
  // Reads the row's value. False after Esc.
  bool ReadValue(int row) {
    LocateCursor(kit(), row, kFieldCol);
    SetCursorVisible(kit(), false);
    float value = 0;
    int status = 0;
    NumberField(kit(), value, 3, colours(), status);
    if (status == FieldCancelled) return false;
    if (status == FieldEmpty)
      ShowKept(row);
    else
      Value(row) = RoundHalfEven16(value);
    return true;
  }

  void Marker(int row, bool shown) {
    const int attr = shown ? colours().textAttr : (colours().textAttr / 16) * 17;
    PrintAt(kit(), std::string(1, kMarkLeft), row, 40, attr);
    PrintAt(kit(), std::string(1, kMarkRight), row, 44, attr);
  }

  void Corrections() {
    PrintAt(kit(), "Make Corrections...", kPromptRow, 31, colours().textAttr);
    int row = kFirstRow;
    Marker(row, true);
    for (;;) {
      const Key key = NextKey(kit());
      if (key.IsExtended(scan::Up) || key.IsExtended(scan::Down)) {
        Marker(row, false);
        if (key.IsExtended(scan::Up))
          row = row == kFirstRow ? kLastRow : row - 1;
        else
          row = row == kLastRow ? kFirstRow : row + 1;
        Marker(row, true);
      } else if (key == keys::Enter) {
        PrintAt(kit(), std::string(1, kMarkLeft) + "   " + std::string(1, kMarkRight), row, 40, colours().textAttr);
        if (!ReadValue(row)) ShowKept(row);
        break;
      } else if (key == keys::Esc) {
        break;
      }
    }
    Marker(row, false);
  }

  // True when the user confirmed the figures; false after Esc in the first pass.
  bool Enter() {
    helpTopic = 160;
    for (int row = kFirstRow; row <= kLastRow; ++row) {
      ShowPrompt(row);
      if (!ReadValue(row)) return false;
    }
    for (;;) {
      helpTopic = 200;
      PrintAt(kit(), "Data Correct? (Y/N)", kPromptRow, 31, colours().textAttr);
      Key key;
      do key = NextKey(kit());
      while (!key.IsLetter('Y') && !key.IsLetter('N'));
      if (key.IsLetter('Y')) return true;
      Corrections();
    }
  }

  void Save() {
    PrintAt(kit(), "Updating DataBase..", kPromptRow, 31, colours().textAttr);
    GameRecord stored = game;
    if (asVisitor) SwapHalves(stored);
    const SaveOutcome out = SaveTeamGame(kit().dataDir, shape, team, slot, stored, kit().diskFaults);
    if (out.error.empty()) return;
    // Either all of the save is the season's or none of it.
    const std::string what = out.saved ? "Saved, Completed At Next Start! " : "Not Saved! ";
    const auto width = static_cast<size_t>(kRight - kLeft - 2);
    PrintAt(kit(), std::string(static_cast<size_t>(kRight - kLeft - 1), ' '), kPromptRow, kLeft + 1,
            colours().textAttr);
    PrintAt(kit(), FitFault(what, out.error, width), kPromptRow, kLeft + 2, colours().textAttr);
    WarningTones(kit());
    WaitForKey(kit(), colours());
  }
};

}  // namespace

void DataEntryCommand(ScreenTools& tools, const SeasonState& season, Interaction& ui) {
  LocateCursor(tools.kit, 3, 34);
  SetCursorVisible(tools.kit, false);
  TeamPick(tools, ui, season.TeamList);
  if (ui.SelectedTeam == 0) return;
  EnterWeeklyData(tools, season, ui);
}

void EnterWeeklyData(ScreenTools& tools, const SeasonState& season, Interaction& ui) {
  Kit& kit = tools.kit;
  const SeasonShape& shape = season.Shape;
  const int team = ValidTeam(shape, ui.SelectedTeam);
  if (team == 0) {
    RestoreTeamList(tools, ui);
    return;
  }
  TeamBlock slots{};
  {
    SeasonFile schedule;
    if (!schedule.Open(kit.dataDir, shape.ScheduleFile(), false)) {
      RestoreTeamList(tools, ui);
      ShowFileFault(tools, schedule.error());
      return;
    }
    slots = ReadTeamSlots(schedule, shape, team);
  }
  const WeekList weeks = BuildWeekList(slots, team, shape.regularWeeks);
  const int week = ChooseWeek(tools, ui.HelpTopic, weeks);
  RestoreTeamList(tools, ui);
  if (week == 0) return;
  const int slot = TeamSlotOfWeek(slots, team, week);
  if (slot < 0) return;

  Entry entry(tools, ui.HelpTopic);
  entry.shape = shape;
  entry.team = team;
  entry.week = week;
  entry.slot = slot;
  entry.game = slots[static_cast<size_t>(slot)];
  entry.asVisitor = entry.game.visitor == team;
  if (entry.asVisitor) SwapHalves(entry.game);

  const ColourSet& c = tools.colours;
  FramedWindow(kit, kTop, kLeft, kBottom, kRight, c, 1);
  PrintAt(kit,
          "Week #" + NumberText(static_cast<int32_t>(week)) +
              "  Data For:  " + season.TeamNames[static_cast<size_t>(team)] + "  vs.  " +
              season.TeamNames[static_cast<size_t>(OpponentOf(entry.game, team))],
          8, 10, c.textAttr);
  entry.clockAttr = c.barAttr / 16 + 8;
  ScreenClock(kit, kClockRow, kClockCol, entry.clockAttr, 1);

  if (entry.Enter()) entry.Save();

  ScreenClock(kit, kClockRow, kClockCol, entry.clockAttr, 0);
  PrintAt(kit, std::string(11, ' '), kClockRow, kClockCol, entry.clockAttr);
  FramedWindow(kit, kTop, kLeft, kBottom, kRight, c, 0);
}

}  // namespace lm
