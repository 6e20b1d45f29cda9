// The calculator desk accessory: an adding machine with a paper tape.
#pragma once

#include <string>

#include "ui/kit.h"

namespace lm {

// Operator codes of the entry field.
constexpr int kCalcPlus = 1, kCalcMinus = 2, kCalcTimes = 3, kCalcDivide = 4, kCalcEquals = 5;
constexpr int kCalcEnter = 13, kCalcEsc = 27;

// Entries above this cannot be confirmed; results above the limit show as
// overflow ("%%%%%%%%%%%%%%", the single-precision value of 9.99E+10).
constexpr double kCalcEntryLimit = 1e10;
constexpr double kCalcResultLimit = 99899998208.0;

// The numeric value of a field's text: blanks are ignored and reading stops
// at the first character that cannot continue the number (a second point);
// an empty field is 0.
double CalcValue(const std::string& text);
// value right-aligned in width cells with two decimals, a minus sign taking
// one position (width 13 for entries, 14 for results). A value too wide for
// that is shown without its decimals, and when even that does not fit, as
// width "%" marks.
std::string CalcFormat(double value, int width);
// The two-note warning.
void CalcWarning(Kit& kit);

// Edits one number in the 13-cell field starting at (row, col): digits and
// "." typed in overwrite mode (underline cursor) or insert mode (block
// cursor, Insert toggles), Backspace, Delete, Home, End, Left, Right. op
// receives the operator code (kCalcPlus..kCalcEquals), kCalcEnter or kCalcEsc
// (also for the right mouse button held alone), text the field's 13
// characters and col the cursor's column. A field whose value is above the
// entry limit is not let go: the warning sounds and editing goes on. Every
// key is offered to kit.checkHotKeys first.
void CalcEntryField(Kit& kit, const ColourSet& colours, int& op, std::string& text, int row, int& col);

// Opens the calculator, runs it until Esc and closes it, with the screen and
// the cursor as they were.
void Calculator(Kit& kit, const ColourSet& colours);

}  // namespace lm
