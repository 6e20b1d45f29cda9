// The terminal's input: its bytes read directly (nothing buffered out of
// sight), waited for with one poll(2), and decoded into events.
#pragma once

#include <optional>

#include "platform/key_decoder.h"

namespace lm {

class TerminalInput {
 public:
  TerminalInput(int fd, int escapeDelayMs) : fd_(fd), escapeDelayMs_(escapeDelayMs) {}

  KeyDecoder& Decoder() { return decoder_; }

  // Takes the bytes that are waiting, without blocking.
  void ReadAvailable();

  // Waits up to ms milliseconds for input (ms < 0: until some comes); true
  // when input is waiting. A signal ends the wait early (false).
  bool Wait(int ms);

  // The next event from the bytes read so far; bytes that may begin a longer
  // sequence get the escape delay for the rest to arrive. nullopt when no
  // complete event is there.
  std::optional<Event> Next();

  // Drops everything typed so far (type-ahead).
  void Discard();

  // The terminal has gone (hang-up, end of input).
  bool Closed() const { return closed_; }

 private:
  int fd_;
  int escapeDelayMs_;
  bool closed_ = false;
  KeyDecoder decoder_;
};

}  // namespace lm
