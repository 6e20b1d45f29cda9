// The game window of "Picks...": the spread, the totals line and the vig,
// the confirmation, the spread stored, then the ratings and the bets.
#include <cmath>
#include <filesystem>

#include "common/numbers.h"
#include "common/text.h"
#include "database/totals_lines.h"
#include "picks/bet_records.h"
#include "picks/season_writes.h"
#include "screens/field_end.h"
#include "screens/help_topics.h"
#include "screens/picks/picks_screens.h"
#include "ui/number_field.h"
#include "ui/screen.h"
#include "ui/windows.h"

namespace lm {
namespace {

constexpr int kTop = 4, kLeft = 6, kBottom = 24, kRight = 74;

void ShowLine(ScreenTools& tools, const OpenGame& open, int line) {
  PrintAt(tools.kit, open.sheet.line[static_cast<size_t>(line)], line + 4, 8, tools.colours.textAttr);
}

void OpenBets(const std::string& dataDir, const SeasonShape& shape, int week, std::span<const std::string> names,
              OpenGame& open) {
  const std::string kBetsFile = shape.BetsFile();
  open.betsMissing = false;
  if (!open.bets.Open(dataDir, kBetsFile, true)) {
    // A missing file is made by the game's first save; one that cannot be
    // written can still give the week's total.
    open.betsMissing = !std::filesystem::exists(JoinPath(dataDir, kBetsFile));
    if (!open.betsMissing) open.betsError = open.bets.error();
    open.bets.Open(dataDir, kBetsFile, false);
  }
  open.betCount = open.bets.IsOpen() ? BetCount(open.bets) : 0;
  const std::vector<BetRecord> all = open.bets.IsOpen() ? ReadAllBets(open.bets) : std::vector<BetRecord>{};
  open.weekBetTotal = WeekBetTotal(all, week);
  for (const BetRecord& b : GameBets(all, week, open.home, open.visitor))
    open.listedBets.push_back(StoredBetSummary(b, names, open.home));
}

// The line the game holds: its spread unless it has none (NL), and its
// totals line from the lines file when there is one.
void ReadStoredLine(const std::string& dataDir, const SeasonShape& shape, int week, const WeekGame& game,
                    OpenGame& open) {
  if (game.homeSpread != kNoLineSpread && game.homeSpread != -kNoLineSpread)
    open.storedSpread = static_cast<float>(game.homeSpread) / 10.0f;
  TotalsLines lines;
  std::string error;
  if (!ReadTotalsLines(dataDir, shape, &lines, &error)) return;  // offered nothing; the save names the fault
  const int rec = shape.IsPlayoffWeek(week) ? shape.PlayoffGameRecord(week, game.playoffGame)
                                            : TotalsLineRecord(shape, game.home, game.homeSlot);
  const int16_t stored = lines.At(rec);
  if (IsTotalsLine(stored)) open.storedTotals = static_cast<float>(stored) / 10.0f;
}

// The spread, the stored one offered; a new one that moves it far is
// confirmed first ("Replace ... With ...?"), N offering the stored one
// again. False when it was cancelled with Esc.
bool EnterSpread(PicksParts& parts, OpenGame& open) {
  ScreenTools& tools = parts.tools;
  const uint8_t text = tools.colours.textAttr;
  const float* offered = open.storedSpread ? &*open.storedSpread : nullptr;
  for (;;) {
    PrintAt(tools.kit, open.SpreadPrompt(), kPromptRow, kPromptCol, text);
    float value = 0;
    const FieldEnd end = NumberAt(tools, kPromptRow, open.SpreadColumn(), 5, -1, value, offered);
    const GameWindowModel::SpreadAnswer answer = open.TakeSpread(end, value);
    if (answer != GameWindowModel::SpreadAnswer::kAskReplace) return answer == GameWindowModel::SpreadAnswer::kTaken;
    const std::string question = open.ReplaceQuestion();
    const bool replace = AskKey(tools, question, "YN").IsChar('Y');
    PrintAt(tools.kit, std::string(question.size(), ' '), kPromptRow, kPromptCol, text);
    if (open.AnswerReplace(replace)) return true;
  }
}

// Steps of the entry; false when it was cancelled with Esc.
bool EnterFigures(PicksParts& parts, OpenGame& open) {
  ScreenTools& tools = parts.tools;
  Kit& kit = tools.kit;
  const uint8_t text = tools.colours.textAttr;
  for (;;) {
    parts.helpTopic = kHelpSpreadAndLines;
    open.StartEntry();
    ShowLine(tools, open, kSheetSpreadLine);
    ShowLine(tools, open, kSheetTotalsLine);

    if (!EnterSpread(parts, open)) return false;
    PrintAt(kit, open.homeLabel, 8, 19, text);

    PrintAt(kit, "Enter The Under/Over (Totals) Line:       ", kPromptRow, kPromptCol, text);
    float value = 0;
    FieldEnd end = NumberAt(tools, kPromptRow, 44, 4, -1, value, open.storedTotals ? &*open.storedTotals : nullptr);
    if (!open.TakeTotals(end, value)) return false;
    PrintAt(kit, open.totalsText, 9, 18, text);

    if (parts.settings.AutoVig) {
      open.TakeAutoVig(parts.settings.VigRate);
    } else {
      open.StartManualVig();
      PrintAt(kit, "Enter Vigorish:                             ", kPromptRow, kPromptCol, text);
      value = 0;
      end = NumberAt(tools, kPromptRow, 26, 2, 1, value);
      if (!open.TakeVig(end, value)) return false;
    }
    PrintAt(kit, open.VigText(), 8, 55, text);

    if (AskKey(tools, kConfirmQuestion, "YN").IsChar('Y')) return true;
  }
}

}  // namespace

bool RateConfirmedGame(PicksParts& parts, SeasonFile& schedule, WeekGame& game, OpenGame& open) {
  const SeasonState& season = parts.season;
  parts.helpTopic = kHelpRatingsPlaysAndBets;
  open.Confirm(season.TeamNames[open.visitor]);

  const int16_t homeSpread = open.StoredSpreadTenths();
  std::string error;
  // The spread in both copies and the game's pick are one save.
  Transaction tx(season.dataDir, season.diskFaults);
  if (!schedule.Join(tx) || !StoreSpread(schedule, season.Shape, game, season.CurrentWeek, homeSpread, &error)) {
    ShowFault(parts.tools, NotSavedText(error.empty() ? schedule.error() : error));
    return false;
  }
  // The totals line is kept beside the spread, in the same save.
  const int16_t totals = open.StoredTotalsTenths();
  StoreTotalsLineIn(tx, season.Shape, game, season.CurrentWeek, totals);
  const std::string betsFile = season.Shape.BetsFile();
  if (open.betsMissing) tx.Create(betsFile);  // as the window always made it
  if (!ShowRatings(parts.tools, season, parts.settings, schedule, open, &tx)) return false;
  if (open.betsMissing && open.bets.Open(season.dataDir, betsFile, true)) open.betsMissing = false;
  game.homeSpread = homeSpread;
  return true;
}

bool RunGame(PicksParts& parts, SeasonFile& schedule, WeekGame& game) {
  ScreenTools& tools = parts.tools;
  Kit& kit = tools.kit;
  const ColourSet& colours = tools.colours;
  const SeasonState& season = parts.season;
  OpenGame open;
  open.home = game.home;
  open.visitor = game.visitor;
  open.homeCapitals = Capitals(Trimmed(season.TeamNames[game.home]));

  const int week = season.CurrentWeek;
  const std::string dateText =
      season.Shape.IsPlayoffWeek(week) ? CaptionDateText(game.caption)
                                       : SheetDateText(season.WeekDates[static_cast<size_t>(week)]);
  OpenBets(season.dataDir, season.Shape, week, season.TeamNames, open);
  ReadStoredLine(season.dataDir, season.Shape, week, game, open);
  open.sheet = NewGameSheet(dateText, week, open.weekBetTotal);
  const std::array<std::string, 2> listed = ListedBetLines(open.listedBets);
  open.sheet.line[kSheetFirstBetLine] = listed[0];
  open.sheet.line[kSheetFirstBetLine + 1] = listed[1];

  FramedWindow(kit, kTop, kLeft, kBottom, kRight, colours, 1);
  PrintAt(kit, game.itemText, 5, 24, colours.textAttr);
  const std::string rule = "\xC7" + open.sheet.line[2] + "\xB6";
  PrintAt(kit, rule, 6, kLeft, colours.boxAttr);
  PrintAt(kit, rule, 22, kLeft, colours.boxAttr);
  for (int line = 3; line <= 7; ++line) ShowLine(tools, open, line);

  const bool entered = EnterFigures(parts, open);
  if (entered && RateConfirmedGame(parts, schedule, game, open)) {
    TakeBets(tools, season, open);
    game.itemText = EnteredItemText(game.itemText, game.homeSpread);
  }
  open.bets.Close();
  open.weekBetTotal = 0;
  FramedWindow(kit, kTop, kLeft, kBottom, kRight, colours, 0);
  return entered;
}

}  // namespace lm
