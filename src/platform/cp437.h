// Code page 437, the PC character set, as Unicode.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace lm {

// The Unicode character shown for a code page 437 byte. Character 0 shows
// as a blank; the control range 1..31 and 127 map to the PC's glyphs.
char32_t Cp437ToUnicode(uint8_t ch);

// UTF-8 text of a code page 437 byte string.
std::string Cp437ToUtf8(std::string_view bytes);

// Appends the UTF-8 encoding of one code point.
void AppendUtf8(std::string& out, char32_t cp);

}  // namespace lm
