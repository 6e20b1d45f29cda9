/*
 * Writes the mark as the label's twenty-first character; resizing first drops the old one, so
 * repeated calls do not lengthen it.
 */
#include "screens/menu_marks.h"

#include <string>

#include "ui/cp437_chars.h"

namespace lm {

void SetOptionMark(MenuLabelTable& labels, int row, bool on) {
  std::string& label = labels[static_cast<size_t>(row)][kSettingsMenu];
  label.resize(20, ' ');
  label.push_back(on ? static_cast<char>(cp437::kCheckMark) : '\0');
}

}  // namespace lm
