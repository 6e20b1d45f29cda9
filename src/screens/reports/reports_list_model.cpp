#include "screens/reports/reports_list_model.h"

#include "reports/report_lines.h"

namespace lm {
namespace {

constexpr int16_t kWeekCardTopic = 257;  // 260, the next of the list's steps of 5, is F10=Quit's

}  // namespace

int16_t ReportsListModel::HelpTopicOf(int entry) {
  return static_cast<int16_t>(entry == kWeekCardReport ? kWeekCardTopic : 240 + 5 * entry);
}

ReportsListModel::Show ReportsListModel::ShowOf(int kind) const {
  if (kind == kWeekCardReport) return printing_ ? Show::kPrintSheet : Show::kViewSheet;
  if (kind != kBetsReport && kind != kPicksReport) return Show::kYearToDate;
  return printing_ ? Show::kPrintReport : Show::kViewReport;
}

ReportsListModel::ViewerKey ReportsListModel::ViewerAnswer(const Key& key, int kind, int betRecord) {
  if (key.empty()) return ViewerKey::kNothing;
  if (key == keys::Esc) return ViewerKey::kClose;
  if (key == keys::Enter) return kind == kBetsReport && betRecord != 0 ? ViewerKey::kDelete : ViewerKey::kNothing;
  return key.IsExtended() ? ViewerKey::kMove : ViewerKey::kNothing;
}

ReportsListModel::DeleteEnd ReportsListModel::AfterDelete(CommitResult saved) {
  switch (saved) {
    case CommitResult::kSaved: return {"Bet Deleted...   ", true, false};
    // Deleted: the journal holds it, and the next start completes it.
    case CommitResult::kPending: return {"Deleted, Disk Err!", true, true};
    // The bet stays as it was; the user is told and acknowledges it.
    case CommitResult::kNotSaved: break;
  }
  return {"Bet Not Deleted!  ", false, true};
}

std::string ReportsListModel::ShownPart(const std::string& line) {
  std::string part = line.size() > 6 ? line.substr(6, 69) : std::string();
  part.resize(69, ' ');
  return part;
}

}  // namespace lm
