// The report viewer's window moved by the keys, alone.
#include "screens/reports/report_scroll.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/keys.h"

namespace lm {
namespace {

struct Step {
  int scan;
  int offset, highlight;  // after the key
};

// rows lines below the heading, the keys from the top, the window after each.
void Walk(int rows, const std::vector<Step>& steps) {
  ReportScroll v;
  v.rows = rows;
  for (size_t i = 0; i < steps.size(); ++i) {
    v.Move(steps[i].scan);
    EXPECT_EQ(v.offset, steps[i].offset) << rows << " rows, key " << i + 1;
    EXPECT_EQ(v.highlight, steps[i].highlight) << rows << " rows, key " << i + 1;
  }
}

TEST(ReportScroll, ALongReportScrollsUnderAStillHighlightAtTheEdges) {
  // 30 lines: Down walks the highlight to the last row, then the lines move;
  // Up does the same at the top.
  std::vector<Step> steps;
  for (int r = 16; r <= 23; ++r) steps.push_back({scan::Down, 0, r});
  steps.push_back({scan::Down, 1, 23});
  steps.push_back({scan::Down, 2, 23});
  for (int r = 22; r >= 15; --r) steps.push_back({scan::Up, 2, r});
  steps.push_back({scan::Up, 1, 15});
  steps.push_back({scan::Up, 0, 15});
  steps.push_back({scan::Up, 0, 15});  // the top: nothing moves
  Walk(30, steps);
}

TEST(ReportScroll, PagesHomeAndEnd) {
  Walk(30, {{scan::PgDn, 9, 15},
            {scan::PgDn, 18, 15},
            {scan::PgDn, 21, 23},  // the last page: 30 - 9, the highlight on the last line
            {scan::PgUp, 12, 23},
            {scan::PgUp, 3, 23},
            {scan::PgUp, 0, 15},  // less than a page above: the top
            {scan::End, 21, 23},
            {scan::Down, 21, 23},  // the end: nothing moves
            {scan::Home, 0, 15}});
}

TEST(ReportScroll, AShortReportKeepsTheHighlightOnItsLines) {
  // 4 lines: rows 15..18 hold them; the highlight never goes below row 18.
  Walk(4, {{scan::Down, 0, 16},
           {scan::Down, 0, 17},
           {scan::Down, 0, 18},
           {scan::Down, 0, 18},
           {scan::PgDn, 0, 18},
           {scan::Home, 0, 15},
           {scan::End, 0, 18},
           {scan::PgUp, 0, 15}});
  // No lines at all: Down and Up leave the highlight on the first row.
  Walk(0, {{scan::Down, 0, 15}, {scan::Up, 0, 15}});
}

TEST(ReportScroll, TheHighlightedLineCountsTheHeading) {
  ReportScroll v;
  v.rows = 30;
  EXPECT_EQ(v.HighlightedLine(), 6);  // the first line after the 5 of the heading
  v.Move(scan::PgDn);
  v.Move(scan::Down);
  EXPECT_EQ(v.HighlightedLine(), 16);
  v.Move(scan::Left);  // not a key of the viewer
  EXPECT_EQ(v.HighlightedLine(), 16);
}

}  // namespace
}  // namespace lm
