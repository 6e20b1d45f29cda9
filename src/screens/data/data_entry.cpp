/*
 * Runs the entry of one team's figures on the screen. A team and then a week are chosen, the
 * game's slot is read from the schedule, and a model made from that slot decides which row,
 * question or correction comes next while Entry draws and passes it the keys. Control follows the
 * model's phase: Entry's loops run until it changes. Only a confirmed entry reaches the save; Esc
 * in the first pass goes straight to taking the window down.
 */
#include "screens/data/data_entry.h"

#include <string>

#include "database/grading.h"
#include "database/weekly_entry.h"
#include "screens/data/data_entry_model.h"
#include "screens/field_end.h"
#include "screens/file_fault.h"
#include "screens/help_topics.h"
#include "screens/team_pick.h"
#include "ui/keyboard_mouse.h"
#include "ui/number_field.h"
#include "ui/screen.h"
#include "ui/team_list.h"
#include "ui/timer_sound.h"
#include "ui/windows.h"

namespace lm {
namespace {

constexpr int kTop = 7, kLeft = 8, kBottom = 19, kRight = 69;
constexpr int kPromptRow = 18;
constexpr int kFieldCol = 41;
constexpr int kClockRow = 24, kClockCol = 70;
// Printed in columns 40 and 44, either side of the three-column field at 41.
constexpr char kMarkLeft = 16, kMarkRight = 17;

void RestoreTeamList(ScreenTools& tools, const Interaction& ui) { RestoreTeamListArea(tools.kit, ui.TeamListSave); }

// The week list; the chosen week with a game, or 0 after Esc.
int ChooseWeek(ScreenTools& tools, int16_t& helpTopic, const WeekList& weeks) {
  Kit& kit = tools.kit;
  helpTopic = kHelpChoosingTheWeek;
  LocateCursor(kit, 3, 56);
  // The list spec holds a pointer to this copy, so it must live until ChooseFromList returns.
  std::vector<std::string> items = weeks.labels;
  // Entry 0 of the labels is not a week, so 18 labels make 17 weeks.
  const int regularWeeks = static_cast<int>(items.size()) - 1;
  // Seventeen weeks reach row 21; an eighteenth takes row 22.
  ListSpec spec{&items, 5, 4 + regularWeeks, DataEntryModel::FirstListedWeek(weeks), {}, {}};
  // The bye: Enter leaves the list open.
  spec.accepts = [&weeks, regularWeeks](int week) { return DataEntryModel::TakesWeek(weeks, regularWeeks, week); };
  const ListAnswer answer = ChooseFromList(kit, tools.lists, spec, tools.colours);
  ClosePickList(tools.lists);
  // Weeks count from 1, which leaves 0 free to mean that none was chosen.
  return answer.chosen.value_or(0);
}

// The entry screen's drawing and keys; the model holds the rows and says
// what comes next.
struct Entry {
  // The model is copied in, while the tools and the help topic stay the caller's. The plain fields
  // below are filled by EnterWeeklyData before Enter and Save run.
  Entry(ScreenTools& t, int16_t& topic, const DataEntryModel& m) : tools(t), helpTopic(topic), model(m) {}
  using Phase = DataEntryModel::Phase;
  ScreenTools& tools;
  int16_t& helpTopic;
  DataEntryModel model;
  SeasonShape shape;
  std::string dataDir;
  DiskFaults* diskFaults = nullptr;
  int team = 0;
  int slot = 0;
  int clockAttr = 0;

  Kit& kit() { return tools.kit; }
  const ColourSet& colours() { return tools.colours; }

  void ShowPrompt(int row) { PrintAt(kit(), model.PromptText(row), row, 10, colours().textAttr); }
  // The kept value in the field, right-aligned to end in column 43.
  void ShowKept(int row) { PrintAt(kit(), model.KeptText(row), row, kFieldCol, colours().boxAttr); }
  // Reads the value of the model's row and gives it to the model.
  void ReadValue() {
    // Taken before TakeField, which moves the model to the next row in the first pass; the kept
    // value belongs on the row just left.
    const int row = model.Row();
    LocateCursor(kit(), row, kFieldCol);
    SetCursorVisible(kit(), false);
    const FieldAnswer answer = EditNumber(kit(), {3, kFieldSigned, std::nullopt}, colours());
    if (model.TakeField(FieldEndOf(answer.outcome), answer.value)) ShowKept(row);
  }

  void Marker(int row, bool shown) {
    // Hiding prints the same characters with the foreground set to the background colour:
    // attribute 30 is colour 14 on 1, and 30 / 16 * 17 = 17 is colour 1 on 1.
    const int attr = shown ? colours().textAttr : (colours().textAttr / 16) * 17;
    PrintAt(kit(), std::string(1, kMarkLeft), row, 40, attr);
    PrintAt(kit(), std::string(1, kMarkRight), row, 44, attr);
  }

