// Integers as the program's files store them: two's complement, the low
// byte first (the season files, CONFIG.DAT, LINES96P.DAT, the help index).
#pragma once

#include <cstdint>

namespace lm {

inline void PutInt16(uint8_t* at, int16_t v) {
  const auto u = static_cast<uint16_t>(v);
  at[0] = static_cast<uint8_t>(u & 0xFF);
  at[1] = static_cast<uint8_t>(u >> 8);
}

inline int16_t GetInt16(const uint8_t* at) { return static_cast<int16_t>(static_cast<uint16_t>(at[0] | (at[1] << 8))); }

inline void PutInt32(uint8_t* at, int32_t v) {
  const auto u = static_cast<uint32_t>(v);
  for (int i = 0; i < 4; ++i) at[i] = static_cast<uint8_t>((u >> (8 * i)) & 0xFF);
}

inline int32_t GetInt32(const uint8_t* at) {
  uint32_t u = 0;
  for (int i = 3; i >= 0; --i) u = (u << 8) | at[i];
  return static_cast<int32_t>(u);
}

}  // namespace lm
