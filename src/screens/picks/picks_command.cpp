// "Picks...": the list of the week's games and the team entry of a playoff
// slot; the game itself is in game_window.cpp.
#include "screens/picks/picks_command.h"

#include <algorithm>
#include <cctype>

#include "common/fault_text.h"
#include "common/numbers.h"
#include "picks/pick_record.h"
#include "screens/picks/picks_screens.h"
#include "ui/number_field.h"
#include "ui/pick_list.h"
#include "ui/screen.h"

namespace lm {

Key AskKey(ProgramState& state, const std::string& prompt, const std::string& allowed) {
  PrintAt(state.kit, prompt, kPromptRow, kPromptCol, state.display.ColourSet.textAttr);
  for (;;) {
    Key key = ReadKey(state.kit);
    if (key.IsChar()) key = Key::Char(static_cast<char>(std::toupper(static_cast<unsigned char>(key.ch()))));
    OfferHotKeys(state.kit, key);
    if (key == keys::Esc) return key;
    if (key.IsChar() && key.ch() != '\0' && allowed.find(key.ch()) != std::string::npos) return key;
  }
}

int NumberAt(ProgramState& state, int row, int col, int width, int mode, float& value) {
  LocateCursor(state.kit, row, col);
  SetCursorVisible(state.kit, false);
  int status = mode;
  NumberField(state.kit, value, width, state.display.ColourSet, status);
  return status;
}

std::string NotSavedText(const std::string& error, size_t width) { return FitFault("Not Saved! ", error, width); }

std::string PendingText(const std::string& error, size_t width) {
  return FitFault("Saved, Completed At Next Start! ", error, width);
}

void ShowFault(ProgramState& state, const std::string& reason, int row, int col, int width) {
  const auto kWidth = static_cast<size_t>(width);
  // The reason with a word on the key when it fits; the reason alone else.
  std::string text = reason + "  < Press Any Key >";
  if (text.size() > kWidth) text = reason + "  < Any Key >";
  if (text.size() > kWidth) text = reason.substr(0, std::min(reason.size(), kWidth));
  text.resize(kWidth, ' ');
  PrintAt(state.kit, text, row, col, state.display.ColourSet.textAttr);
  WarningTones(state.kit);
  WaitForKey(state.kit, state.display.ColourSet);
  PrintAt(state.kit, std::string(kWidth, ' '), row, col, state.display.ColourSet.textAttr);
}

namespace {

constexpr int kTeamListRow = 12, kTeamListCol = 31, kTeamListWidth = 13, kTeamListLowest = 22;

// One choice from the team list, already on the screen unless action is
// kPollStart. 0 after Esc.
int ChooseTeam(ProgramState& state, int action) {
  int choice = 1;
  int lowest = kTeamListLowest;
  Key key;
  if (action == kPollStart) LocateCursor(state.kit, kTeamListRow, kTeamListCol);
  do {
    PickList(state.kit, state.pickList, state.season.TeamNames, choice, kTeamListWidth, lowest, key, action,
             state.display.ColourSet);
  } while (action != kPollDone);
  return key == keys::Esc ? 0 : choice;
}

void CloseTeamList(ProgramState& state) {
  int choice = 1, lowest = kTeamListLowest, action = kPollClose;
  Key key;
  PickList(state.kit, state.pickList, state.season.TeamNames, choice, kTeamListWidth, lowest, key, action,
           state.display.ColourSet);
}

}  // namespace

bool EnterPlayoffTeams(ProgramState& state, SeasonFile& schedule, WeekGame& game) {
  Kit& kit = state.kit;
  const lm::ColourSet& colours = state.display.ColourSet;
  const uint8_t text = colours.textAttr;
  const int week = state.season.CurrentWeek;
  FramedWindow(kit, 6, 12, 10, 68, colours, 1);
  bool listOpen = false;
  bool entered = false;
  for (;;) {
    state.ui.HelpTopic = 225;
    PrintAt(kit, "Please Enter The Teams For The " + game.caption + "...", 7, 15, text);
    PrintAt(kit, std::string(52, ' '), 9, 15, text);
    const int visitor = ChooseTeam(state, listOpen ? kPollResume : kPollStart);
    listOpen = true;
    if (visitor == 0) break;
    PrintAt(kit, state.season.TeamNames[static_cast<size_t>(visitor)] + "  at.", 9, 15, text);
    const int home = ChooseTeam(state, kPollResume);
    if (home == 0) break;
    PrintAt(kit, state.season.TeamNames[static_cast<size_t>(home)] + "    Correct? (Y/N)", 9, 35, text);
    if (!PlayoffPairAllowed(visitor, home, PlayoffWeekGames(schedule, week))) {
      PrintAt(kit, "Team Entry Error!   < Press Any Key To Try Again >  ", 9, 15, text);
      WarningTones(state.kit);
      state.ui.HelpTopic = 227;
      WaitForKey(kit, colours);
      continue;
    }
    if (!AskKey(state, "", "YN").IsChar('Y')) continue;
    std::string error;
    Transaction tx(kit.dataDir, kit.diskFaults);
    CommitResult saved = CommitResult::kNotSaved;
    if (schedule.Join(tx) && StorePlayoffTeams(schedule, week, game.playoffGame, visitor, home, &error)) {
      saved = tx.Commit();
      error = tx.error();
    } else if (error.empty()) {
      error = schedule.error();
    }
    tx.Abandon();
    if (saved == CommitResult::kNotSaved) {
      ShowFault(state, NotSavedText(error, 52), 9, 15, 52);  // in the team entry window
      continue;
    }
    if (saved == CommitResult::kPending) ShowFault(state, PendingText(error, 52), 9, 15, 52);
    game.visitor = visitor;
    game.home = home;
    game.homeSpread = kNoLineSpread;
    game.teamsUnset = false;
    game.itemText = GameItemText(state.season.TeamNames[static_cast<size_t>(visitor)],
                                 state.season.TeamNames[static_cast<size_t>(home)], kNoLineSpread, false);
    entered = true;
    break;
  }
  if (listOpen) CloseTeamList(state);
  FramedWindow(kit, 6, 12, 10, 68, colours, 0);
  return entered;
}

namespace {

void NoGamesMessage(ProgramState& state) {
  const std::string text = "No Games Are Scheduled For Week" + NumberText(state.season.CurrentWeek);
  const int row = CursorRow(state.kit), col = CursorCol(state.kit);
  LocateCursor(state.kit, 11, 1);
  CentredBox(state.kit, 1, static_cast<int>(text.size()), state.display.ColourSet);
  PrintAtCursor(state.kit, text, state.display.ColourSet.textAttr);
  WarningTones(state.kit);
  WaitForKey(state.kit, state.display.ColourSet);
  CentredBox(state.kit, 0, 0, state.display.ColourSet);
  LocateCursor(state.kit, row, col);
}

}  // namespace

void PicksCommand(ProgramState& state) {
  Kit& kit = state.kit;
  const int week = state.season.CurrentWeek;
  SeasonFile schedule;
  // Read and write; a schedule that cannot be written is still listed and
  // rated, and a spread that cannot be stored is reported when it is.
  if (!schedule.Open(kit.dataDir, kScheduleFile, true) && !schedule.Open(kit.dataDir, kScheduleFile, false)) {
    NoGamesMessage(state);
    return;
  }
  std::vector<WeekGame> games = WeekGameList(schedule, state.season.TeamNames, week);
  if (games.empty()) {
    NoGamesMessage(state);
    return;
  }
  std::vector<std::string> items(games.size() + 1);
  int choice = 1;
  for (;;) {
    for (size_t i = 0; i < games.size(); ++i) items[i + 1] = games[i].itemText;
    state.ui.HelpTopic = IsPlayoffWeek(week) ? 223 : 220;
    LocateCursor(kit, 3, 31);
    SetCursorVisible(kit, false);
    const ListAnswer answer = ChooseFromList(kit, state.pickList, {&items, 38, 20, choice, {}, {}}, state.display.ColourSet);
    ClosePickList(kit, state.pickList, items, state.display.ColourSet);
    choice = answer.highlighted;
    if (!answer.chosen) break;
    WeekGame& game = games[static_cast<size_t>(choice - 1)];
    if (game.teamsUnset && !EnterPlayoffTeams(state, schedule, game)) break;
    if (!RunGame(state, schedule, game)) break;
  }
  SetCursorVisible(kit, true);
}

}  // namespace lm
