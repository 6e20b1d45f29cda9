// The printer service over the console's printer port.
#include "ui/printer.h"

#include <cstdint>

namespace lm {

void PrinterWrite(Kit& kit, int port, std::string_view text, int& result) {
  int accepted = 0;
  for (char c : text) {
    const auto ch = static_cast<uint8_t>(c);
    // Another port fails at the first character, giving 0; empty text gives -1 on any port.
    const bool ok = port == 1 && (kit.con.PrinterPut(ch) || kit.con.PrinterPut(ch));
    if (!ok) {
      // With 300 characters accepted before the failure the result is 44.
      result = accepted % 256;
      return;
    }
    ++accepted;
  }
  result = -1;
}

int PrinterTimeout(const Kit& kit) { return kit.printerTimeout; }

void SetPrinterTimeout(Kit& kit, int count) {
  // Kept to one byte: 256 becomes 0.
  kit.printerTimeout = count & 0xFF;
  kit.con.SetPrinterTimeout(kit.printerTimeout);
}

}  // namespace lm
