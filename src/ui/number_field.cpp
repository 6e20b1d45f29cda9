/*
 * Edits a number as text of fixed width, padded with blanks on the left. Handle takes a key
 * through Esc, the offered value, Enter and then editing, and redraws the whole field after a
 * change. text_, count_ and half_ must change together: count_ is the number of cells the sign and
 * digits take, and half_ stands for two more. EditNumber runs Open and then Handle until the field
 * ends.
 */
#include "ui/number_field.h"

#include <string>

#include "platform/keys.h"
#include "ui/keyboard_mouse.h"
#include "ui/screen.h"
#include "ui/timer_sound.h"

namespace lm {
namespace {

// The field's text read as a number: leading blanks skipped, an optional
// minus sign, digits, and an optional ".5"; a lone "-" is 0.
float FieldValue(const std::string& text) {
  size_t i = text.find_first_not_of(' ');
  if (i == std::string::npos) return 0.0f;
  bool negative = false;
  if (text[i] == '-') {
    negative = true;
    ++i;
  }
  double v = 0;
  for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) v = v * 10 + (text[i] - '0');
  // The digits may be missing: ".5" gives 0.5 and "-.5" gives -0.5, because the sign is applied
  // last.
  if (i + 1 < text.size() && text[i] == '.' && text[i + 1] == '5') v += 0.5;
  return static_cast<float>(negative ? -v : v);
}

}  // namespace

void NumberField::Show(const std::string& text) { PrintAtCursor(*kit_, text, attr_); }

void NumberField::Open(Kit& kit, const NumberFieldOptions& options, const ColourSet& colours) {
  kit_ = &kit;
  width_ = options.width < 1 ? 1 : options.width;
  mode_ = options.mode;
  attr_ = colours.boxAttr;
  offered_ = options.offered;
  offering_ = offered_.has_value();
  blanks_.assign(static_cast<size_t>(width_), ' ');
  text_ = blanks_;
  count_ = 0;
  half_ = false;
  value_ = 0.0f;
  if (offering_) {
    std::string shown = FieldText(*offered_);
    // A value too wide for the field loses its leading characters on screen: "123.5" in width 4
    // shows "23.5". Enter still returns the whole value.
    if (shown.size() > blanks_.size()) shown = shown.substr(shown.size() - blanks_.size());
    Show(blanks_.substr(shown.size()) + shown);
  }
}

FieldOutcome NumberField::Handle(const Event& event) {
  if (kit_ == nullptr) return FieldOutcome::Editing;
  Key key = event.key();
  if (key.empty()) return FieldOutcome::Editing;  // no key came (a wait, the mouse)
  if (kit_->checkHotKeys) {
    kit_->checkHotKeys(key);
    if (key.empty()) return FieldOutcome::Editing;
  }

  if (key == keys::Esc) return FieldOutcome::Cancelled;
  if (offering_) {
    if (key == keys::Enter) {
      value_ = *offered_;
      return FieldOutcome::Kept;
    }
    const bool starts = key == keys::Backspace ||
                        (key.IsChar() && ((key.ch() >= '0' && key.ch() <= '9') || key.ch() == '-' || key.ch() == '.'));
    if (!starts) return FieldOutcome::Editing;
    offering_ = false;
    Show(text_);
    // Backspace ends here with a blank field; the other starting keys go on below as the first
    // character typed.
    if (key == keys::Backspace) return FieldOutcome::Editing;
  }
  if (key == keys::Enter) {
    if (text_ == blanks_) {
      value_ = 0.0f;
      return FieldOutcome::Empty;
    }
    value_ = FieldValue(text_);
    return FieldOutcome::Entered;
  }
  auto append = [this](const std::string& cells) {
    // As many cells drop off the left as enter at the right, so the width stays fixed: "  12" with
    // ".5" becomes "12.5".
    text_ = text_.substr(cells.size()) + cells;
    Show(text_);
  };
  const bool backspace = key == keys::Backspace;
  // Any further key on a full field, even an extended one, sounds the tune and blanks it; Esc and
  // Enter were dealt with above.
  if (count_ >= width_ && !half_ && !backspace) {
    PlayTune(*kit_, 6);
    text_ = blanks_;
    count_ = 0;
    Show(text_);
    return FieldOutcome::Editing;
  }
  if (backspace) {
    if (half_) {
      // The half was typed with one key, so one Backspace takes both its cells.
      text_ = "  " + text_.substr(0, text_.size() - 2);
      half_ = false;
    } else if (count_ > 0) {
      text_ = " " + text_.substr(0, text_.size() - 1);
      --count_;
    } else {
      return FieldOutcome::Editing;
    }
    Show(text_);
    return FieldOutcome::Editing;
  }
  if (!key.IsChar()) return FieldOutcome::Editing;  // extended keys do nothing here
  const char c = key.ch();
  if (c == '-') {
    if (count_ == 0 && !half_ && mode_ < 1) {
      append("-");
      ++count_;
    }
  } else if (c == '.') {
    // The half needs two free cells: in width 4 it is taken after two digits and refused after
    // three.
    if (mode_ == kFieldHalves && !half_ && count_ < width_ - 1) {
      append(".5");
      half_ = true;
    }
  } else if (c >= '0' && c <= '9') {
    if (!half_) {
      append(std::string(1, c));
      ++count_;
    }
  }
  return FieldOutcome::Editing;
}

FieldAnswer EditNumber(Kit& kit, const NumberFieldOptions& options, const ColourSet& colours) {
  NumberField field;
  field.Open(kit, options, colours);
  for (;;) {
    const FieldOutcome outcome = field.Handle(ReadEvent(kit));
    if (outcome == FieldOutcome::Editing) continue;
    return {outcome, outcome == FieldOutcome::Cancelled ? 0.0f : field.Value()};
  }
}

std::string FieldText(float value) {
  const bool negative = value < 0;
  const double a = negative ? -static_cast<double>(value) : static_cast<double>(value);
  const auto whole = static_cast<long long>(a);
  std::string text = (negative ? "-" : "") + std::to_string(whole);
  // A fraction of 0.25 or more shows as a half: 2.3 gives "2.5" and 2.2 gives "2".
  if (a - static_cast<double>(whole) >= 0.25) text += ".5";
  return text;
}

}  // namespace lm
