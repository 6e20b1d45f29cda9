// The scroll window's moves, alone: a table of list shapes, a start and a
// move, and where the window and the highlight end up.
#include "ui/scroll_window.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>
#include <vector>

namespace lm {
namespace {

enum class Move { Up, Down, PgUp, PgDn, Home, End };

struct Shape {
  Shape(int n, int v, bool wrap = false, bool toEnd = false, std::set<int> skipped = {})
      : rows(n), visible(v), wraps(wrap), shortPageGoesToEnd(toEnd), separators(std::move(skipped)) {}
  int rows, visible;
  bool wraps, shortPageGoesToEnd;
  std::set<int> separators;
};

struct Case {
  const char* name;
  Shape shape;
  int offset, highlight;  // before the move
  Move move;
  int wantOffset, wantHighlight;
};

void Apply(ScrollWindow& w, Move move, const std::set<int>& separators) {
  const ScrollWindow::Skip skip = [&](int r) { return separators.count(r) != 0; };
  switch (move) {
    case Move::Up: w.LineUp(skip); break;
    case Move::Down: w.LineDown(skip); break;
    case Move::PgUp: w.PageUp(); break;
    case Move::PgDn: w.PageDown(); break;
    case Move::Home: w.Home(); break;
    case Move::End: w.End(); break;
  }
}

// A short list (5 rows, all shown) wraps; a long one (30 rows under 17)
// scrolls, and so does a tall one (40 under 10, four whole pages); the
// viewer's window (9 rows) goes to the ends on a short page.
const Shape kShort{5, 5, true};
const Shape kLong{30, 17};
const Shape kTall{40, 10};
const Shape kViewer{30, 9, false, true};

TEST(ScrollWindow, MovesOverListShapes) {
  const std::vector<Case> cases = {
      // A short list.
      {"short: Up on the first row wraps to the last", kShort, 0, 1, Move::Up, 0, 5},
      {"short: Down on the last row wraps to the first", kShort, 0, 5, Move::Down, 0, 1},
      {"short: Down moves one row", kShort, 0, 2, Move::Down, 0, 3},
      {"short: a page down has nowhere to go", kShort, 0, 3, Move::PgDn, 0, 3},
      {"short: a page up has nowhere to go", kShort, 0, 3, Move::PgUp, 0, 3},
      {"short: End", kShort, 0, 2, Move::End, 0, 5},
      // A long list.
      {"long: Up on the first row does not wrap", kLong, 0, 1, Move::Up, 0, 1},
      {"long: Down on the last row does not wrap", kLong, 13, 30, Move::Down, 13, 30},
      {"long: Down at the window's foot scrolls by one", kLong, 0, 17, Move::Down, 1, 18},
      {"long: Up at the window's head scrolls by one", kLong, 5, 6, Move::Up, 4, 5},
      {"long: Down inside the window does not scroll", kLong, 5, 10, Move::Down, 5, 11},
      {"long: a page down with less than a page left ends on the last page", kLong, 0, 3, Move::PgDn, 13, 16},
      {"long: ... on the same window row", kLong, 10, 12, Move::PgDn, 13, 15},
      {"long: a page down on the last page", kLong, 13, 20, Move::PgDn, 13, 20},
      {"long: a page up less than a page from the top", kLong, 9, 12, Move::PgUp, 0, 3},
      {"long: a page up at the top does nothing", kLong, 0, 4, Move::PgUp, 0, 4},
      {"long: a page up from the last page", kLong, 13, 20, Move::PgUp, 0, 7},
      {"tall: a whole page down keeps the window row", kTall, 0, 3, Move::PgDn, 10, 13},
      {"tall: a whole page up keeps the window row", kTall, 25, 27, Move::PgUp, 15, 17},
      {"tall: the last whole page down", kTall, 19, 20, Move::PgDn, 29, 30},
      {"tall: then the rest", kTall, 29, 30, Move::PgDn, 30, 31},
      {"long: End", kLong, 0, 1, Move::End, 13, 30},
      {"long: Home", kLong, 13, 20, Move::Home, 0, 1},
      // The viewer's window: a page short of a whole one goes to the end.
      {"viewer: a whole page down", kViewer, 0, 4, Move::PgDn, 9, 13},
      {"viewer: less than a page left down goes to the last row", kViewer, 18, 20, Move::PgDn, 21, 30},
      {"viewer: less than a page left up goes to the first row", kViewer, 3, 8, Move::PgUp, 0, 1},
      {"viewer: a page up at the top goes to the first row", kViewer, 0, 5, Move::PgUp, 0, 1},
      {"viewer: a whole page up", kViewer, 12, 15, Move::PgUp, 3, 6},
      {"viewer: a short report pages to its last line", {4, 9, false, true}, 0, 1, Move::PgDn, 0, 4},
      {"viewer: a short report ends on its last line", {4, 9, false, true}, 0, 1, Move::End, 0, 4},
      {"viewer: Down stops on a short report's last line", {4, 9, false, true}, 0, 4, Move::Down, 0, 4},
      // Separators are passed over by line moves, not by the others.
      {"separators: Down passes two", {6, 6, true, false, {2, 3}}, 0, 1, Move::Down, 0, 4},
      {"separators: Up passes two", {6, 6, true, false, {2, 3}}, 0, 4, Move::Up, 0, 1},
      {"separators: the wrap passes the last rows", {6, 6, true, false, {5, 6}}, 0, 1, Move::Up, 0, 4},
      {"separators: the wrap passes the first rows", {6, 6, true, false, {1, 2}}, 0, 6, Move::Down, 0, 3},
      {"separators: none to go to above: no wrap from row 2", {5, 5, true, false, {1, 5}}, 0, 2, Move::Up, 0, 2},
      {"separators: none to go to below", {5, 5, true, false, {1, 5}}, 0, 4, Move::Down, 0, 4},
      {"separators: Home lands on one", {5, 5, true, false, {1, 5}}, 0, 3, Move::Home, 0, 1},
      {"separators: End lands on one", {5, 5, true, false, {1, 5}}, 0, 3, Move::End, 0, 5},
      {"separators: a scrolling Down past one scrolls to the row",
       {30, 10, false, false, {11}},
       0,
       10,
       Move::Down,
       2,
       12},
      // A list of one entry.
      {"one entry: Up", {1, 1, true}, 0, 1, Move::Up, 0, 1},
      {"one entry: Down", {1, 1, true}, 0, 1, Move::Down, 0, 1},
      {"one entry: a page down", {1, 1, true}, 0, 1, Move::PgDn, 0, 1},
      {"one entry: End", {1, 1, true}, 0, 1, Move::End, 0, 1},
      // An empty list: End puts the highlight before the first row; line
      // moves have nowhere to go.
      {"empty: End", {0, 9, false, true}, 0, 1, Move::End, 0, 0},
      {"empty: Down", {0, 9, false, true}, 0, 1, Move::Down, 0, 1},
      {"empty: Up after End", {0, 9, false, true}, 0, 0, Move::Up, 0, 0},
      {"empty: a page down", {0, 9, false, true}, 0, 1, Move::PgDn, 0, 0},
      {"empty: a page up", {0, 9, false, true}, 0, 0, Move::PgUp, 0, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScrollWindow w;
    w.rows = c.shape.rows;
    w.visible = c.shape.visible;
    w.wraps = c.shape.wraps;
    w.shortPageGoesToEnd = c.shape.shortPageGoesToEnd;
    w.offset = c.offset;
    w.highlight = c.highlight;
    Apply(w, c.move, c.shape.separators);
    EXPECT_EQ(w.offset, c.wantOffset);
    EXPECT_EQ(w.highlight, c.wantHighlight);
    EXPECT_EQ(w.WindowRow(), c.wantHighlight - c.wantOffset);
  }
}

TEST(ScrollWindow, BringIntoViewScrollsTheLeast) {
  struct View {
    int offset, row, wantOffset;
  };
  // 30 rows under 10, showing rows offset + 1 .. offset + 10.
  const std::vector<View> views = {
      {5, 8, 5},    // already shown
      {5, 6, 5},    // the first row shown
      {5, 15, 5},   // the last row shown
      {5, 5, 4},    // just above: it becomes the first row
      {5, 1, 0},    // far above
      {5, 16, 6},   // just below: it becomes the last row
      {5, 30, 20},  // far below
  };
  for (const View& v : views) {
    SCOPED_TRACE("row " + std::to_string(v.row) + " from offset " + std::to_string(v.offset));
    ScrollWindow w;
    w.rows = 30;
    w.visible = 10;
    w.offset = v.offset;
    w.highlight = 3;
    w.BringIntoView(v.row);
    EXPECT_EQ(w.offset, v.wantOffset);
    EXPECT_EQ(w.highlight, 3);  // the highlight is the caller's to move
  }
}

TEST(ScrollWindow, AWalkDownALongListAndBackKeepsTheHighlightInView) {
  ScrollWindow w;
  w.rows = 30;
  w.visible = 17;
  for (int i = 0; i < 40; ++i) {
    w.LineDown();
    ASSERT_GE(w.WindowRow(), 1);
    ASSERT_LE(w.WindowRow(), 17);
  }
  EXPECT_EQ(w.highlight, 30);
  EXPECT_EQ(w.offset, 13);
  for (int i = 0; i < 40; ++i) {
    w.LineUp();
    ASSERT_GE(w.WindowRow(), 1);
    ASSERT_LE(w.WindowRow(), 17);
  }
  EXPECT_EQ(w.highlight, 1);
  EXPECT_EQ(w.offset, 0);
}

}  // namespace
}  // namespace lm
