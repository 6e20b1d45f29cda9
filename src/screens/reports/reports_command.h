// The Reports menu: the choice of report, the viewer of the bets and picks
// reports (with the deletion of an ungraded bet), printing, and the
// year-to-date results.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "screens/screen_state.h"
#include "screens/screen_tools.h"

namespace lm {

// The reports read the season's names, week dates and current week;
// helpTopic is the interaction's help topic, which follows the list and the
// printer's messages.

// "View..." and "Print..." of the Reports menu. previousGamesUsed: the
// setting the week's card is rated with (with the season's last year's stats).
void ReportsViewCommand(ScreenTools& tools, const SeasonState& season, int16_t& helpTopic, int previousGamesUsed);
void ReportsPrintCommand(ScreenTools& tools, const SeasonState& season, int16_t& helpTopic, int previousGamesUsed);

// The list "Bets", "Picks", "YTD Bets", "Week Card" under row 3, column 43;
// item 1 views the chosen report, item 2 prints it.
void RunReportMenu(ScreenTools& tools, const SeasonState& season, int16_t& helpTopic, int item,
                   int previousGamesUsed);

// Builds report kind (1 bets, 2 picks, 3 year to date, 4 the week's card) of
// the current week and shows it (printing 0) or prints it (printing 1).
void BuildAndShowReport(ScreenTools& tools, const SeasonState& season, int16_t& helpTopic, int printing, int kind,
                        int previousGamesUsed);

// Sends lines 1..count to the printer, with the messages at the cursor.
// Returns true when the whole report was printed, false when the user gave
// up on a printer that was not ready. gapBeforeLine3: the empty line the
// reports of the list print after their title lines.
bool PrintReport(ScreenTools& tools, int16_t& helpTopic, const std::vector<std::string>& lines, int count,
                 bool gapBeforeLine3 = true);

// The year-to-date results up to week: a window on the screen, or printed
// (into the printing window the caller opened).
void ShowYearToDate(ScreenTools& tools, const SeasonState& season, int week, int16_t& helpTopic, int printing);

}  // namespace lm
