// The Reports menu: the choice of report, the viewer, printing and the
// year-to-date results.
#include "screens/reports/reports_command.h"

#include <algorithm>
#include <filesystem>

#include "picks/ytd_results.h"
#include "records/season_files.h"
#include "reports/report_lines.h"
#include "reports/week_card_sheet.h"
#include "reports/year_to_date_lines.h"
#include "screens/file_fault.h"
#include "screens/help_topics.h"
#include "screens/reports/report_viewer.h"
#include "screens/reports/reports_list_model.h"
#include "screens/reports/sheet_scroll.h"
#include "ui/keyboard_mouse.h"
#include "ui/pick_list.h"
#include "ui/printer.h"
#include "ui/screen.h"
#include "ui/timer_sound.h"
#include "ui/windows.h"

namespace lm {
namespace {

constexpr int kShadowAttr = 8;

// The viewer: a window at rows 9..24, columns 3..77; lines 1..5 fixed at
// rows 10..14, nine scrolling rows 15..23.
constexpr int kViewTop = 9, kViewLeft = 3, kViewBottom = 24, kViewRight = 77;

// The printing window.
constexpr int kPrintTop = 13, kPrintLeft = 16, kPrintBottom = 15, kPrintRight = 64;
constexpr int kPrintRow = 14, kPrintCol = 18;

const Key kEscKey = keys::Esc;

// The week is checked against the table first, so one outside it gives date 0 instead of a read
// past the end.
int32_t CurrentWeekDate(const SeasonState& season) {
  const int w = season.CurrentWeek;
  return w >= 0 && w < static_cast<int>(season.WeekDates.size()) ? season.WeekDates[static_cast<size_t>(w)] : 0;
}

// Reads the state of the mouse at this moment, not an event. Callers ask right after a key is read
// and let a held button count as Esc.
bool RightButtonHeld(Kit& kit) { return (MousePointer(kit).buttons & kMouseRight) != 0; }

// ---- The delete dialog ----

void DeleteDialog(ScreenTools& tools, const SeasonState& season, Report& report, int line) {
  const SeasonShape& shape = season.Shape;
  Kit& kit = tools.kit;
  const ColourSet& c = tools.colours;
  const int alert = c.alertAttr;
  RectBuffer save;
  // The box covers rows 11..13 and columns 30..50. The saved area adds row 14 and columns 51..52,
  // where the shadow is painted, so that the restore removes both.
  SaveRect(kit, 11, 30, 14, 52, save);
  PrintAt(kit, "\xC9" + std::string(19, '\xCD') + "\xBB", 11, 30, alert);
  PrintAt(kit, "\xBA Delete Bet? (Y/N) \xBA", 12, 30, alert);
  PrintAt(kit, "\xC8" + std::string(19, '\xCD') + "\xBC", 13, 30, alert);
  PaintRect(kit, 12, 51, 13, 52, kShadowAttr);
  PaintRect(kit, 14, 32, 14, 52, kShadowAttr);

  const Key key = NextKey(kit);
  if (key.IsLetter('Y')) {
    const int recNo = report.BetRecordOf(line);
    SeasonFile bets;
    Transaction tx(season.dataDir, season.diskFaults);
    CommitResult saved = CommitResult::kNotSaved;
    // Opened for writing and joined to the transaction before the record is touched. If either
    // step fails, saved stays kNotSaved, and AfterDelete picks the message from that.
    if (bets.Open(season.dataDir, shape.BetsFile(), true) && bets.Join(tx)) {
      // The record is marked and written back in its place, not removed, so the record numbers of
      // the other bets, which the report's lines refer to, stay right.
      BetRecord bet = bets.ReadBet(recNo);
      bet.betType = BetType::kDeleted;
      // A failed read shows in bets.error(), which is looked at before the write; otherwise a
      // record that was not read could go back over the stored one.
      if (bets.error().empty() && bets.WriteBet(recNo, bet)) saved = tx.Commit();
    }
    tx.Abandon();
    bets.Close();
    const ReportsListModel::DeleteEnd end = ReportsListModel::AfterDelete(saved);
    // Changes the report in memory; the viewer holds a reference to it and shows the blank line at
    // its next Draw.
    if (end.blankLine) report.BlankLine(line);
    if (end.warns) WarningTones(kit);
    PrintAt(kit, end.text, 12, 32, alert);
    // A warning stays until a key is pressed, while the other texts go by themselves after 18
    // ticks.
    if (end.warns)
      WaitForKey(kit, c);
    else
      WaitTicks(kit, 18);
  }
  RestoreRect(kit, 11, 30, 14, 52, save);
}

// ---- The viewer ----

std::string ShownPart(const std::string& line) { return ReportsListModel::ShownPart(line); }

void ViewReport(ScreenTools& tools, const SeasonState& season, Report& report, int kind) {
  Kit& kit = tools.kit;
  const lm::ColourSet& colours = tools.colours;
  const bool cursorWasVisible = CursorVisible(kit);
  SetCursorVisible(kit, false);
  FramedWindow(kit, kViewTop, kViewLeft, kViewBottom, kViewRight, colours, 1);
  for (int m = 1; m <= 5; ++m) PrintAt(kit, ShownPart(report.Line(m)), 9 + m, 6, colours.boxAttr);

  ReportViewer viewer(kit, report, kind, colours);
  for (;;) {
    // Drawn again after each event, a delete included, as its dialog may have changed the report.
    viewer.Draw();
    const ViewerOutcome outcome = viewer.Handle(ReadEvent(kit));
    if (outcome == ViewerOutcome::Closed) break;
    if (outcome == ViewerOutcome::DeleteAsked) DeleteDialog(tools, season, report, viewer.HighlightedLine());
  }
  FramedWindow(kit, kViewTop, kViewLeft, kViewBottom, kViewRight, colours, 0);
  SetCursorVisible(kit, cursorWasVisible);
}

// A sheet of up to 80 columns (lines 1.., index 0 unused) over rows 2..23
// of the whole width, row 24 saying where it is and how to move; Up/Down,
// PgUp/PgDn and Home/End scroll, Esc or the right button closes.
void ViewSheet(ScreenTools& tools, const std::vector<std::string>& lines) {
  Kit& kit = tools.kit;
  const lm::ColourSet& colours = tools.colours;
  constexpr int kTop = SheetScroll::kTopRow, kHint = 24;
  const bool cursorWasVisible = CursorVisible(kit);
  SetCursorVisible(kit, false);
  RectBuffer save;
  SaveRect(kit, kTop, 1, kHint, 80, save);
  SheetScroll view;
  // One less than the size, as index 0 holds no line.
  view.lines = static_cast<int>(lines.size()) - 1;
  for (;;) {
    for (int r = kTop; r <= SheetScroll::kBottomRow; ++r) {
      // 0 from LineOn means that the row has no line, and it is then printed blank.
      const int m = view.LineOn(r);
      std::string text = m != 0 ? lines[static_cast<size_t>(m)] : std::string();
      // Exactly 80 characters: a short line wipes what the row showed before, and a longer one is
      // cut at the edge.
      text.resize(80, ' ');
      PrintAt(kit, text, r, 1, colours.textAttr);
    }
    PrintAt(kit, view.Hint(), kHint, 1, colours.highlightAttr);
    Key key = ReadKey(kit);
    if (RightButtonHeld(kit)) key = kEscKey;
    OfferHotKeys(kit, key);
    if (key.empty()) continue;
    if (key == kEscKey) break;
    view.Move(key.scan());
  }
  RestoreRect(kit, kTop, 1, kHint, 80, save);
  SetCursorVisible(kit, cursorWasVisible);
}

// A file that is missing holds nothing; one that is there and cannot be
// read is a fault (*error), not an empty report.
std::string ReadFault(const SeasonFile& f, const std::string& dataDir, const std::string& name) {
  // An open file with an error failed while it was in use; one that is not open but exists could
  // not be opened. Both pass the error on. With no bets file yet the result is empty, and the
  // report has no bets.
  if (!f.error().empty() && (f.IsOpen() || std::filesystem::exists(JoinPath(dataDir, name)))) return f.error();
  return "";
}

std::vector<BetRecord> ReadBetsFile(const std::string& dataDir, const SeasonShape& shape, std::string* error) {
  SeasonFile bets;
  // Whether it opened is not tested here. ReadFault tells a missing file from a faulty one, and it
  // comes after the reading so that it sees those errors too.
  bets.Open(dataDir, shape.BetsFile(), false);
  std::vector<BetRecord> all = ReadAllBets(bets);
  *error = ReadFault(bets, dataDir, shape.BetsFile());
  return all;
}

std::vector<PickRecord> ReadPicksFile(const std::string& dataDir, const SeasonShape& shape, std::string* error) {
  SeasonFile picks;
  picks.Open(dataDir, shape.PicksFile(), false);
  std::vector<PickRecord> all = ReadAllPicks(picks);
  *error = ReadFault(picks, dataDir, shape.PicksFile());
  return all;
}

}  // namespace

void ReportsViewCommand(ScreenTools& tools, const SeasonState& season, int16_t& helpTopic, int previousGamesUsed) {
  RunReportMenu(tools, season, helpTopic, 1, previousGamesUsed);
}

void ReportsPrintCommand(ScreenTools& tools, const SeasonState& season, int16_t& helpTopic, int previousGamesUsed) {
  RunReportMenu(tools, season, helpTopic, 2, previousGamesUsed);
}

// item is 1 to view and 2 to print, and item - 1 hands it on as the printing flag, 0 or 1. The
// list stays open while the report is shown and is closed afterwards.
void RunReportMenu(ScreenTools& tools, const SeasonState& season, int16_t& helpTopic, int item,
                   int previousGamesUsed) {
  Kit& kit = tools.kit;
  const ColourSet& c = tools.colours;
  const ReportsListModel model(item == 2);
  const std::vector<std::string>& items = model.Items();
  LocateCursor(kit, 3, 43);
  helpTopic = ReportsListModel::kListTopic;
  // Each report has its own help topic, following the highlight.
  ListSpec spec{&items, ReportsListModel::kListWidth, ReportsListModel::kListLowestRow, 1, {}, {}};
  spec.onMove = [&helpTopic](int entry) { helpTopic = ReportsListModel::HelpTopicOf(entry); };
  const ListAnswer answer = ChooseFromList(kit, tools.lists, spec, c);
  if (answer.chosen) BuildAndShowReport(tools, season, helpTopic, item - 1, *answer.chosen, previousGamesUsed);
  ClosePickList(tools.lists);
}

// The card or report is built before a window is opened, so a file that cannot be read ends in its
// message with no window to close. Year to date differs: ShowYearToDate reads the bets itself,
// with the printing window already open when printing.
void BuildAndShowReport(ScreenTools& tools, const SeasonState& season, int16_t& helpTopic, int printing, int kind,
                        int previousGamesUsed) {
  Kit& kit = tools.kit;
  const lm::ColourSet& colours = tools.colours;
  const bool print = printing != 0;
  const int32_t date = CurrentWeekDate(season);
  const bool cursorWasVisible = CursorVisible(kit);

  std::string fault;
  std::vector<std::string> card;  // the week's card, lines 1.. (index 0 empty)
  if (kind == kWeekCardReport) {
    if (!WeekCardSheet(season.dataDir, season.CurrentWeek, previousGamesUsed, season.UseLastYearStats, &card, &fault)) {
      ShowFileFault(tools, fault);
      return;
    }
    card.insert(card.begin(), std::string());
  }
  Report report = kind == kBetsReport
                      ? BuildBetsReport(ReadBetsFile(season.dataDir, season.Shape, &fault), season.CurrentWeek, date, print, season.TeamNames)
                  : kind == kPicksReport
                      ? BuildPicksReport(ReadPicksFile(season.dataDir, season.Shape, &fault), season.CurrentWeek, date, print, season.TeamNames)
                      : StartReport(kind, print, date);
  if (!fault.empty()) {
    ShowFileFault(tools, fault);
    return;
  }
  if (print) {
    FramedWindow(kit, kPrintTop, kPrintLeft, kPrintBottom, kPrintRight, colours, 1);
    LocateCursor(kit, kPrintRow, kPrintCol);
    SetCursorVisible(kit, false);
    PrintAtCursor(kit, report.Line(0), colours.textAttr);
    // On the terminal before the printer is written to: a printer that is
    // slow to take the report would otherwise keep it from being seen.
    kit.con.Flush();
  }

  switch (ReportsListModel(print).ShowOf(kind)) {
    case ReportsListModel::Show::kPrintSheet:
      PrintReport(tools, helpTopic, card, static_cast<int>(card.size()) - 1, false);
      break;
    case ReportsListModel::Show::kViewSheet: ViewSheet(tools, card); break;
    case ReportsListModel::Show::kYearToDate:
      ShowYearToDate(tools, season, season.CurrentWeek, helpTopic, printing);
      break;
    case ReportsListModel::Show::kPrintReport: PrintReport(tools, helpTopic, report.lines, report.lastLine + 1); break;
    case ReportsListModel::Show::kViewReport: ViewReport(tools, season, report, kind); break;
  }

  if (print) {
    FramedWindow(kit, kPrintTop, kPrintLeft, kPrintBottom, kPrintRight, colours, 0);
    SetCursorVisible(kit, cursorWasVisible);
  }
}

bool PrintReport(ScreenTools& tools, int16_t& helpTopic, const std::vector<std::string>& lines, int count,
                 bool gapBeforeLine3) {
  Kit& kit = tools.kit;
  const lm::ColourSet& colours = tools.colours;
  const int row = CursorRow(kit), col = CursorCol(kit);
  const int timeout = PrinterTimeout(kit);
  // A printer that is not ready is noticed quickly.
  SetPrinterTimeout(kit, 1);

  for (int m = 1; m <= count; ++m) {
    std::string text = PrintedLine(lines, m, count, gapBeforeLine3);
    int result = 0;
    PrinterWrite(kit, 1, text, result);
    // -1 means that the whole text was taken; another result is the number of characters taken.
    // With 60 characters and a result of 20, the first 20 are erased and 40 are sent at the next
    // try.
    while (result != -1) {
      WarningTones(kit);
      LocateCursor(kit, row, col);
      // Adding 128 sets the top bit of the attribute, the blink bit of PC text mode; the mask
      // keeps the sum within a byte. Attribute 7 becomes 135.
      PrintAtCursor(kit, "Printer Is Not Ready...        ", (colours.textAttr + 128) & 0xFF);
      const int16_t topic = helpTopic;
      helpTopic = kHelpPrinterNotReady;
      bool abandon = false;
      for (;;) {
        Key key = ReadKey(kit);
        const bool right = RightButtonHeld(kit);
        OfferHotKeys(kit, key);
        LocateCursor(kit, row, col);
        if (right || key == kEscKey) {
          abandon = true;
          break;
        }
        // An empty key is no answer, so the wait goes on; a key other than Esc tries the printer
        // again.
        if (!key.empty()) break;
      }
      helpTopic = topic;
      if (abandon) {
        SetPrinterTimeout(kit, timeout);
        return false;
      }
      // Only what the printer did not take is sent again. A line with its
      // line ends is far shorter than 256 characters, so the count of
      // characters taken is exact.
      text.erase(0, std::min(static_cast<size_t>(result), text.size()));
      PrinterWrite(kit, 1, text, result);
    }
  }

  SetPrinterTimeout(kit, timeout);
  LocateCursor(kit, row, col);
  PrintAtCursor(kit, "Report Printed ...  Press Any Key To Continue", colours.textAttr);
  WaitForKey(kit, colours);
  return true;
}

void ShowYearToDate(ScreenTools& tools, const SeasonState& season, int week, int16_t& helpTopic, int printing) {
  const SeasonShape& shape = season.Shape;
  Kit& kit = tools.kit;
  const lm::ColourSet& colours = tools.colours;
  std::string fault;
  const std::vector<BetRecord> bets = ReadBetsFile(season.dataDir, shape, &fault);
  if (!fault.empty()) {
    ShowFileFault(tools, fault);
    return;
  }
  const std::vector<std::string> lines = YearToDateLines(AccumulateYearToDate(bets, week), printing != 0);
  if (printing != 0) {
    PrintReport(tools, helpTopic, lines, 10);
    return;
  }
  // One row more than the money: the return on the amount risked.
  FramedWindow(kit, 10, 12, 19, 69, colours, 1);
  for (int m = 3; m <= 10; ++m) PrintAt(kit, lines[static_cast<size_t>(m)], 8 + m, 14, colours.textAttr);
  WaitForKey(kit, colours);
  FramedWindow(kit, 10, 12, 19, 69, colours, 0);
}

}  // namespace lm
