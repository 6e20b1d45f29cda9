// The Reports menu's list and what follows it, without a screen: the four
// reports and the help topic each one has, how the chosen report is shown
// or printed, the viewer's keys, and what deleting a bet ends with.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/keys.h"
#include "platform/transaction.h"
#include "screens/help_topics.h"

namespace lm {

class ReportsListModel {
 public:
  // The list under row 3, column 43: 9 columns wide, the week's card one
  // row below the three reports.
  static constexpr int kListWidth = 9, kListLowestRow = 8;
  static constexpr int16_t kListTopic = kHelpBetsReport;

  // How a chosen report is shown.
  enum class Show {
    kViewReport,   // the bets or the picks in the viewer
    kPrintReport,  // the bets or the picks to the printer
    kViewSheet,    // the week's card over the whole screen
    kPrintSheet,   // the week's card to the printer
    kYearToDate,   // the year-to-date results, shown or printed
  };

  // What a key in the viewer does.
  enum class ViewerKey { kNothing, kClose, kDelete, kMove };

  // What deleting a bet ended with: the text in the dialog, whether the
  // report's line is blanked, and whether the user is warned and must
  // press a key (else the text stays a moment).
  struct DeleteEnd {
    const char* text;
    bool blankLine;
    bool warns;
  };

  // "View..." or "Print..." of the Reports menu.
  explicit ReportsListModel(bool printing) : printing_(printing) {}

  const std::vector<std::string>& Items() const { return items_; }
  bool Printing() const { return printing_; }
  // The help topic of the highlighted entry (1..4).
  static int16_t HelpTopicOf(int entry);
  // How report kind (1..4) is shown, viewing or printing.
  Show ShowOf(int kind) const;

  // A key in the viewer of report kind, after the hot keys had it:
  // betRecord is the highlighted line's bet (0: none). Esc closes; Enter
  // on a bet of the bets report asks to delete it; the moving keys move.
  static ViewerKey ViewerAnswer(const Key& key, int kind, int betRecord);
  static DeleteEnd AfterDelete(CommitResult saved);
  // Characters 7..75 of a report line, blank-padded to the 69 columns shown.
  static std::string ShownPart(const std::string& line);

 private:
  std::vector<std::string> items_ = {"", "Bets", "Picks", "YTD Bets", "Week Card"};
  bool printing_ = false;
};

}  // namespace lm
