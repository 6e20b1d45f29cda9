// The report viewer's rows on the scripted console: events in, what happened
// and the rows out.
#include "screens/reports/report_viewer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/scripted_console.h"
#include "support/screen_assert.h"
#include "ui/keyboard_mouse.h"
#include "ui/screen.h"

namespace lm {
namespace {

// A report of rows lines below its 5 heading lines: line n reads
// "      Line n"; line 16 holds a bet that can be deleted (record 3).
Report NumberedReport(int rows) {
  // Lines are counted from 1, so the vectors have one entry more than the last line and entry 0
  // stays unused. With 12 rows they hold 18 entries and the last line is 17.
  Report r;
  r.lines.assign(static_cast<size_t>(rows + 6), "");
  r.betRecord.assign(static_cast<size_t>(rows + 6), 0);
  for (int n = 1; n <= rows + 5; ++n) r.lines[static_cast<size_t>(n)] = "      Line " + std::to_string(n);
  if (rows + 5 >= 16) r.betRecord[16] = 3;
  r.lastLine = rows + 5;
  return r;
}

// con is declared before kit because kit is built on it, and members are constructed in the order
// they are declared.
class ReportViewerTest : public ::testing::Test {
 protected:
  // The two attributes differ, so a row's colour tells whether it is highlighted.
  void SetUp() override {
    colours.boxAttr = 0x1B;
    colours.highlightAttr = 0x4F;
    MouseReset(kit);
    PaintRect(kit, 15, 4, 23, 76, colours.boxAttr);  // the viewer's window, as framed
  }
  ScriptedConsole con;
  Kit kit{con};
  ColourSet colours;
};

TEST_F(ReportViewerTest, KeysMoveChooseAndCloseAndTheRowsFollow) {
  const Report report = NumberedReport(12);
  ReportViewer viewer(kit, report, kBetsReport, colours);
  // The press lies outside the window's rows 15 to 23 and still closes the viewer.
  MouseEvent right;
  right.kind = MouseEvent::Kind::Press;
  right.row = 3;
  right.col = 3;
  right.button = kMouseRight;
  struct Step {
    const char* name;
    Event event;
    ViewerOutcome want;
    int firstLine, highlightRow;  // after the event, as drawn
  };
  const Step steps[] = {
      {"nothing came", Event(), ViewerOutcome::Nothing, 6, 15},
      {"Down", Event(Key::Extended(scan::Down)), ViewerOutcome::Moved, 6, 16},
      {"Up", Event(Key::Extended(scan::Up)), ViewerOutcome::Moved, 6, 15},
      {"Up on the first line stays", Event(Key::Extended(scan::Up)), ViewerOutcome::Nothing, 6, 15},
      {"End", Event(Key::Extended(scan::End)), ViewerOutcome::Moved, 9, 23},
      {"a letter has no use here", Event(Key::Char('q')), ViewerOutcome::Nothing, 9, 23},
      {"Enter on a line without a bet", Event(keys::Enter), ViewerOutcome::Nothing, 9, 23},
      {"Up to the bet's line", Event(Key::Extended(scan::Up)), ViewerOutcome::Moved, 9, 22},
      {"Enter on a bet asks to delete it", Event(keys::Enter), ViewerOutcome::DeleteAsked, 9, 22},
      {"Esc closes", Event(keys::Esc), ViewerOutcome::Closed, 9, 22},
      {"the right button closes", Event(right), ViewerOutcome::Closed, 9, 22},
  };
  viewer.Draw();
  for (const Step& s : steps) {
    if (s.event.IsMouse()) kit.mouse.Feed(s.event.mouse());  // as ReadEvent does
    EXPECT_EQ(viewer.Handle(s.event), s.want) << s.name;
    viewer.Draw();
    // A line's column 7 is drawn at screen column 6, so the six leading blanks are cut off. The
    // padding fills ten columns: four blanks after a one-digit number, three after two digits.
    EXPECT_EQ(con.Text(15, 6, 10), "Line " + std::to_string(s.firstLine) + std::string(s.firstLine < 10 ? 4 : 3, ' '))
        << s.name;
    EXPECT_EQ(viewer.HighlightedLine(), s.firstLine + s.highlightRow - 15) << s.name;
    for (int r = 15; r <= 23; ++r)
      EXPECT_EQ(con.AttrAt(r, 4), r == s.highlightRow ? colours.highlightAttr : colours.boxAttr) << s.name << r;
  }
}

TEST_F(ReportViewerTest, LettersAreCapitalsAndKeysPassTheHotKeysFirst) {
  const Report report = NumberedReport(3);
  std::vector<Key> offered;
  // The key is recorded before it is cleared, so offered keeps F1 even though the viewer gets an
  // empty key back.
  kit.checkHotKeys = [&](Key& k) {
    offered.push_back(k);
    if (k.IsExtended(scan::F1)) k.clear();  // served
  };
  ReportViewer viewer(kit, report, kPicksReport, colours);
  EXPECT_EQ(viewer.Handle(Event(Key::Char('d'))), ViewerOutcome::Nothing);
  EXPECT_EQ(viewer.Handle(Event(Key::Extended(scan::F1))), ViewerOutcome::Nothing);
  EXPECT_EQ(offered, (std::vector<Key>{Key::Char('D'), Key::Extended(scan::F1)}));
  // Lines past the report's end are blank rows.
  viewer.Draw();
  // The three lines below the heading are 6 to 8 on rows 15 to 17, which makes row 18 the first
  // blank one.
  EXPECT_EQ(con.Text(18, 6, 69), std::string(69, ' '));
  EXPECT_EQ(con.Text(17, 6, 6), "Line 8");
}

}  // namespace
}  // namespace lm
