// The speaker on a terminal: a terminal has only its bell, rung once each
// time the speaker goes on.
#pragma once

namespace lm {

class TerminalBell {
 public:
  // The speaker set to frequency (0 = off); true when the bell is to ring.
  bool Change(int frequency) {
    const bool ring = frequency > 0 && !on_;
    on_ = frequency > 0;
    return ring;
  }

 private:
  bool on_ = false;
};

}  // namespace lm
