// System memory bytes as the program uses them: the print-screen status
// byte (0000:0500) and the first printer port's time-out count (0000:0478),
// which sets the console's printer time-out. Other addresses keep what was
// stored there and read 0 until then.
#pragma once

#include "ui/kit.h"

namespace lm {

int PeekByte(Kit& kit, int segment, int offset);
void PokeByte(Kit& kit, int segment, int offset, int value);

}  // namespace lm
