// The files' integers: the bytes each value is stored as, low byte first,
// and back.
#include "common/little_endian.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>

namespace lm {
namespace {

// Negative values are stored in two's complement: -35 is 65536 - 35 = 65501, or 0xFFDD, so 0xDD
// comes first and 0xFF second.
TEST(LittleEndian, SixteenBitValuesAndTheirBytes) {
  struct Case {
    int16_t value;
    std::array<uint8_t, 2> bytes;
  } cases[] = {
      {0, {0x00, 0x00}},   {1, {0x01, 0x00}},   {-1, {0xFF, 0xFF}},  {1000, {0xE8, 0x03}},  // 1000: no line
      {-35, {0xDD, 0xFF}}, {255, {0xFF, 0x00}}, {256, {0x00, 0x01}}, {32767, {0xFF, 0x7F}}, {-32768, {0x00, 0x80}},
  };
  for (const Case& c : cases) {
    // No case expects a byte of 0xAA, so a byte that PutInt16 fails to write is noticed as well as
    // one written too far.
    std::array<uint8_t, 4> buffer{0xAA, 0xAA, 0xAA, 0xAA};
    PutInt16(buffer.data() + 1, c.value);
    EXPECT_EQ(buffer[0], 0xAA) << c.value;  // nothing written outside the two bytes
    EXPECT_EQ(buffer[1], c.bytes[0]) << c.value;
    EXPECT_EQ(buffer[2], c.bytes[1]) << c.value;
    EXPECT_EQ(buffer[3], 0xAA) << c.value;
    // Reading starts from the listed bytes, not from the buffer just written, so the same mistake
    // in both directions cannot cancel out.
    EXPECT_EQ(GetInt16(c.bytes.data()), c.value);
  }
}

TEST(LittleEndian, ThirtyTwoBitValuesAndTheirBytes) {
  struct Case {
    int32_t value;
    std::array<uint8_t, 4> bytes;
  } cases[] = {
      {0, {0, 0, 0, 0}},
      {0x12345678, {0x78, 0x56, 0x34, 0x12}},
      {-1, {0xFF, 0xFF, 0xFF, 0xFF}},
      {65536, {0x00, 0x00, 0x01, 0x00}},
      {INT32_MIN, {0x00, 0x00, 0x00, 0x80}},
      {INT32_MAX, {0xFF, 0xFF, 0xFF, 0x7F}},
  };
  for (const Case& c : cases) {
    std::array<uint8_t, 4> buffer{};
    PutInt32(buffer.data(), c.value);
    EXPECT_EQ(buffer, c.bytes) << c.value;
    EXPECT_EQ(GetInt32(c.bytes.data()), c.value);
  }
}

}  // namespace
}  // namespace lm
