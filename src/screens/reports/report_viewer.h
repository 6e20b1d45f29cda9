// The report viewer's nine scrolling rows as a view over ReportScroll: it
// draws the rows and the highlight bar, and takes one event at a time, the
// keys doing what ReportsListModel says.
#pragma once

#include "platform/event.h"
#include "reports/report_lines.h"
#include "screens/reports/report_scroll.h"
#include "ui/kit.h"

namespace lm {

// What one event did in the viewer.
enum class ViewerOutcome {
  Nothing,
  Moved,        // the highlight or the rows moved
  DeleteAsked,  // Enter on a bet of the bets report that can be deleted
  Closed,       // Esc or the right button
};

class ReportViewer {
 public:
  // The report of kind (ReportKind; its lines read as they are drawn, its
  // count as it is now) and the colours must outlive the viewer.
  ReportViewer(Kit& kit, const Report& report, int kind, const ColourSet& colours);

  // The nine rows from column 6 and the highlight bar on columns 4..76.
  void Draw();
  // Letters count in either case; every key is offered to the hot keys.
  ViewerOutcome Handle(const Event& event);

  // The report line (from 1) under the highlight.
  int HighlightedLine() const { return scroll_.HighlightedLine(); }

 private:
  Kit& kit_;
  const Report& report_;
  int kind_;
  const ColourSet& colours_;
  ReportScroll scroll_;
  int painted_ = 0;  // the row the bar was last painted on, 0 none
};

}  // namespace lm
