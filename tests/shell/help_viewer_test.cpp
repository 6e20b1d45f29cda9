// The help viewer: the page, the down arrow, scrolling, the missing file and
// the keys that close it.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <map>

#include "database/shipped_season.h"
#include "program_fixture.h"
#include "ui/screen.h"

namespace lm::test {
namespace {

// Opens the viewer on a topic after start-up, with the given keys, a snap
// after each one; the last key must close the viewer.
struct Viewer {
  explicit Viewer(SeasonDir& season) : p(season.path()) { started = p.Start(); }
  void Show(int topic, std::initializer_list<const char*> keys) {
    p.state.ui.HelpTopic = static_cast<int16_t>(topic);
    p.con.Snap();
    for (const char* k : keys) p.con.Named(k).Snap();
    LocateCursor(p.state.kit, 5, 7);
    before = p.Now();
    HelpViewer(p.state);
  }
  // The 12 page rows 9..20, columns 6..74 of a snap.
  std::vector<std::string> Page(size_t shot) const {
    std::vector<std::string> rows;
    for (int r = 9; r <= 20; ++r) {
      std::string t = p.shots.at(shot).Text(r, 6, 68);  // column 74 holds the arrow
      while (!t.empty() && t.back() == ' ') t.pop_back();
      rows.push_back(t);
    }
    return rows;
  }
  // Body lines from..to of a topic, then blank rows up to 12.
  static std::vector<std::string> Lines(int topic, int from, int to) {
    std::vector<std::string> rows;
    for (int i = from; i <= to; ++i) rows.push_back(TopicLine(topic, i));
    rows.resize(12);
    return rows;
  }
  bool Arrow(size_t shot) const { return p.shots.at(shot).At(20, 74).ch == 25; }

