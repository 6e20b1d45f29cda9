/*
 * Derives PC timer ticks from the local time of day and turns a tick back into a wait. Ticks,
 * SecondsUntilTick and WaitNextTick all build on SecondsSinceMidnight, so they follow changes to
 * the system time; MonotonicSeconds does not.
 */
#include "platform/terminal_clock.h"

#include <algorithm>
#include <cmath>
#include <ctime>

namespace lm::terminal_clock {

double SecondsSinceMidnight() {
  timespec now{};
  clock_gettime(CLOCK_REALTIME, &now);
  tm local{};
  localtime_r(&now.tv_sec, &local);
  return local.tm_hour * 3600.0 + local.tm_min * 60.0 + local.tm_sec + static_cast<double>(now.tv_nsec) / 1e9;
}

uint32_t Ticks() { return static_cast<uint32_t>(std::floor(SecondsSinceMidnight() * kTicksPerSecond)); }

double MonotonicSeconds() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) / 1e9;
}

double SecondsUntilTick(uint32_t tick) {
  const double s = SecondsSinceMidnight();
  const auto now = static_cast<int64_t>(std::floor(s * kTicksPerSecond));
  int64_t delta = static_cast<int64_t>(tick) - now;
  constexpr int64_t kHalfDay = kTicksPerDay / 2;
  // Five ticks before midnight, tick 3 gives 8 - kTicksPerDay, which becomes 8 ticks ahead.
  if (delta < -kHalfDay) delta += kTicksPerDay;
  if (delta > kHalfDay) delta -= kTicksPerDay;
  if (delta <= 0) return 0;
  // now + delta may pass the day's end; s counts from the same midnight, so the difference holds.
  return std::max(static_cast<double>(now + delta) / kTicksPerSecond - s, 0.0);
}

void SleepSeconds(double seconds) {
  if (seconds <= 0) return;
  timespec ts{};
  ts.tv_sec = static_cast<time_t>(seconds);
  ts.tv_nsec = static_cast<long>((seconds - static_cast<double>(ts.tv_sec)) * 1e9);
  // A signal ends the sleep early and the rest is not slept.
  nanosleep(&ts, nullptr);
}

void WaitNextTick() {
  const uint32_t start = Ticks();
  // Rechecks after an early wake, but gives up after four sleeps.
  for (int i = 0; i < 4 && Ticks() == start; ++i) {
    const double s = SecondsSinceMidnight();
    const double next = (std::floor(s * kTicksPerSecond) + 1.0) / kTicksPerSecond;
    // The extra half millisecond lands past the tick's boundary.
    SleepSeconds(next - s + 0.0005);
  }
}

DateTime LocalNow() {
  const time_t now = time(nullptr);
  tm local{};
  localtime_r(&now, &local);
  DateTime d;
  d.year = local.tm_year + 1900;
  d.month = local.tm_mon + 1;
  d.day = local.tm_mday;
  d.hour = local.tm_hour;
  d.minute = local.tm_min;
  d.second = local.tm_sec;
  return d;
}

}  // namespace lm::terminal_clock
