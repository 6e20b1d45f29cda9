// The numeric entry field: a right-aligned field filled like a pocket
// calculator's display, each new character entering at the right.
//
// A view: Open places it at the cursor (which stays where it is; nothing is
// drawn before the first key unless a value is offered); Handle takes one
// event and says whether the field is still being edited or how it ended.
// Every key is offered to kit.checkHotKeys first; a key it clears is dropped.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "platform/event.h"
#include "ui/kit.h"

namespace lm {

// What a field accepts: -1 minus sign and half point (typed "." and shown
// ".5"), 0 minus sign only, 1 digits only.
enum FieldMode : int { kFieldHalves = -1, kFieldSigned = 0, kFieldDigits = 1 };

struct NumberFieldOptions {
  int width = 1;  // cells, at least 1
  int mode = kFieldSigned;
  // A value already held, drawn at once, right-aligned: Enter keeps it; the
  // first digit, "-" or "." starts a new value in an empty field, Backspace
  // empties it; from then on the field is edited as any other.
  std::optional<float> offered;
};

// How an event left the field.
enum class FieldOutcome {
  Editing,    // still being edited
  Entered,    // Enter on a field holding text
  Empty,      // Enter on a blank field (value 0)
  Cancelled,  // Esc
  Kept,       // Enter on the offered value, untouched
};

class NumberField {
 public:
  void Open(Kit& kit, const NumberFieldOptions& options, const ColourSet& colours);
  FieldOutcome Handle(const Event& event);
  // The value once Enter was given: what was typed, 0 for a blank field,
  // the offered value when kept.
  float Value() const { return value_; }

 private:
  void Show(const std::string& text);

  Kit* kit_ = nullptr;
  int width_ = 1;
  int mode_ = kFieldSigned;
  uint8_t attr_ = 0;
  std::optional<float> offered_;
  bool offering_ = false;
  std::string blanks_;
  std::string text_;
  int count_ = 0;      // characters typed before any ".5"
  bool half_ = false;  // ".5" at the right end
  float value_ = 0.0f;
};

// What a field came to.
struct FieldAnswer {
  FieldOutcome outcome = FieldOutcome::Cancelled;
  float value = 0.0f;  // as NumberField::Value; 0 after Esc
};

// Reads one number at the cursor in a field drawn in colours.boxAttr.
FieldAnswer EditNumber(Kit& kit, const NumberFieldOptions& options, const ColourSet& colours);

// The text a field shows for value: digits, a leading "-", ".5" for a half.
std::string FieldText(float value);

}  // namespace lm
