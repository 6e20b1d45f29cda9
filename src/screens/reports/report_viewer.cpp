/*
 * Shows part of a report and turns each event into an outcome for the caller to act on. Draw picks
 * its lines through scroll_, and Handle moves that same state without drawing, so the caller has
 * to draw again after an event. A delete is only asked for here: the caller carries it out.
 */
#include "screens/reports/report_viewer.h"

#include "screens/reports/reports_list_model.h"
#include "ui/keyboard_mouse.h"
#include "ui/screen.h"

namespace lm {

ReportViewer::ReportViewer(Kit& kit, const Report& report, int kind, const ColourSet& colours)
    : kit_(kit), report_(report), kind_(kind), colours_(colours) {
  scroll_.rows = report.Rows();
}

void ReportViewer::Draw() {
  for (int r = ReportScroll::kFirstRow; r <= ReportScroll::kLastRow; ++r)
    PrintAt(kit_, ReportsListModel::ShownPart(report_.Line(scroll_.LineOn(r))), r, 6, kCharsOnly);
  // The old row loses its bar only when the highlight has moved; at the first Draw there is none.
  if (painted_ != 0 && painted_ != scroll_.highlight) PaintRect(kit_, painted_, 4, painted_, 76, colours_.boxAttr);
  PaintRect(kit_, scroll_.highlight, 4, scroll_.highlight, 76, colours_.highlightAttr);
  painted_ = scroll_.highlight;
}

ViewerOutcome ReportViewer::Handle(const Event& event) {
  Key key = event.key();
  if (key.IsChar() && key.ch() >= 'a' && key.ch() <= 'z') key = Key::Char(static_cast<char>(key.ch() - 'a' + 'A'));
  // The button is looked up at each event and replaces whatever key came with it.
  if ((MousePointer(kit_).buttons & kMouseRight) != 0) key = keys::Esc;
  OfferHotKeys(kit_, key);
  switch (ReportsListModel::ViewerAnswer(key, kind_, report_.BetRecordOf(HighlightedLine()))) {
    case ReportsListModel::ViewerKey::kClose: return ViewerOutcome::Closed;
    case ReportsListModel::ViewerKey::kDelete: return ViewerOutcome::DeleteAsked;
    case ReportsListModel::ViewerKey::kMove: {
      const ReportScroll before = scroll_;
      scroll_.Move(key.scan());
      return scroll_.offset != before.offset || scroll_.highlight != before.highlight ? ViewerOutcome::Moved
                                                                                       : ViewerOutcome::Nothing;
    }
    case ReportsListModel::ViewerKey::kNothing: break;
  }
  return ViewerOutcome::Nothing;
}

}  // namespace lm