  // One round of corrections: the marker moves until Enter or Esc changes the phase, then at most
  // one row is edited. Either way the model is back at the question afterwards, so Enter's loop
  // asks again.
  void Corrections() {
    PrintAt(kit(), "Make Corrections...", kPromptRow, 31, colours().textAttr);
    Marker(model.Row(), true);
    while (model.phase() == Phase::kCorrecting) {
      // The model has already moved on when TakeCorrectionKey returns, so the row to unmark is
      // remembered here.
      const int before = model.Row();
      if (model.TakeCorrectionKey(NextKey(kit()))) {
        Marker(before, false);
        Marker(model.Row(), true);
      }
    }
    if (model.phase() == Phase::kEditing) {
      // The three blanks between the marks clear the old value from the field before a new one is
      // typed.
      PrintAt(kit(), std::string(1, kMarkLeft) + "   " + std::string(1, kMarkRight), model.Row(), 40,
              colours().textAttr);
      ReadValue();
    }
    // Editing leaves the model's row where it was, so this removes the marker from the row just
    // edited.
    Marker(model.Row(), false);
  }

  // True when the user confirmed the figures; false after Esc in the first pass.
  bool Enter() {
    helpTopic = kHelpTeamFigures;
    while (model.phase() == Phase::kEntering) {
      ShowPrompt(model.Row());
      ReadValue();
    }
    if (model.phase() == Phase::kAbandoned) return false;
    // Left only through a Y; each N leads to a round of corrections and back to the question.
    for (;;) {
      helpTopic = kHelpDataCorrect;
      PrintAt(kit(), "Data Correct? (Y/N)", kPromptRow, 31, colours().textAttr);
      while (model.phase() == Phase::kConfirming) model.TakeConfirmKey(NextKey(kit()));
      if (model.phase() == Phase::kSaving) return true;
      Corrections();
    }
  }

  void Save() {
    PrintAt(kit(), "Updating DataBase..", kPromptRow, 31, colours().textAttr);
    const SaveOutcome out = SaveTeamGame(dataDir, shape, team, slot, model.StoredRecord(), diskFaults);
    // 69 - 8 - 2 = 59 characters, which from column 10 end at column 68, just inside the frame.
    const auto width = static_cast<size_t>(kRight - kLeft - 2);
    const std::string fault = DataEntryModel::SaveFaultText(out, width);
    if (fault.empty()) return;
    // Blanks columns 9 to 68 first, as a fault shorter than the full width would leave part of the
    // earlier text standing.
    PrintAt(kit(), std::string(static_cast<size_t>(kRight - kLeft - 1), ' '), kPromptRow, kLeft + 1,
            colours().textAttr);
    PrintAt(kit(), fault, kPromptRow, kLeft + 2, colours().textAttr);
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
  // Gives 0 for a team the season's shape does not have; the team list is still on the screen then
  // and must be taken away before leaving.
  const int team = ValidTeam(shape, ui.SelectedTeam);
  if (team == 0) {
    RestoreTeamList(tools, ui);
    return;
  }
  TeamBlock slots{};
  {
    // The file object lives only in this block, so it is gone before the user types and before
    // Save updates the season.
    SeasonFile schedule;
    if (!schedule.Open(season.dataDir, shape.ScheduleFile(), false)) {
      RestoreTeamList(tools, ui);
      ShowFileFault(tools, schedule.error());
      return;
    }
    slots = ReadTeamSlots(schedule, shape, team);
  }
  const WeekList weeks = BuildWeekList(slots, team, shape.regularWeeks);
  const int week = ChooseWeek(tools, ui.HelpTopic, weeks);
  // Restored whether or not a week was chosen, and before the entry window is drawn over the same
  // screen.
  RestoreTeamList(tools, ui);
  if (week == 0) return;
  // Save writes back to this slot, so it is kept together with the record; a negative one means
  // there is no game to enter.
  const int slot = TeamSlotOfWeek(slots, team, week);
  if (slot < 0) return;

  Entry entry(tools, ui.HelpTopic, DataEntryModel(slots[static_cast<size_t>(slot)], team, week));
  entry.shape = shape;
  entry.dataDir = season.dataDir;
  entry.diskFaults = season.diskFaults;
  entry.team = team;
  entry.slot = slot;

  const ColourSet& c = tools.colours;
  FramedWindow(kit, kTop, kLeft, kBottom, kRight, c, 1);
  PrintAt(kit, entry.model.Heading(season.TeamNames), 8, 10, c.textAttr);
  // The bar's background colour becomes the foreground, 8 makes it bright, and the background is
  // black: a bar attribute of 112 gives 7 + 8 = 15.
  entry.clockAttr = c.barAttr / 16 + 8;
  ScreenClock(kit, kClockRow, kClockCol, entry.clockAttr, 1);

  if (entry.Enter()) entry.Save();

  // The clock is switched off before its 11 columns are blanked, so that it is not drawn there
  // again.
  ScreenClock(kit, kClockRow, kClockCol, entry.clockAttr, 0);
  PrintAt(kit, std::string(11, ' '), kClockRow, kClockCol, entry.clockAttr);
  FramedWindow(kit, kTop, kLeft, kBottom, kRight, c, 0);
}

}  // namespace lm
