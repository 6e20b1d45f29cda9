// The system's clock as the terminal console offers it: the PC timer's tick
// count (about 18.2 a second, from midnight), waiting for a tick, the time of
// day, and the moment a given tick begins.
#pragma once

#include <cstdint>

#include "platform/console.h"

namespace lm::terminal_clock {

double SecondsSinceMidnight();
uint32_t Ticks();
// A clock that never jumps, for deadlines.
double MonotonicSeconds();
// Seconds from now until the tick count reaches tick; 0 when it has. A
// tick is read as the nearest one across midnight, so a deadline asked for
// just before midnight comes just after it.
double SecondsUntilTick(uint32_t tick);
void SleepSeconds(double seconds);
// Sleeps until the tick count has changed once.
void WaitNextTick();
DateTime LocalNow();

}  // namespace lm::terminal_clock
