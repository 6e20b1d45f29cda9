// The text of the weekly reports (the user's bets and the program's picks)
// and their printed form. Pure: the records come in, the lines go out.
//
// A report is a table of lines: line 0 the printing message, 1 and 2 the
// title, 3 empty, 4 and 5 the headings, rows from line 6 on (or, with no
// rows, the line saying so). A week may hold any number of rows; the table
// grows with them.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "records/season_files.h"

namespace lm {

enum ReportKind : int { kBetsReport = 1, kPicksReport = 2, kYearToDateReport = 3, kWeekCardReport = 4 };

// "Bets", "Picks", "YTD Bets".
const char* ReportName(int kind);

struct Report {
  std::vector<std::string> lines;  // ReportLines
  // ReportBetRecord: per line, the BETS96P.DAT record number of an ungraded
  // bet's row (deletable), else 0.
  std::vector<int> betRecord;
  int lastLine = 5;  // 5 + the number of rows

  int Rows() const { return lastLine - 5; }
  // Line n, or "" past the end of the table.
  const std::string& Line(int n) const;
  int BetRecordOf(int n) const;
  // Blanks line n (as many blanks as it had) and clears its record number.
  void BlankLine(int n);
};

// A week date YYMMDD as MM/DD/YY, cut from the date's number text.
std::string WeekDateText(int32_t date);

// Team t's name as stored, 13 characters (blanks for a number outside 1..30).
std::string ReportTeamName(std::span<const std::string> teamNames, int team);

// Lines 0..6 of a bets or picks report: printing shifts the title one column
// left.
Report StartReport(int kind, bool printing, int32_t weekDate);

// One row of the bets report, and one of the picks report.
std::string BetRow(const BetRecord& bet, std::span<const std::string> teamNames);
std::string PickRow(const PickRecord& pick, std::span<const std::string> teamNames);

// The week's report from every record of the file (record n at index n - 1):
// the rows of week's live bets (picks) in file order.
Report BuildBetsReport(const std::vector<BetRecord>& bets, int week, int32_t weekDate, bool printing,
                       std::span<const std::string> teamNames);
Report BuildPicksReport(const std::vector<PickRecord>& picks, int week, int32_t weekDate, bool printing,
                        std::span<const std::string> teamNames);

// The printed form of line m of a report whose printout is lines 1..count:
// the line and a carriage return and line feed; one empty line more before
// line 3 (unless gapBeforeLine3 is false: a sheet printed as it stands);
// a form feed after the last line.
std::string PrintedLine(const std::vector<std::string>& lines, int m, int count, bool gapBeforeLine3 = true);
// Lines 1..count as they go to the printer, one after the other.
std::string PrintedReport(const std::vector<std::string>& lines, int count, bool gapBeforeLine3 = true);

}  // namespace lm
