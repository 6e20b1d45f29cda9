// Code page 437 characters the toolkit draws besides frames (the frame
// characters are in DrawBox's table of styles, ui/screen.h).
#pragma once

#include <cstdint>

namespace lm::cp437 {

inline constexpr uint8_t kDiamond = 4;             // the greeting's marks
inline constexpr uint8_t kInverseBullet = 8;       // the pick list's scroll marker
inline constexpr uint8_t kArrowUp = 24;            // scroll bar, top
inline constexpr uint8_t kArrowDown = 25;          // scroll bar, bottom; "more below" in help
inline constexpr uint8_t kEndOfFile = 26;          // end-of-file mark of a text file
inline constexpr uint8_t kDarkShade = 178;         // scroll bar track
inline constexpr uint8_t kSingleHorizontal = 196;  // a separator line
inline constexpr uint8_t kTeeLeft = 180;           // separator end, right border
inline constexpr uint8_t kTeeRight = 195;          // separator end, left border
inline constexpr uint8_t kCheckMark = 251;         // an option that is on, in a menu item

}  // namespace lm::cp437
