// The Reports menu's list, the viewer's keys and the ends of a deletion,
// without a screen; the week's card viewer's window.
#include "screens/reports/reports_list_model.h"

#include <gtest/gtest.h>

#include <string>

#include "reports/report_lines.h"
#include "screens/reports/sheet_scroll.h"

namespace lm {
namespace {

using Show = ReportsListModel::Show;
using ViewerKey = ReportsListModel::ViewerKey;

// Both modes share one list and differ only in what ShowOf answers. The year to date report gives
// the same answer in both.
TEST(ReportsListModel, EachReportHasItsHelpTopicAndItsWayOfBeingShown) {
  const ReportsListModel view(false), print(true);
  ASSERT_EQ(view.Items().size(), 5u);
  struct Case {
    int entry;
    const char* label;
    int16_t topic;
    Show viewed, printed;
  };
  for (const Case& c : {Case{kBetsReport, "Bets", 245, Show::kViewReport, Show::kPrintReport},
                        Case{kPicksReport, "Picks", 250, Show::kViewReport, Show::kPrintReport},
                        Case{kYearToDateReport, "YTD Bets", 255, Show::kYearToDate, Show::kYearToDate},
                        // not 260: that is F10=Quit's topic
                        Case{kWeekCardReport, "Week Card", 257, Show::kViewSheet, Show::kPrintSheet}}) {
    // The report constants index Items() directly, so a change to their values or to the list's
    // order must be made in both.
    EXPECT_EQ(view.Items()[static_cast<size_t>(c.entry)], c.label);
    EXPECT_EQ(ReportsListModel::HelpTopicOf(c.entry), c.topic) << c.label;
    EXPECT_EQ(view.ShowOf(c.entry), c.viewed) << c.label;
    EXPECT_EQ(print.ShowOf(c.entry), c.printed) << c.label;
  }
  EXPECT_FALSE(view.Printing());
  EXPECT_TRUE(print.Printing());
}

// Deletion needs three things at once: Enter, the bets report and a record number other than 0.
// The rows change one of them at a time, so record 3 in the picks report shows that the kind of
// report alone refuses it.
TEST(ReportsListModel, OnlyABetOfTheBetsReportIsOfferedForDeletion) {
  struct Case {
    const char* what;
    Key key;
    int kind;
    int betRecord;
    ViewerKey answer;
  };
  const Case cases[] = {
      {"Enter on a bet", keys::Enter, kBetsReport, 3, ViewerKey::kDelete},
      {"Enter on a line without one", keys::Enter, kBetsReport, 0, ViewerKey::kNothing},
      {"Enter in the picks report", keys::Enter, kPicksReport, 3, ViewerKey::kNothing},
      {"Esc", keys::Esc, kBetsReport, 3, ViewerKey::kClose},
      {"a moving key", Key::Extended(scan::PgDn), kPicksReport, 0, ViewerKey::kMove},
      {"a letter", Key::Char('D'), kBetsReport, 3, ViewerKey::kNothing},
      {"no key", Key(), kBetsReport, 3, ViewerKey::kNothing},
  };
  for (const Case& c : cases) EXPECT_EQ(ReportsListModel::ViewerAnswer(c.key, c.kind, c.betRecord), c.answer) << c.what;
}

// A pending commit counts as deleted: the line is blanked as after a saved one, but the user is
// warned as well. Only kNotSaved leaves the line in place.
TEST(ReportsListModel, ADeletionSaysWhetherTheBetIsGone) {
  struct Case {
    CommitResult saved;
    std::string text;
    bool blanked, warns;
  };
  for (const Case& c : {Case{CommitResult::kSaved, "Bet Deleted...   ", true, false},
                        Case{CommitResult::kPending, "Deleted, Disk Err!", true, true},
                        Case{CommitResult::kNotSaved, "Bet Not Deleted!  ", false, true}}) {
    const ReportsListModel::DeleteEnd end = ReportsListModel::AfterDelete(c.saved);
    EXPECT_EQ(std::string(end.text), c.text);
    // Two of the three texts are exactly 18 characters long, so there is no room to lengthen them.
    EXPECT_LE(std::string(end.text).size(), 18u) << "inside the dialog's frame, from column 32";
    EXPECT_EQ(end.blankLine, c.blanked) << c.text;
    EXPECT_EQ(end.warns, c.warns) << c.text;
  }
}

TEST(ReportsListModel, TheViewerShowsColumns7To75) {
  // Six characters before the shown part, 69 in it and four after it: a wrong start or width would
  // let a digit or a letter of the tail through.
  const std::string line = "123456" + std::string(69, 'x') + "tail";
  EXPECT_EQ(ReportsListModel::ShownPart(line), std::string(69, 'x'));
  EXPECT_EQ(ReportsListModel::ShownPart("1234567"), "7" + std::string(68, ' '));
  // Five characters end before column 7. std::string::substr throws when its start lies past the
  // end, so such a line needs its own care and comes out as 69 blanks.
  EXPECT_EQ(ReportsListModel::ShownPart("short"), std::string(69, ' '));
}

TEST(SheetScroll, MovesStopAtTheEnds) {
  SheetScroll s;
  s.lines = 40;  // 18 lines past the 22 shown
  struct Step {
    int scan, offset;
  };
  // The steps build on each other. PgDn from offset 1 stops at 18, the last full window, and Left
  // changes nothing.
  for (const Step& st : {Step{scan::Up, 0}, Step{scan::Down, 1}, Step{scan::PgDn, 18}, Step{scan::Down, 18},
                         Step{scan::PgUp, 0}, Step{scan::End, 18}, Step{scan::Left, 18}, Step{scan::Home, 0}}) {
    s.Move(st.scan);
    EXPECT_EQ(s.offset, st.offset) << "key " << st.scan;
  }
  s.Move(scan::End);
  EXPECT_EQ(s.LineOn(SheetScroll::kTopRow), 19);
  EXPECT_EQ(s.LineOn(SheetScroll::kBottomRow), 40);
  EXPECT_EQ(s.Hint().substr(0, 18), " Lines 19-40 Of 40");
  // The hint is padded to 80 characters, the full width of the screen.
  EXPECT_EQ(s.Hint().size(), 80u);
}

TEST(SheetScroll, AShortOrEmptySheetDoesNotScroll) {
  SheetScroll s;
  s.lines = 5;
  s.Move(scan::PgDn);
  s.Move(scan::End);
  EXPECT_EQ(s.offset, 0);
  EXPECT_EQ(s.LineOn(6), 5);
  EXPECT_EQ(s.LineOn(7), 0);  // past the last line: blank
  EXPECT_EQ(s.Hint().substr(0, 15), " Lines 1-5 Of 5");
  s.lines = 0;
  // Without lines the hint starts at 0 and not at offset + 1, which would read 1-0.
  EXPECT_EQ(s.Hint().substr(0, 15), " Lines 0-0 Of 0");
  EXPECT_EQ(s.LineOn(2), 0);
}

}  // namespace
}  // namespace lm
