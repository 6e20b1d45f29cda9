// "Picks...": the list of the week's games and the team entry of a playoff
// slot; the game itself is in game_window.cpp.
#include "screens/picks/picks_command.h"

#include <algorithm>
#include <cctype>

#include "common/fault_text.h"
#include "common/numbers.h"
#include "picks/season_writes.h"
#include "screens/help_topics.h"
#include "screens/picks/picks_screens.h"
#include "ui/keyboard_mouse.h"
#include "ui/number_field.h"
#include "ui/pick_list.h"
#include "ui/screen.h"
#include "ui/timer_sound.h"
#include "ui/windows.h"

namespace lm {

// Letters are raised to capitals before the hot keys and the comparison see them, so allowed has
// to list capitals. A key that is neither Esc nor allowed is dropped without a message and the
// next one is read.
Key AskKey(ScreenTools& tools, const std::string& prompt, const std::string& allowed) {
  Kit& kit = tools.kit;
  PrintAt(kit, prompt, kPromptRow, kPromptCol, tools.colours.textAttr);
  for (;;) {
    Key key = ReadKey(kit);
    // toupper is defined for unsigned char values and EOF only, so a char that may be negative is
    // converted first.
    if (key.IsChar()) key = Key::Char(static_cast<char>(std::toupper(static_cast<unsigned char>(key.ch()))));
    OfferHotKeys(kit, key);
    if (key == keys::Esc) return key;
    if (key.IsChar() && key.ch() != '\0' && allowed.find(key.ch()) != std::string::npos) return key;
  }
}

FieldEnd NumberAt(ScreenTools& tools, int row, int col, int width, int mode, float& value, const float* offered) {
  Kit& kit = tools.kit;
  LocateCursor(kit, row, col);
  SetCursorVisible(kit, false);
  NumberFieldOptions options{width, mode, std::nullopt};
  if (offered != nullptr) options.offered = *offered;
  const FieldAnswer answer = EditNumber(kit, options, tools.colours);
  if (answer.outcome != FieldOutcome::Cancelled) value = answer.value;
  return FieldEndOf(answer.outcome);
}

std::string NotSavedText(const std::string& error, size_t width) { return FitFault("Not Saved! ", error, width); }

std::string PendingText(const std::string& error, size_t width) {
  return FitFault("Saved, Completed At Next Start! ", error, width);
}

void ShowFault(ScreenTools& tools, const std::string& reason, int row, int col, int width) {
  Kit& kit = tools.kit;
  const ColourSet& c = tools.colours;
  const auto kWidth = static_cast<size_t>(width);
  // The reason with a word on the key when it fits; the reason alone else.
  std::string text = reason + "  < Press Any Key >";
  // At width 52 the long ending takes 19 cells and the short one 13: a reason of up to 33
  // characters gets the long one, 34 to 39 the short one, and a longer reason stands alone, cut at
  // 52.
  if (text.size() > kWidth) text = reason + "  < Any Key >";
  if (text.size() > kWidth) text = reason.substr(0, std::min(reason.size(), kWidth));
  text.resize(kWidth, ' ');
  PrintAt(kit, text, row, col, c.textAttr);
  WarningTones(kit);
  WaitForKey(kit, c);
  PrintAt(kit, std::string(kWidth, ' '), row, col, c.textAttr);
}

namespace {

constexpr int kTeamListRow = 12, kTeamListCol = 31, kTeamListWidth = 13, kTeamListLowest = 22;

// One choice from the team list names, on the first entry; the list is
// opened unless it is already on the screen. 0 after Esc.
int ChooseTeam(ScreenTools& tools, const std::vector<std::string>& names, bool open) {
  if (open) {
    tools.lists.Resume(1);
  } else {
    LocateCursor(tools.kit, kTeamListRow, kTeamListCol);
    tools.lists.Open(tools.kit, names, {kTeamListWidth, kTeamListLowest, 1}, tools.colours);
  }
  // No choice becomes 0, which the caller tests for before it uses the number as an index into the
  // team names.
  return RunPickList(tools.kit, tools.lists).value_or(0);
}

void CloseTeamList(ScreenTools& tools, const std::vector<std::string>&) { ClosePickList(tools.lists); }

}  // namespace

// Goes round until a pair is stored or Esc leaves one of the two lists. A refused pair, an answer
// other than Y and a failed save all start again from the visitor. The schedule is written first
// and game is changed after that, so a false return leaves game as it was.
bool EnterPlayoffTeams(ScreenTools& tools, const SeasonState& season, int16_t& helpTopic, SeasonFile& schedule,
                       WeekGame& game) {
  Kit& kit = tools.kit;
  const ColourSet& colours = tools.colours;
  const uint8_t text = colours.textAttr;
  const int week = season.CurrentWeek;
  const std::vector<std::string>& names = season.TeamList;
  // The window reaches past the prompt by a column: a caption longer than
  // the shortest ("National Wild Card 3", "American Divisional 1") widens it
  // instead of writing over its frame.
  const std::string prompt = "Please Enter The Teams For The " + game.caption + "...";
  // The prompt starts at column 15 and needs a free column before the frame. A caption of 20
  // characters makes a prompt of 54, so right is 15 + 54 + 1 = 70; captions of up to 18 keep 68,
  // and 78 is the limit.
  const int right = std::min(78, std::max(68, 15 + static_cast<int>(prompt.size()) + 1));
  FramedWindow(kit, 6, 12, 10, right, colours, 1);
  bool listOpen = false;
  bool entered = false;
  for (;;) {
    helpTopic = kHelpPlayoffTeams;
    PrintAt(kit, prompt.substr(0, static_cast<size_t>(right - 16)), 7, 15, text);
    PrintAt(kit, std::string(52, ' '), 9, 15, text);
    const int visitor = ChooseTeam(tools, names, listOpen);
    listOpen = true;
    if (visitor == 0) break;
    PrintAt(kit, season.TeamNames[visitor] + "  at.", 9, 15, text);
    const int home = ChooseTeam(tools, names, true);
    if (home == 0) break;
    PrintAt(kit, season.TeamNames[home] + "    Correct? (Y/N)", 9, 35, text);
    // Checked before Y or N is read, so a pair that is not allowed cannot be confirmed. The error
    // text fills the row's 52 cells and so covers the names and the question.
    if (!PlayoffPairAllowed(season.Shape, visitor, home, PlayoffWeekGames(schedule, season.Shape, week))) {
      PrintAt(kit, "Team Entry Error!   < Press Any Key To Try Again >  ", 9, 15, text);
      WarningTones(kit);
      helpTopic = kHelpTeamEntryError;
      WaitForKey(kit, colours);
      continue;
    }
    // The question is already on the screen, hence the empty prompt. Esc here counts as no and
    // goes back to the visitor; it does not cancel the entry.
    if (!AskKey(tools, "", "YN").IsChar('Y')) continue;
    std::string error;
    Transaction tx(season.dataDir, season.diskFaults);
    CommitResult saved = CommitResult::kNotSaved;
    // The schedule joins first, so that the write belongs to the transaction and waits for its
    // commit.
    if (schedule.Join(tx) && StorePlayoffTeams(schedule, season.Shape, week, game.playoffGame, visitor, home, &error)) {
      saved = tx.Commit();
      error = tx.error();
    } else if (error.empty()) {
      error = schedule.error();
    }
    tx.Abandon();
    if (saved == CommitResult::kNotSaved) {
      ShowFault(tools, NotSavedText(error, 52), 9, 15, 52);  // in the team entry window
      continue;
    }
    // A pending save counts as saved: the user is told, and the game goes on with its new teams.
    if (saved == CommitResult::kPending) ShowFault(tools, PendingText(error, 52), 9, 15, 52);
    game.visitor = visitor;
    game.home = home;
    game.homeSpread = kNoLineSpread;
    game.teamsUnset = false;
    game.itemText = GameItemText(season.TeamNames[visitor], season.TeamNames[home], kNoLineSpread, false);
    entered = true;
    break;
  }
  if (listOpen) CloseTeamList(tools, names);
  FramedWindow(kit, 6, 12, 10, right, colours, 0);
  return entered;
}

namespace {

void NoGamesMessage(ScreenTools& tools, int week) {
  Kit& kit = tools.kit;
  const ColourSet& c = tools.colours;
  const std::string text = "No Games Are Scheduled For Week" + NumberText(week);
  const int row = CursorRow(kit), col = CursorCol(kit);
  LocateCursor(kit, 11, 1);
  CentredBox(kit, 1, static_cast<int>(text.size()), c);
  PrintAtCursor(kit, text, c.textAttr);
  WarningTones(kit);
  WaitForKey(kit, c);
  CentredBox(kit, 0, 0, c);
  LocateCursor(kit, row, col);
}

}  // namespace

void PicksCommand(ScreenTools& tools, const SeasonState& season, const Settings& settings, int16_t& helpTopic) {
  Kit& kit = tools.kit;
  const ColourSet& c = tools.colours;
  PicksParts parts{tools, season, settings, helpTopic};
  const int week = season.CurrentWeek;
  SeasonFile schedule;
  // Read and write; a schedule that cannot be written is still listed and
  // rated, and a spread that cannot be stored is reported when it is.
  const std::string scheduleName = season.Shape.ScheduleFile();
  if (!schedule.Open(season.dataDir, scheduleName, true) && !schedule.Open(season.dataDir, scheduleName, false)) {
    NoGamesMessage(tools, week);
    return;
  }
  std::vector<WeekGame> games = WeekGameList(schedule, season.Shape, season.TeamNames, week);
  if (games.empty()) {
    NoGamesMessage(tools, week);
    return;
  }
  // Entry 0 stays empty because the list counts from 1: choice 3 is games[2].
  std::vector<std::string> items(games.size() + 1);
  int choice = 1;
  for (;;) {
    // Copied again each turn, since team entry changes a game's itemText.
    for (size_t i = 0; i < games.size(); ++i) items[i + 1] = games[i].itemText;
    helpTopic = season.Shape.IsPlayoffWeek(week) ? kHelpPlayoffPicks : kHelpPicks;
    LocateCursor(kit, 3, 31);
    SetCursorVisible(kit, false);
    const ListAnswer answer = ChooseFromList(kit, tools.lists, {&items, 38, 20, choice, {}, {}}, c);
    // Closed before the game starts, as team entry opens its own list on the same tools.lists.
    ClosePickList(tools.lists);
    // Kept so that the next turn opens the list on the game just handled.
    choice = answer.highlighted;
    if (!answer.chosen) break;
    WeekGame& game = games[static_cast<size_t>(choice - 1)];
    // Cancelling the teams or the game ends the command instead of going back to the list.
    if (game.teamsUnset && !EnterPlayoffTeams(tools, season, helpTopic, schedule, game)) break;
    if (!RunGame(parts, schedule, game)) break;
  }
  SetCursorVisible(kit, true);
}

}  // namespace lm
