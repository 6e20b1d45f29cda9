/*
 * Turns a report kind, a key or a commit result into an answer for the caller to act on; nothing
 * here draws, prints or deletes. Of the functions below, ShowOf alone depends on the object,
 * through the printing flag set at construction, and the others work from their arguments.
 */
#include "screens/reports/reports_list_model.h"

#include "reports/report_lines.h"
#include "screens/help_topics.h"

namespace lm {

int16_t ReportsListModel::HelpTopicOf(int entry) {
  switch (entry) {
    case kPicksReport: return kHelpPicksReport;
    case kYearToDateReport: return kHelpYtdBetsReport;
    case kWeekCardReport: return kHelpWeekCardReport;
    default: return kHelpBetsReport;
  }
}

ReportsListModel::Show ReportsListModel::ShowOf(int kind) const {
  if (kind == kWeekCardReport) return printing_ ? Show::kPrintSheet : Show::kViewSheet;
  if (kind != kBetsReport && kind != kPicksReport) return Show::kYearToDate;
  return printing_ ? Show::kPrintReport : Show::kViewReport;
}

ReportsListModel::ViewerKey ReportsListModel::ViewerAnswer(const Key& key, int kind, int betRecord) {
  if (key.empty()) return ViewerKey::kNothing;
  if (key == keys::Esc) return ViewerKey::kClose;
  // On a line without a bet (record 0), or in the picks report, Enter does nothing and the viewer
  // stays open.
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
  // Position 6 counts from 0, so it is character 7. A 10-character line gives 4 characters and 65
  // blanks, and one of 6 or fewer gives blanks alone.
  std::string part = line.size() > 6 ? line.substr(6, 69) : std::string();
  part.resize(69, ' ');
  return part;
}

}  // namespace lm
