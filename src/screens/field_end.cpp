#include "screens/field_end.h"

#include "ui/number_field.h"

namespace lm {

FieldEnd FieldEndOf(int status) {
  switch (status) {
    case FieldEmpty: return FieldEnd::kEmpty;
    case FieldCancelled: return FieldEnd::kCancelled;
    case FieldKept: return FieldEnd::kKept;
    default: return FieldEnd::kNumber;
  }
}

}  // namespace lm