  Program p;
  bool started = false;
  Shot before;
};

TEST(HelpViewer, ShowsTheTopicFromItsThirdLineInACentredBox) {
  SeasonDir season;
  season.topics = {{10, 3}, {37, 13}};  // a topic of 15 lines: E = 16
  season.WriteHelp();
  Viewer v(season);
  ASSERT_TRUE(v.started);
  v.Show(37, {"Down", "PgDn", "End", "Esc"});
  ASSERT_EQ(v.p.shots.size(), 4u);  // the snap after Esc comes after the viewer
  const Shot& s = v.p.shots[0];
  EXPECT_EQ(s.At(8, 4).ch, 201);
  EXPECT_EQ(s.At(8, 75).ch, 187);
  EXPECT_EQ(s.At(21, 4).ch, 200);
  EXPECT_EQ(s.At(21, 75).ch, 188);
  EXPECT_EQ(s.At(9, 6).attr, v.p.state.display.ColourSet.boxAttr);
  // Lines 1..12 of the body (slots 3..14); the 13th, slot 15, never shows.
  EXPECT_EQ(v.Page(0), Viewer::Lines(37, 1, 12));
  EXPECT_FALSE(v.Arrow(0));
  for (size_t i = 1; i <= 3; ++i) EXPECT_EQ(v.Page(i), Viewer::Lines(37, 1, 12)) << "after key " << i;
  // Closed: the screen and the cursor as they were.
  EXPECT_EQ(v.p.Now().cells, v.before.cells);
  EXPECT_EQ(v.p.con.cursorRow, 5);
  EXPECT_EQ(v.p.con.cursorCol, 7);
}

TEST(HelpViewer, ScrollsATwentyLineTopicByTwelve) {
  SeasonDir season;
  season.topics = {{10, 3}, {40, 18}};  // 20 lines: E = 21
  season.WriteHelp();
  Viewer v(season);
  ASSERT_TRUE(v.started);
  v.Show(40, {"Down", "Down", "Up", "Up", "End", "Home", "Enter"});
  EXPECT_EQ(v.Page(0), Viewer::Lines(40, 1, 12));
  EXPECT_TRUE(v.Arrow(0));
  EXPECT_EQ(v.Page(1), Viewer::Lines(40, 13, 18));  // slots 15..20, then empty ones
  EXPECT_FALSE(v.Arrow(1));
  EXPECT_EQ(v.Page(2), Viewer::Lines(40, 13, 18));  // no further
  EXPECT_EQ(v.Page(3), Viewer::Lines(40, 1, 12));
  EXPECT_TRUE(v.Arrow(3));
  EXPECT_EQ(v.Page(4), Viewer::Lines(40, 1, 12));   // Up at the top redraws the same page
  EXPECT_EQ(v.Page(5), Viewer::Lines(40, 13, 18));  // End: (21 - 5) / 12 * 12 = 12
  EXPECT_EQ(v.Page(6), Viewer::Lines(40, 1, 12));
  EXPECT_EQ(v.p.Now().cells, v.before.cells);
}

TEST(HelpViewer, CutsALongTopicAfter85Lines) {
  SeasonDir season;
  season.topics = {{10, 3}, {50, -120}};  // no "|" line: the file ends after 122 lines
  season.WriteHelp();
  Viewer v(season);
  ASSERT_TRUE(v.started);
  v.Show(50, {"End", "Down", "Esc"});
  // E = 86; End goes to 72: slots 75..86, the last one empty.
  EXPECT_EQ(v.Page(1), Viewer::Lines(50, 73, 83));
  EXPECT_FALSE(v.Arrow(1));
  EXPECT_EQ(v.Page(2), Viewer::Lines(50, 73, 83));
}

TEST(HelpViewer, TellsWhenTheHelpFileIsMissing) {
  SeasonDir season;
  Viewer v(season);
  ASSERT_TRUE(v.started);
  season.Remove("LMK.TXT");
  v.Show(105, {"Down", "End", "Esc"});
  std::vector<std::string> want(12);
  want[1] = " Help File < LMK.TXT > Is Not Found !";
  for (size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(v.Page(i), want) << "shot " << i;
    EXPECT_FALSE(v.Arrow(i));
  }
  EXPECT_EQ(v.p.Now().cells, v.before.cells);
}

TEST(HelpViewer, ReadsAReadOnlyHelpFileAndIndex) {
  SeasonDir season;
  ::chmod(season.File("LMK.TXT").c_str(), 0444);
  ::chmod(season.File("LMK.IDX").c_str(), 0444);
  Viewer v(season);
  ASSERT_TRUE(v.started);
  v.Show(105, {"Esc"});
  EXPECT_EQ(v.Page(0), Viewer::Lines(105, 1, 5));
}

TEST(HelpViewer, ATopicWithoutAnIndexEntryShowsTheGeneralTopic) {
  SeasonDir season;
  Viewer v(season);
  ASSERT_TRUE(v.started);
  v.Show(999, {"Esc"});
  EXPECT_EQ(v.Page(0), Viewer::Lines(10, 1, 12));
}

class HelpViewerLeaves : public ::testing::TestWithParam<const char*> {};

TEST_P(HelpViewerLeaves, OnEveryKeyButTheSixMovementKeys) {
  SeasonDir season;
  season.topics = {{10, 30}};
  season.WriteHelp();
  Viewer v(season);
  ASSERT_TRUE(v.started);
  v.p.state.ui.HelpTopic = 10;
  v.p.con.Named(GetParam()).Named("Down");  // Down is left unread when the key closed the viewer
  const Shot before = v.p.Now();
  HelpViewer(v.p.state);
  EXPECT_EQ(v.p.Now().cells, before.cells);
  EXPECT_EQ(v.p.con.PendingEvents(), 1u) << "the viewer should have closed";
  EXPECT_FALSE(v.p.state.exited);
}

INSTANTIATE_TEST_SUITE_P(Keys, HelpViewerLeaves,
                         ::testing::Values("F1", "F10", "Left", "Right", "Insert", "Delete", "Enter", "Esc", "a",
                                           "Space"));

}  // namespace
}  // namespace lm::test

namespace lm::test {
namespace {

// The shipped help text and index: every topic the program sets opens on
// its own text.
TEST(HelpViewer, EveryShippedTopicHasItsOwnPage) {
  TempDir dir;
  std::string error;
  ASSERT_TRUE(WriteShippedSeason(dir.File("season"), &error)) << error;
  Program p(dir.File("season"));
  ASSERT_TRUE(p.Start()) << p.state.startupError;
  std::map<std::string, int> firstPages;
  for (int topic : {10,  20,  30,  33,  37,  40,  50,  60,  80,  90,  100, 105, 106, 107, 108, 109, 110, 120,
                    130, 150, 160, 170, 190, 200, 210, 220, 223, 225, 227, 230, 240, 245, 250, 255, 260}) {
    p.state.ui.HelpTopic = static_cast<int16_t>(topic);
    p.con.Snap().Press(keys::Esc);
    HelpViewer(p.state);
    std::string page;
    for (int r = 9; r <= 20; ++r) page += p.shots.back().Text(r, 6, 69) + "\n";
    EXPECT_NE(page.find_first_not_of(" \n"), std::string::npos) << "topic " << topic << " is empty";
    const auto [it, fresh] = firstPages.emplace(page, topic);
    EXPECT_TRUE(fresh) << "topic " << topic << " shows the page of topic " << it->second;
  }
}

}  // namespace
}  // namespace lm::test
