/*
 * Feeds the descriptor's bytes to the decoder and takes events out of it. Only an unfinished
 * sequence makes fetching an event wait. Once closed, nothing more is read, but bytes already fed
 * can still be decoded.
 */
#include "platform/terminal_input.h"

#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <string_view>

#include "platform/terminal_clock.h"

namespace lm {

void TerminalInput::ReadAvailable() {
  if (closed_) return;
  char buf[4096];
  // At most 16 reads of 4096 bytes (64 KiB), so a steady stream cannot hold the caller here.
  for (int round = 0; round < 16; ++round) {
    pollfd p{fd_, POLLIN, 0};
    if (poll(&p, 1, 0) <= 0) return;
    // POLLIN goes first: bytes left at a hang-up are read before the input counts as closed.
    if (!(p.revents & POLLIN)) {
      if (p.revents & (POLLHUP | POLLERR | POLLNVAL)) closed_ = true;
      return;
    }
    const ssize_t n = read(fd_, buf, sizeof buf);
    if (n > 0) {
      decoder_.Feed(std::string_view(buf, static_cast<size_t>(n)));
      if (static_cast<size_t>(n) < sizeof buf) return;
    } else if (n == 0 || (errno != EINTR && errno != EAGAIN)) {
      closed_ = true;
      return;
    }
  }
}

bool TerminalInput::Wait(int ms) {
  // Capped at one second: -1 sleeps 1 s, 250 sleeps 0.25 s.
  if (closed_) {
    // The terminal has gone; wait out the time rather than spin.
    terminal_clock::SleepSeconds((ms < 0 ? 1000 : std::min(ms, 1000)) / 1000.0);
    return false;
  }
  pollfd p{fd_, POLLIN, 0};
  const int r = poll(&p, 1, ms);
  if (r > 0) {
    if (p.revents & POLLIN) return true;
    if (p.revents & (POLLHUP | POLLERR | POLLNVAL)) closed_ = true;
  }
  return false;
}

std::optional<Event> TerminalInput::Next() {
  for (;;) {
    std::optional<Event> e = decoder_.Next(false);
    if (!e && !decoder_.Empty()) {
      // Part of a sequence: give the rest a moment to arrive.
      if (Wait(escapeDelayMs_)) {
        ReadAvailable();
        continue;
      }
      e = decoder_.Next(true);
    }
    return e;
  }
}

void TerminalInput::Discard() {
  // Reading first drops bytes still queued in the kernel too.
  ReadAvailable();
  decoder_.Clear();
}

}  // namespace lm
