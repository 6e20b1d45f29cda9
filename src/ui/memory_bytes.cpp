// System memory bytes kept in the Kit.
#include "ui/memory_bytes.h"

#include <cstdint>

namespace lm {
namespace {

// Emulates single bytes of real-mode memory: one address is tied to the printer time-out, the
// others live in a map keyed by linear address.
constexpr uint32_t kPrinterTimeoutByte = 0x478;  // 0000:0478, the first port's time-out count

uint32_t LinearAddress(int segment, int offset) {
  // 0040:0078 gives 0x400 + 0x78 = 0x478, the same byte as 0000:0478. The last mask wraps at 1 MB,
  // so FFFF:0010 becomes 0.
  return ((static_cast<uint32_t>(segment) & 0xFFFF) * 16 + (static_cast<uint32_t>(offset) & 0xFFFF)) & 0xFFFFF;
}

}  // namespace

int PeekByte(Kit& kit, int segment, int offset) {
  const uint32_t at = LinearAddress(segment, offset);
  if (at == kPrinterTimeoutByte) return kit.printerTimeout & 0xFF;
  const auto it = kit.memoryBytes.find(at);
  return it == kit.memoryBytes.end() ? 0 : it->second;
}

void PokeByte(Kit& kit, int segment, int offset, int value) {
  const uint32_t at = LinearAddress(segment, offset);
  const auto byte = static_cast<uint8_t>(value & 0xFF);
  if (at == kPrinterTimeoutByte) {
    kit.printerTimeout = byte;
    kit.con.SetPrinterTimeout(byte);
    return;
  }
  kit.memoryBytes[at] = byte;
}

}  // namespace lm
