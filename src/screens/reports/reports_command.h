// The Reports menu: the choice of report, the viewer of the bets and picks
// reports (with the deletion of an ungraded bet), printing, and the
// year-to-date results.
#pragma once

#include <string>
#include <vector>

#include "screens/program_state.h"

namespace lm {

// "View..." and "Print..." of the Reports menu.
void ReportsViewCommand(ProgramState& state);
void ReportsPrintCommand(ProgramState& state);

// The list "Bets", "Picks", "YTD Bets" under row 3, column 43; item 1 views
// the chosen report, item 2 prints it.
void RunReportMenu(ProgramState& state, int item);

// Builds report kind (1 bets, 2 picks, 3 year to date) of the current week
// and shows it (printing 0) or prints it (printing 1).
void BuildAndShowReport(ProgramState& state, int printing, int kind);

// Sends lines 1..count to the printer, with the messages at the cursor.
// Returns true when the whole report was printed, false when the user gave
// up on a printer that was not ready.
bool PrintReport(ProgramState& state, const std::vector<std::string>& lines, int count);

// The year-to-date results: a window on the screen, or printed (into the
// printing window the caller opened).
void ShowYearToDate(ProgramState& state, int printing);

}  // namespace lm
