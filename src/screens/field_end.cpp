/*
 * Translates the number field's outcome for the screens' models; any outcome not named in the
 * switch counts as a number.
 */
#include "screens/field_end.h"

#include "ui/number_field.h"

namespace lm {

FieldEnd FieldEndOf(FieldOutcome outcome) {
  switch (outcome) {
    case FieldOutcome::Empty: return FieldEnd::kEmpty;
    case FieldOutcome::Cancelled: return FieldEnd::kCancelled;
    case FieldOutcome::Kept: return FieldEnd::kKept;
    default: return FieldEnd::kNumber;
  }
}

}  // namespace lm
