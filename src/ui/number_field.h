// The numeric entry field: a right-aligned field filled like a pocket
// calculator's display, each new character entering at the right.
#pragma once

#include <string>

#include "ui/kit.h"

namespace lm {

// Statuses NumberField returns in place of the mode.
constexpr int FieldEmpty = -10;      // Enter on a blank field
constexpr int FieldCancelled = -20;  // Esc
constexpr int FieldKept = -30;       // Enter on the offered value, untouched

// Reads one number into a field of width cells drawn in colours.boxAttr at
// the cursor position (which stays where it is; nothing is drawn before the
// first key). modeStatus is the mode on entry: -1 minus sign and half point
// (typed "." and shown ".5") allowed, 0 minus sign only, 1 digits only. On
// return it holds FieldEmpty, FieldCancelled, or the mode after Enter on a
// field holding text. value is set only on Enter (0 for a blank field).
// Every key is offered to kit.checkHotKeys first; a key it clears is dropped.
void NumberField(Kit& kit, float& value, int width, const ColourSet& colours, int& modeStatus);

// The same field opened showing offered (a value already held, drawn at
// once, right-aligned): Enter keeps it (value = offered, FieldKept); the
// first digit, "-" or "." starts a new value in an empty field, Backspace
// empties it; from then on the field is NumberField's.
void NumberFieldOffering(Kit& kit, float& value, float offered, int width, const ColourSet& colours,
                         int& modeStatus);

// The text a field shows for value: digits, a leading "-", ".5" for a half.
std::string FieldText(float value);

}  // namespace lm
