// One input event as the console's poll returns it: a key or a mouse event,
// or nothing (a poll that found no input, or a wait that ended).
#pragma once

#include <cstdint>

#include "platform/keys.h"

namespace lm {

// Mouse buttons as bits: 1 left, 2 right, 4 middle.
constexpr int kMouseLeft = 1;
constexpr int kMouseRight = 2;
constexpr int kMouseMiddle = 4;

// A press, a release or a move of the pointer. Positions are screen cells,
// 1-based, as the device reported them (the toolkit confines them).
struct MouseEvent {
  enum class Kind : uint8_t { Press, Release, Move };
  Kind kind = Kind::Move;
  int row = 0;
  int col = 0;
  // Press: the buttons pressed (bits); Release: the buttons let go, 0 for
  // all of them.
  int button = 0;
  // The buttons held after the event; -1 when the device did not say.
  int buttons = -1;
  bool operator==(const MouseEvent&) const = default;
};

class Event {
 public:
  constexpr Event() = default;
  // An empty key is no event.
  constexpr Event(const Key& key) : kind_(key.empty() ? Kind::None : Kind::Key), key_(key) {}
  constexpr Event(const MouseEvent& mouse) : kind_(Kind::Mouse), mouse_(mouse) {}

  constexpr bool empty() const { return kind_ == Kind::None; }
  constexpr bool IsKey() const { return kind_ == Kind::Key; }
  constexpr bool IsMouse() const { return kind_ == Kind::Mouse; }
  // The key; an empty Key for a mouse event or none.
  constexpr Key key() const { return IsKey() ? key_ : Key(); }
  // The mouse event; meaningful only when IsMouse().
  constexpr const MouseEvent& mouse() const { return mouse_; }

  constexpr bool operator==(const Event&) const = default;

 private:
  enum class Kind : uint8_t { None, Key, Mouse };
  Kind kind_ = Kind::None;
  Key key_;
  MouseEvent mouse_;
};

}  // namespace lm
