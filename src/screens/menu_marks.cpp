#include "screens/menu_marks.h"

#include <string>

#include "ui/cp437_chars.h"

namespace lm {

// Cutting back to 20 characters first makes a repeated call replace the old mark.
void SetOptionMark(std::string& label, bool on) {
  label.resize(20, ' ');
  label.push_back(on ? static_cast<char>(cp437::kCheckMark) : '\0');
}

}  // namespace lm
