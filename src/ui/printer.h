// The printer service: characters to the first parallel port.
#pragma once

#include <string_view>

#include "ui/kit.h"

namespace lm {

// Sends text to port (1 = the first port; no other exists). result: -1 when
// every character was accepted, else how many were (modulo 256). A character
// not accepted is sent once more before the operation gives up.
void PrinterWrite(Kit& kit, int port, std::string_view text, int& result);

// The first port's time-out count (the console's wait for a busy printer),
// as last set; 20 at start.
int PrinterTimeout(const Kit& kit);
void SetPrinterTimeout(Kit& kit, int count);

}  // namespace lm
