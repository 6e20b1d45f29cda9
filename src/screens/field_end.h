// How a number field was left, as the screens' models take it: a number
// typed, Enter on an empty field, Enter on the value it offered, or Esc.
#pragma once

namespace lm {

enum class FieldOutcome;  // ui/number_field.h

enum class FieldEnd { kNumber, kEmpty, kKept, kCancelled };

// The end of a field from how the number field was left.
FieldEnd FieldEndOf(FieldOutcome outcome);

}  // namespace lm
